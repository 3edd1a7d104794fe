/*
 * Builds a document's generated-file tables together with the Selection that lists them, and
 * passes their records to a registry. Steps among and after the members delete retired categories,
 * both the entry and its Selection row. Look-up by token reads the typed pointers directly, while
 * the walk over records follows the Selection rows, so a table without a row is not visited. Both
 * need the members to be built first.
 */
#include "vdtExternFiles.h"

#include <utility>

#include "vdtClassIds.h"
#include "vdtSplitFilesInfo.h"

RW_DEFINE_PERSISTENT(vdtExternFiles, vdtClassId::vdtExternFiles)

namespace {

using X = vdtExternFiles;

// Deletes every Selection row that holds the token.
void dropRows(vdtSelection_FSToken& rows, vdtFSToken::Tokens gone) {
    // Goes from the last row down, so that a deletion cannot shift a row still to be visited. A
    // row whose token cannot be read is kept.
    for (int row = static_cast<int>(rows.Data().fEntries()) - 1; row >= 0; --row) {
        vdtFSToken::Tokens token{};
        if (rows.fTokenAt(row, token) && token == gone) {
            rows.fDeleteData(row);
        }
    }
}

}  // namespace

const vdtpMemberTable<vdtExternFiles>& vdtExternFiles::sfMembers() {
    static const vdtpMemberTable<X> table{
        {
            vdtpMemberOf<&X::selection_>(
                vdtFSToken::eSelection, eMemberCounts,
                [](X& o, const vdtpLevel&) {
                    // Runs only for a created Selection. Each row's token must match a case of
                    // fEntry, and Index 0 selects the first row.
                    vdtSelection_FSToken& rows = o.Selection();
                    rows.fConstruct();
                    rows.fInsertData(new bString("New Files"),
                                     new vdtFSToken(vdtFSToken::eNewFiles));
                    rows.fInsertData(new bString("Anchored Frames"),
                                     new vdtFSToken(vdtFSToken::eAnchoredFrames));
                    rows.Index().aValue() = 0;
                }),
            vdtpStepOf<X>(&sfDropTablesRow),
            vdtpMemberOf<&X::newFiles_>(vdtFSToken::eNewFiles, eMemberCounts,
                                        [](X& o, const vdtpLevel&) { o.NewFiles().fConstruct(); }),
            vdtpStepOf<X>(&sfDropTablesEntry),
            vdtpMemberOf<&X::anchoredFrames_>(
                vdtFSToken::eAnchoredFrames, eMemberCounts,
                [](X& o, const vdtpLevel&) { o.AnchoredFrames().fConstruct(); }),
        },
        &sfDropTemplates,
    };
    return table;
}

void vdtExternFiles::sfDropTablesRow(vdtExternFiles& files, const vdtpLevel& level) {
    // A Selection created in this build holds just the two default rows, so only one that existed
    // is searched.
    if (level.fExisted(vdtFSToken::eSelection)) {
        dropRows(files.Selection(), vdtFSToken::eTables);
    }
}

void vdtExternFiles::sfDropTablesEntry(vdtExternFiles& files, const vdtpLevel&) {
    const vdtFSToken tables(vdtFSToken::eTables);
    files.removeAndDestroy(&tables);
}

void vdtExternFiles::sfDropTemplates(vdtExternFiles& files, const vdtpLevel&) {
    const vdtFSToken templates(vdtFSToken::eTemplates);
    // Runs once every member is bound, so Selection can be edited here. The stored entry decides:
    // without it the rows are not searched.
    if (files.find(&templates) != nullptr) {
        dropRows(files.Selection(), vdtFSToken::eTemplates);
        files.removeAndDestroy(&templates);
    }
}

vdtExternFiles_Entry* vdtExternFiles::fEntry(const vdtFSToken& category) {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is sound because this object is not const.
    return const_cast<vdtExternFiles_Entry*>(std::as_const(*this).fEntry(category));
}

const vdtExternFiles_Entry* vdtExternFiles::fEntry(const vdtFSToken& category) const {
    switch (category.aToken()) {
        case vdtFSToken::eNewFiles:
            return newFiles_;
        case vdtFSToken::eAnchoredFrames:
            return anchoredFrames_;
        default:
            return nullptr;
    }
}

vdtExternFiles_Entry* vdtExternFiles::fSelect(int i) {
    return vdtpSelectTable(*this, i);
}

const vdtExternFiles_Entry* vdtExternFiles::fSelect(int i) const {
    return vdtpSelectTable(*this, i);
}

template <class Visit>
void vdtExternFiles::fEachRecord(Visit visit) const {
    // The bound comes from Selection, not from a fixed two. A null table ends the inner loop at
    // once, and a null record is passed over, so visit always gets a real one.
    const int tables = static_cast<int>(Selection().Data().fEntries());
    for (int i = 0; i < tables; ++i) {
        const vdtExternFiles_Entry* table = fSelect(i);
        for (int row = 0; table != nullptr && row < table->aRows(); ++row) {
            if (const vdtExternFile_Data* record = table->fRecordAt(row)) {
                visit(*record);
            }
        }
    }
}

void vdtExternFiles::fAddAllToSplitFilesHashes(vdtSplitFilesInfo& registry) const {
    fEachRecord([&registry](const vdtExternFile_Data& record) { registry.fAdd(record); });
}

void vdtExternFiles::fRemoveAllFromSplitFilesHashes(vdtSplitFilesInfo& registry) const {
    fEachRecord([&registry](const vdtExternFile_Data& record) { registry.fRemove(record); });
}
