/*
 * Maintains a document list whose row 0 is a placeholder, so the loops over real documents start
 * at row 1. Each insertion or removal changes Display and Data at the same row and then marks the
 * first and last documents anew, since a neighbour may have gained or lost that place. Loading
 * restores the same state: placeholder first, then strings, then marks.
 */
#include "containers/vdtSelection_Files.h"

#include "document/vdtFile.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtSelection_Files, vdtClassId::vdtSelection_Files)

namespace {

using L = vdtSelection_Files;

constexpr std::size_t kFileNameColumn = 20;

void emptyTable(vdtExternFiles_Entry& table) {
    // Row 0 is deleted each time because the rows behind it move up; the loop ends when none is
    // left.
    while (table.aRows() > 0) {
        table.fDeleteData(0);
    }
}

}  // namespace

const vdtpMemberTable<vdtSelection_Files>& vdtSelection_Files::sfMembers() {
    static const vdtpMemberTable<L> table{
        {
            vdtpMemberOf<&L::data_>(vdtFSToken::eData, eMemberCounts),
        },
        [](L& o, const vdtpLevel&) {
            // Every operation on row 0 relies on the defaults document being there.
            if (o.aRows() == 0) {
                auto* defaults = new vdtFile;
                defaults->fConstruct();
                o.Data().fInsertReference(defaults);
            }
            // This comes after the defaults document may have been added, so that its row is
            // counted too.
            o.fMatchDisplay(o.aRows());
            for (int row = 0; row < o.aRows(); ++row) {
                // Only null strings are built, such as those fMatchDisplay has just appended;
                // other stored strings stay as loaded.
                if (o.Display().fAt(row).isNull()) {
                    o.fUpdateDisplayEntry(row);
                }
            }
            o.fMarkFirstLastInFileSet();
            // The defaults document never keeps generated-file records.
            vdtExternFiles& defaults = o.Data().fAt(0).ExternFiles();
            emptyTable(defaults.NewFiles());
            emptyTable(defaults.AnchoredFrames());
        },
    };
    return table;
}

int vdtSelection_Files::fInsertData(const bInt& row, vdtFile* document) {
    const int at = row.aValue();
    if (document == nullptr || at < 0 || at > aRows()) {
        return 0;
    }
    Index().aValue() = at;
    Display().fInsertAt(bInt(at), bString());
    Data().insertAt(static_cast<std::size_t>(at), document);
    fMarkFirstLastInFileSet();
    fUpdateDisplayEntry(at);
    return 1;
}

int vdtSelection_Files::fDeleteData(int row) {
    // A refused row leaves this null, and deleting a null pointer does nothing.
    vdtFile* document = nullptr;
    fRemoveData(row, document);
    delete document;
    return 1;
}

int vdtSelection_Files::fRemoveData(int row, vdtFile*& document) {
    const int rows = aRows();
    // Refusing row 0 here also protects the defaults document from fDeleteData, which removes
    // through this method.
    if (row < 1 || row >= rows) {
        return 1;
    }
    Display().fDeleteAt(bInt(row));
    document = static_cast<vdtFile*>(Data().removeAt(static_cast<std::size_t>(row)));
    // Row 0 remains, so at least one row is left and Index cannot become -1 here.
    fAdjustIndexAfterDeletion(rows - 1);
    fMarkFirstLastInFileSet();
    return 1;
}

void vdtSelection_Files::fMarkFirstLastInFileSet() {
    const int last = aRows() - 1;
    // All document rows are set, not just the ends, so that a former first or last one loses its
    // mark. With 4 rows, row 1 gets (true, false), row 2 (false, false) and row 3 (false, true); a
    // single document gets (true, true).
    for (int row = 1; row <= last; ++row) {
        Data().fAt(row).fSetFirstLast(row == 1, row == last);
    }
}

void vdtSelection_Files::fUpdateDisplay() {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row);
    }
}

void vdtSelection_Files::fUpdateDisplayEntry(int row) {
    if (row < 0 || row >= aRows() || row >= static_cast<int>(Display().fEntries())) {
        return;
    }
    const vdtFile& document = Data().fAt(row);
    const bFile& file = document.FileInfo();
    const bool missing = row >= 1 && (file.aNotFound() || file.fIsDirectory());
    // The two leading bytes count towards the 20, which leaves 18 for the base name.
    // "chapter1.doc" takes 14 bytes with them and is followed by 6 blanks, then the two separating
    // ones.
    const bString text = bString(missing ? "* " : "  ") + file.basename();
    Display().fAt(row) = sfColumn(text, kFileNameColumn) + "  " + document.aStyleSetName();
}

vdtFile& vdtList_Files::fAtIndex(int row) {
    return fAt(row);
}

const vdtFile& vdtList_Files::fAtIndex(int row) const {
    return fAt(row);
}

// The list must not be empty, since the row asked for would be -1.
vdtFile& vdtList_Files::fLast() {
    return fAt(static_cast<int>(fEntries()) - 1);
}

const vdtFile& vdtList_Files::fLast() const {
    return fAt(static_cast<int>(fEntries()) - 1);
}

// The search starts behind the defaults document and stops at the first match. When nothing
// matches, `document` and `row` are left unchanged.
bool vdtList_Files::fLookup(const bFile& file, vdtFile*& document, bInt& row) const {
    const int rows = static_cast<int>(fEntries());
    for (int at = 1; at < rows; ++at) {
        const vdtFile& candidate = fAt(at);
        if (candidate.FileInfo().isEqual(&file)) {
            document = const_cast<vdtFile*>(&candidate);
            row = bInt(at);
            return true;
        }
    }
    return false;
}
