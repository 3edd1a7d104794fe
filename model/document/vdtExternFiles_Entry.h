// vdtExternFiles_Entry: one generated-file table of a document ("New Files" or "Anchored
// Frames"): the record names in the order the records were added (the scan's order, never
// sorted), each with its record. A row whose name has no record is skipped by every walk.
#pragma once

#include "containers/vdtHash_bString.h"
#include "containers/vdtpSelectionTable.h"
#include "document/vdtExternFile_Data.h"

class vdtFile;

// Record name to record; a look-up makes the found pair current.
class vdtExternFiles_Entry_Hash
    : public vdtpTypedHash<vdtExternFiles_Entry_Hash, vdtExternFile_Data,
                           vdtClassId::vdtExternFiles_Entry_Hash, vdtClassId::vdtExternFile_Data> {
  public:
    static constexpr const char* smName = "vdtExternFiles_Entry_Hash";
};

class vdtExternFiles_Entry : public vdtpSelectionTable {
    VDT_DECLARE_DICTIONARY(vdtExternFiles_Entry, vdtpSelectionTable)

  public:
    vdtExternFiles_Entry() = default;

    vdtExternFiles_Entry_Hash& Hash() {
        return static_cast<vdtExternFiles_Entry_Hash&>(fRowHash());
    }
    const vdtExternFiles_Entry_Hash& Hash() const {
        return static_cast<const vdtExternFiles_Entry_Hash&>(fRowHash());
    }

    // Appends a row, selects it and builds its display string: 1, the table owning both
    // objects. A name the table already has is refused with 0 and both stay the caller's: one
    // name must never stand for two records.
    int fInsertData(bString* name, vdtExternFile_Data* record, const vdtFSToken& category,
                    const vdtFile& document);
    // fInsertData for a name that the caller knows no row has: the rows are not walked for it
    // again, so that a sync filling a table of thousands of pages does not take time in the
    // square of their number.
    int fAppendNewData(bString* name, vdtExternFile_Data* record, const vdtFSToken& category,
                       const vdtFile& document);

    // Drops the record of a row and keeps the row, whose next sync builds it again in place.
    // Nothing for a row outside the table or one without a record.
    void fDropRecord(int row);
    // Gives a row that has no record `record`, which the table takes over, and rebuilds its
    // display string: true. False, the record staying the caller's, for a row outside the table
    // or one that has a record.
    bool fRestoreRecord(int row, vdtExternFile_Data* record, const vdtFSToken& category,
                        const vdtFile& document);

    // fSwitchFileInfo of every row's record, in row order.
    void fSwitchFileInfo(bool useShortNames, const vdtRemovalFolders& folders);

    // The record of a row; null for a row outside the table or one without a record.
    vdtExternFile_Data* fRecordAt(int row);
    const vdtExternFile_Data* fRecordAt(int row) const;

    // "Unnamed File" for an empty name; else the path text of the record's output file cut or
    // filled to 38 bytes, then the assigned style, or without one " -> " and the style that the
    // document gives the row by default.
    void fUpdateDisplay(const vdtFSToken& category, const vdtFile& document);
    void fUpdateDisplayEntry(int row, const vdtFSToken& category, const vdtFile& document);

  private:
    // A row's default style needs its document, so callers always name one; reached only
    // through the table form, a row without an assigned style shows " -> " alone.
    void fUpdateDisplayEntry(int row) override;
    void fShow(int row, const bString* defaultStyle);
    // After an insertion that gave `row` (-1: refused): the row's display string, and 1; 0
    // for a refusal.
    int fShowInserted(int row, const vdtFSToken& category, const vdtFile& document);
};
