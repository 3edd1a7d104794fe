// vdtSelection_Files: a project's documents. Row 0 always holds the defaults document, a
// placeholder that is never converted and never deleted; the documents proper are rows 1 on.
// The list marks its first and last documents, which choose their own default page styles.
#pragma once

#include "bInt.h"
#include "containers/vdtSelection_Base.h"

class vdtFile;

class vdtSelection_Files : public vdtSelection_Base {
    VDT_DECLARE_DICTIONARY(vdtSelection_Files, vdtSelection_Base)

  public:
    vdtSelection_Files() = default;

    VDT_MEMBER_ACCESSOR(vdtList_Files, Data, data_)

    int aRows() const { return static_cast<int>(Data().fEntries()); }

    // Inserts a document at `row` (0 to the number of rows; the number of rows appends) and
    // selects it: 1, the list owning it. A row outside that range, or no document, changes
    // nothing and gives 0.
    int fInsertData(const bInt& row, vdtFile* document);
    // Deletes and destroys a document row. Row 0 and rows past the end are refused; the result
    // is 1 either way.
    int fDeleteData(int row);
    // The same, the document handed to the caller; `document` is left as it was for a refused
    // row.
    int fRemoveData(int row, vdtFile*& document);
    // Row 1 is the first document and the last row the last one; row 0 is left alone.
    void fMarkFirstLastInFileSet();

    // A row's string: "*" for a document row whose file is missing or a folder, else a blank;
    // a blank and the file's base name, the whole cut or filled to 20 bytes; two blanks and the
    // name of the style set the document is bound to.
    void fUpdateDisplay();
    void fUpdateDisplayEntry(int row);

  private:
    vdtList_Files* data_ = nullptr;
};
