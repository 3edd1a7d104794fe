/*
 * Keeps a table's rows and the hash of their records in step and builds the text shown for each
 * row. An insertion goes through the base table and then fShowInserted, which gives the new row
 * its text. Reads of a record run through fRecordAt, from row to name to hash, and so move the
 * hash's current pair. The style shown for a row without an assigned one comes from the document,
 * which reads the record again through the same fRecordAt.
 */
#include "document/vdtExternFiles_Entry.h"

#include <utility>

#include "document/vdtFile.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtExternFiles_Entry, vdtClassId::vdtExternFiles_Entry)
RW_REGISTER_PERSISTENT(vdtExternFiles_Entry_Hash)

namespace {

constexpr std::size_t pathColumn = 38;

}  // namespace

const vdtpMemberTable<vdtExternFiles_Entry>& vdtExternFiles_Entry::sfMembers() {
    static const vdtpMemberTable<vdtExternFiles_Entry> table =
        sfTableMembers<vdtExternFiles_Entry, vdtExternFiles_Entry_Hash>();
    return table;
}

int vdtExternFiles_Entry::fInsertData(bString* name, vdtExternFile_Data* record,
                                      const vdtFSToken& category, const vdtFile& document) {
    // The row count as the position puts the new row last: in a table of 3 rows it becomes row 3.
    return fShowInserted(fInsertRowAt(name, record, aRows()), category, document);
}

int vdtExternFiles_Entry::fAppendNewData(bString* name, vdtExternFile_Data* record,
                                         const vdtFSToken& category, const vdtFile& document) {
    return fShowInserted(fInsertNewRowAt(name, record, aRows()), category, document);
}

int vdtExternFiles_Entry::fShowInserted(int row, const vdtFSToken& category,
                                        const vdtFile& document) {
    if (row < 0) {
        return 0;
    }
    fUpdateDisplayEntry(row, category, document);
    return 1;
}

void vdtExternFiles_Entry::fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders) {
    for (int row = 0; row < aRows(); ++row) {
        if (vdtExternFile_Data* record = fRecordAt(row)) {
            record->fSwitchFileInfo(useShortNames, folders);
        }
    }
}

vdtExternFile_Data* vdtExternFiles_Entry::fRecordAt(int row) {
    return const_cast<vdtExternFile_Data*>(std::as_const(*this).fRecordAt(row));
}

const vdtExternFile_Data* vdtExternFiles_Entry::fRecordAt(int row) const {
    // The look-up makes the found pair current and the return below reads that pair, so no other
    // look-up in this hash may come between them.
    if (row < 0 || row >= aRows() || !Hash().fLookup(fNameAt(row))) {
        return nullptr;
    }
    return &Hash().fValue();
}

void vdtExternFiles_Entry::fDropRecord(int row) {
    if (fRecordAt(row) != nullptr) {
        Hash().fDelete(fNameAt(row));
    }
}

bool vdtExternFiles_Entry::fRestoreRecord(int row, vdtExternFile_Data* record,
                                          const vdtFSToken& category, const vdtFile& document) {
    // The row keeps its name and place; the hash gets a copy of the name as its key. A row that
    // has a record is turned away before that copy is made.
    if (record == nullptr || row < 0 || row >= aRows() || fRecordAt(row) != nullptr ||
        !Hash().fInsertReference(new bString(fNameAt(row)), record)) {
        return false;
    }
    fUpdateDisplayEntry(row, category, document);
    return true;
}

void vdtExternFiles_Entry::fUpdateDisplay(const vdtFSToken& category, const vdtFile& document) {
    for (int row = 0; row < aRows(); ++row) {
        fUpdateDisplayEntry(row, category, document);
    }
}

void vdtExternFiles_Entry::fUpdateDisplayEntry(int row, const vdtFSToken& category,
                                               const vdtFile& document) {
    // Must start empty: fTranslateFiles leaves it alone for a row without a record and would try
    // any leftover text as an assigned style.
    bString style;
    document.fTranslateFiles(*this, category, bInt(row), style);
    fShow(row, &style);
}

void vdtExternFiles_Entry::fUpdateDisplayEntry(int row) {
    fShow(row, nullptr);
}

void vdtExternFiles_Entry::fShow(int row, const bString* defaultStyle) {
    if (row < 0 || row >= aRows()) {
        return;
    }
    if (fNameAt(row).isNull()) {
        fSetDisplay(row, "Unnamed File");
        return;
    }
    // A row without a record shows an empty path filled to the column, then the arrow.
    const vdtExternFile_Data* record = fRecordAt(row);
    const bString path = record != nullptr ? record->aOutputFile().aPath() : bString();
    bString shown = sfColumn(path, pathColumn);
    if (record != nullptr && !record->MapTo().isNull()) {
        shown += record->MapTo();
    } else {
        shown += " -> ";
        if (defaultStyle != nullptr) {
            shown += *defaultStyle;
        }
    }
    fSetDisplay(row, shown);
}
