// The tables through which the user sees and edits a project's generated files and style
// mappings of one category: project-wide numbering of page files, the records behind a
// position, and the (file, style) and (name, style) lists written back after an edit.
#include <string>

#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"

namespace {

// The number of rows of a document's generated-file table of the category; 0 without one.
int countOf(const vdtFile& document, const vdtFSToken& category) {
    const vdtExternFiles_Entry* table = document.ExternFiles().fEntry(category);
    return table != nullptr ? table->aRows() : 0;
}

// The element at a position of a list of strings; null past its end or for another class.
const bString* stringAt(const bSlistbString& list, std::size_t position) {
    return position < list.entries() ? dynamic_cast<const bString*>(list.at(position)) : nullptr;
}

}  // namespace

// Row 0 holds the defaults, not a document, so the project-wide loops start at row 1. With 3 and 2
// page files in rows 1 and 2 the total is 5.
void vdtFileSet::fGetTotalNewFiles(bInt& total) const {
    int sum = 0;
    for (int row = 1; row < Files().aRows(); ++row) {
        sum += countOf(fDocument(row), vdtFSToken(vdtFSToken::eNewFiles));
    }
    total = bInt(sum);
}

void vdtFileSet::fGetTotalNewFilesInDoc(const bInt& row, bInt& count) const {
    count = bInt(fIsDocumentRow(row, true)
                     ? countOf(fDocument(row.aValue()), vdtFSToken(vdtFSToken::eNewFiles))
                     : 0);
}

// The number is one-based and runs through the documents in row order, while position is
// zero-based within its document: with 3 page files in row 1, position 0 of row 2 gives 1 + 0 + 3
// = 4. For a row that fIsDocumentRow refuses, the files of all documents are counted before the
// position.
void vdtFileSet::fGetNewFileNumber(const bInt& row, const bInt& position, bInt& number) const {
    const int last = fIsDocumentRow(row, true) ? row.aValue() : Files().aRows();
    long long sum = 1 + static_cast<long long>(position.aValue());
    for (int before = 1; before < last; ++before) {
        sum += countOf(fDocument(before), vdtFSToken(vdtFSToken::eNewFiles));
    }
    number = bInt(static_cast<int>(sum));
}

// Turns a one-based project-wide number into a row and a one-based number within it. With tables
// of 3 and 2 rows, 3 stays in row 1 as 3, and 4 leaves a rest of 1 in row 2. Past the last
// document the result is false and both outputs keep their values.
bool vdtFileSet::fConvertProjectPosToDocPos(const vdtFSToken& category, const bInt& projectPos,
                                            bInt& row, bInt& docPos) const {
    unsigned sum = 0;
    for (int at = 1; at < Files().aRows(); ++at) {
        const unsigned count = static_cast<unsigned>(countOf(fDocument(at), category));
        // Unsigned: a number below the rows before is no position of this row.
        const unsigned rest = static_cast<unsigned>(projectPos.aValue()) - sum;
        // The comparison is inclusive because the one-based number of a row's last file equals its
        // count.
        if (rest <= count) {
            row = bInt(at);
            docPos = bInt(static_cast<int>(rest));
            return true;
        }
        sum += count;
    }
    return false;
}

namespace {

// Leaves data untouched when there is no table or no record at the position, so callers must check
// the result before they use the pointer.
bool recordAt(const vdtFile& document, vdtFSToken::Tokens category, const bInt& position,
              vdtExternFile_Data*& data) {
    const vdtExternFiles_Entry* table = document.ExternFiles().fEntry(vdtFSToken(category));
    const vdtExternFile_Data* record =
        table != nullptr ? table->fRecordAt(position.aValue()) : nullptr;
    if (record == nullptr) {
        return false;
    }
    // The records are the project's to edit; the queries only find them.
    data = const_cast<vdtExternFile_Data*>(record);
    return true;
}

}  // namespace

bool vdtFileSet::fGetNewFileData(const bInt& row, const bInt& position,
                                 vdtExternFile_Data*& data) const {
    return fIsDocumentRow(row, true) &&
           recordAt(fDocument(row.aValue()), vdtFSToken::eNewFiles, position, data);
}

bool vdtFileSet::fGetAnchoredFrameData(const bInt& row, const bInt& position,
                                       vdtExternFile_Data*& data) const {
    return fIsDocumentRow(row, true) &&
           recordAt(fDocument(row.aValue()), vdtFSToken::eAnchoredFrames, position, data);
}

bool vdtFileSet::fGetAnchoredFrameDataFromObjectID(const bInt& row, const bInt& objectId,
                                                   vdtExternFile_Data*& data) const {
    if (!fIsDocumentRow(row, true)) {
        return false;
    }
    const vdtExternFiles_Entry& frames = fDocument(row.aValue()).ExternFiles().AnchoredFrames();
    // The frame table is searched by text, so the id is written in decimal, 17 as "17"; a negative
    // row means that no frame has it.
    const int at = frames.fRowOf(bString(std::to_string(objectId.aValue())));
    return at >= 0 &&
           recordAt(fDocument(row.aValue()), vdtFSToken::eAnchoredFrames, bInt(at), data);
}

bString vdtFileSet::fShownFileName(const vdtFSToken& category,
                                   const vdtExternFile_Data& record) const {
    if (category.aToken() != vdtFSToken::eAnchoredFrames) {
        return record.aOutputFile().aPath();
    }
    // Images are kept relative to the output folder; the table shows them from the graphics
    // folder.
    const bFile image = fRemovalFolders().fRecordFile(record.aOutputFile());
    bFile relative;
    bcMakeRelative(fGraphicsFolder(), image, relative);
    return relative.aPath();
}

// Adds to the lists without clearing them, which lets fGetAllFilesOfType call it for one document
// after another. Each record shown gives one entry to all three lists, so equal indexes belong
// together.
void vdtFileSet::fAppendFilesOfType(int row, const vdtFSToken& category, bSlistbString& files,
                                    bSlistbString& styles, bSlistbInt& isDefault) const {
    const vdtFile& document = fDocument(row);
    const vdtExternFiles_Entry* table = document.ExternFiles().fEntry(category);
    for (int at = 0; table != nullptr && at < table->aRows(); ++at) {
        const vdtExternFile_Data* record = table->fRecordAt(at);
        // fReconcileFiles skips null records too, without using up a list entry; this keeps the
        // lists in step with the tables.
        if (record == nullptr) {
            continue;
        }
        bString style = record->MapTo();
        // An empty MapTo means that the record follows the default: the list shows the style that
        // fTranslateFiles works out, with the flag 1.
        const bool byDefault = style.isNull();
        if (byDefault) {
            document.fTranslateFiles(*table, category, bInt(at), style);
        }
        files.fInsert(fShownFileName(category, *record));
        styles.fInsert(style);
        isDefault.fInsert(bInt(byDefault ? 1 : 0));
    }
}

void vdtFileSet::fGetFilesOfType(const bInt& row, const vdtFSToken& category, bSlistbString& files,
                                 bSlistbString& styles, bSlistbInt& isDefault) const {
    files.fClearAndDestroy();
    styles.fClearAndDestroy();
    isDefault.fClearAndDestroy();
    if (fIsDocumentRow(row, true)) {
        fAppendFilesOfType(row.aValue(), category, files, styles, isDefault);
    }
}

void vdtFileSet::fGetAllFilesOfType(const vdtFSToken& category, bSlistbString& files,
                                    bSlistbString& styles, bSlistbInt& isDefault) const {
    files.fClearAndDestroy();
    styles.fClearAndDestroy();
    isDefault.fClearAndDestroy();
    for (int row = 1; row < Files().aRows(); ++row) {
        fAppendFilesOfType(row, category, files, styles, isDefault);
    }
}

// Walks the document's records and the edited lists side by side. The caller owns next, which
// moves on by one for each record handled, so the following document continues where this one
// stopped. The lists must therefore keep the order and the length that the get methods gave them.
void vdtFileSet::fReconcileFiles(int row, const vdtFSToken& category, const bSlistbString& files,
                                 const bSlistbString& styles, std::size_t& next, bool& changed) {
    vdtFile& document = fDocument(row);
    vdtExternFiles_Entry* table = document.ExternFiles().fEntry(category);
    const vdtRemovalFolders folders = fRemovalFolders();
    vdtSplitFilesInfo& registry = SplitFilesInfo();
    bool any = false;
    for (int at = 0; table != nullptr && at < table->aRows(); ++at) {
        vdtExternFile_Data* record = table->fRecordAt(at);
        if (record == nullptr) {
            continue;
        }
        const bString* file = stringAt(files, next);
        const bString* style = stringAt(styles, next);
        // A list that has run out, or an element that is not a string, ends the walk without
        // moving next; the records from here on keep their names and styles.
        if (file == nullptr || style == nullptr) {
            break;
        }
        ++next;
        // The lists were made from the names before this edit: a new extension that the style
        // brings is no rename, whether the list shows the name with it or without it.
        const bString shown = fShownFileName(category, *record);
        bool restyled = false;
        // The comparison is with the stored mapping, not with the translated style shown for a
        // default row. Such a row must come back with an empty style to stay on its default; the
        // shown name would be stored as a mapping of its own.
        if (style->view() != record->MapTo().view()) {
            restyled = true;
            any = true;
            // This call comes before MapTo and the extension change, while the record still names
            // the old output. The extension is asked for only after MapTo is set, so that the
            // lookup sees the new mapping.
            record->fRemoveOutputFile(folders);
            record->MapTo() = *style;
            bString extension;
            if (category.aToken() == vdtFSToken::eAnchoredFrames) {
                extension = document.fFrameExtension(*record);
            } else {
                bString styleName;
                document.fTranslateFiles(*table, category, bInt(at), styleName)
                    .Props()
                    .fGetProp("raz:extension", extension);
            }
            registry.fReplaceRegAndDOSExtension(extension, *record);
        }
        bString wanted = *file;
        // Frame names are edited relative to the graphics folder but recorded relative to the
        // output folder. With the folders out/img and out, an edited "a.gif" becomes "img/a.gif".
        if (category.aToken() == vdtFSToken::eAnchoredFrames) {
            bFile relative;
            bcMakeRelative(fOutputFolder(), bFile(fGraphicsFolder(), bPathType::eNative, *file, ""),
                           relative);
            wanted = relative.aPath();
        }
        // An empty name names no file: the record keeps the one it has rather than being moved
        // onto the output folder itself.
        const bool renamed =
            !file->isNull() && file->view() != shown.view() &&
            !(restyled && file->view() == fShownFileName(category, *record).view());
        // Suppose the record showed "a.html" and its new style made that "a.htm". A list entry
        // "a.html" equals the name before the edit and "a.htm" the name after the restyling, so
        // neither is a rename; "b.html" differs from both and is one. Without a restyling only the
        // name before the edit is compared.
        if (renamed) {
            any = true;
            record->fRemoveOutputFile(folders);
            registry.fReplaceRegAndDOSPath(wanted, fOutputFolder(), *record);
        }
        table->fUpdateDisplayEntry(at, category, document);
    }
    // The flag is raised here but not lowered, so a change in one document survives the calls for
    // the documents after it. The two callers below clear it first.
    if (any) {
        changed = true;
        modified_ = true;
    }
}

void vdtFileSet::fReconcileFilesOfType(const bInt& row, const vdtFSToken& category,
                                       const bSlistbString& files, const bSlistbString& styles,
                                       bool& changed) {
    changed = false;
    std::size_t next = 0;
    if (fIsDocumentRow(row, true)) {
        fReconcileFiles(row.aValue(), category, files, styles, next, changed);
    }
}

void vdtFileSet::fReconcileAllFilesOfType(const vdtFSToken& category, const bSlistbString& files,
                                          const bSlistbString& styles, bool& changed) {
    changed = false;
    // One cursor serves the whole loop: if row 1 uses entries 0 to 2, row 2 starts at entry 3.
    std::size_t next = 0;
    for (int row = 1; row < Files().aRows(); ++row) {
        fReconcileFiles(row, category, files, styles, next, changed);
    }
}

// For a refused row or a category outside the switch, styleName and style keep what the caller put
// there, so they need a value beforehand.
void vdtFileSet::fGetDefaultFileStyleOfType(const bInt& row, const vdtFSToken& category,
                                            const bInt& position, bString& styleName,
                                            const vdtStyle_Data*& style) const {
    if (!fIsDocumentRow(row, true)) {
        return;
    }
    const vdtFile& document = fDocument(row.aValue());
    switch (category.aToken()) {
        case vdtFSToken::eNewFiles:
            document.fGetDefaultPageStyle(position, styleName, style);
            break;
        case vdtFSToken::eAnchoredFrames:
            document.fGetDefaultGraphicStyle(position, styleName, style);
            break;
        default:
            break;
    }
}

// Takes a zero-based position, unlike fConvertProjectPosToDocPos, hence the strict comparison:
// with tables of 3 and 2 rows, 3 becomes position 0 of row 2, and 5 is past the end and gives
// false. True says only that the position lies in a table, not that the category has a default
// style.
bool vdtFileSet::fGetDefaultFileStyleOfType(const vdtFSToken& category, const bInt& projectPos,
                                            bString& styleName, const vdtStyle_Data*& style) const {
    if (projectPos.aValue() < 0) {
        return false;
    }
    int rest = projectPos.aValue();
    for (int row = 1; row < Files().aRows(); ++row) {
        const int count = countOf(fDocument(row), category);
        if (rest < count) {
            fGetDefaultFileStyleOfType(bInt(row), category, bInt(rest), styleName, style);
            return true;
        }
        rest -= count;
    }
    return false;
}

void vdtFileSet::fGetMappingsOfType(const bInt& row, const vdtFSToken& category,
                                    bSlistbString& names, bSlistbString& styles,
                                    bSlistbInt& isDefault) const {
    names.fClearAndDestroy();
    styles.fClearAndDestroy();
    isDefault.fClearAndDestroy();
    if (!fIsDocumentRow(row, true)) {
        return;
    }
    const vdtFile& document = fDocument(row.aValue());
    const vdtMappings_Entry* table = document.Mappings().fEntry(category);
    for (int at = 0; table != nullptr && at < table->aRows(); ++at) {
        const bString& name = table->fNameAt(at);
        // The value belongs to the entry that fLookup has just found, so the lookup must come
        // first. A missing entry and an empty one both count as default.
        bString style = table->Hash().fLookup(name) ? table->Hash().fValue() : bString();
        const bool byDefault = style.isNull();
        if (byDefault && category.aToken() == vdtFSToken::eFonts) {
            document.fTranslateFonts(CharMapSets(), name, style);
        } else if (byDefault) {
            document.fTranslateStyles(category, name, style);
        }
        names.fInsert(name);
        styles.fInsert(style);
        isDefault.fInsert(bInt(byDefault ? 1 : 0));
    }
}

// Names and styles are paired by index, and the surplus of a longer list is ignored. Unlike the
// file versions, this method does not clear changed; the caller has to.
void vdtFileSet::fReconcileMappingsOfType(const bInt& row, const vdtFSToken& category,
                                          const bSlistbString& names, const bSlistbString& styles,
                                          bool& changed) {
    if (!fIsDocumentRow(row, true)) {
        return;
    }
    // An edit of the defaults reaches every document that has the name; only the defaults
    // learn new names.
    const int first = row.aValue();
    // With four rows, an edit of row 0 walks rows 0 to 3, while an edit of row 2 touches row 2
    // alone.
    const int last = first == 0 ? Files().aRows() - 1 : first;
    for (int at = first; at <= last; ++at) {
        vdtFile& document = fDocument(at);
        vdtMappings_Entry* table = document.Mappings().fEntry(category);
        if (table == nullptr) {
            continue;
        }
        const vdtScan_Styles_Set* scanned = document.aScan().Styles().fEntry(category);
        const vdtScan_Styles_Set none;
        for (std::size_t i = 0; i < names.entries() && i < styles.entries(); ++i) {
            const bString* name = stringAt(names, i);
            const bString* style = stringAt(styles, i);
            if (name == nullptr || style == nullptr) {
                continue;
            }
            if (table->Hash().fLookup(*name)) {
                // Equal values are left alone, so changed tells of a real difference. An empty
                // style is stored as it is, and fGetMappingsOfType then shows the default for that
                // name.
                if (table->Hash().fValue().view() != style->view()) {
                    table->Hash().fValue() = *style;
                    table->fUpdateDisplayEntry(table->fRowOf(*name),
                                               scanned != nullptr ? *scanned : none);
                    changed = true;
                }
            } else if (at == 0) {
                auto* key = new bString(*name);
                auto* value = new bString(*style);
                // The table takes over key and value only when the insert returns nonzero;
                // otherwise they still belong to this method and are deleted here.
                if (table->fInsertData(key, value, none) == 0) {
                    delete key;
                    delete value;
                } else {
                    changed = true;
                }
            }
        }
    }
}

// The font set or style found along the way is dropped, and a refused row leaves styleName as it
// was.
void vdtFileSet::fGetDefaultStyleNameOfType(const bInt& row, const vdtFSToken& category,
                                            const bString& name, bString& styleName) const {
    if (!fIsDocumentRow(row, true)) {
        return;
    }
    const vdtFile& document = fDocument(row.aValue());
    if (category.aToken() == vdtFSToken::eFonts) {
        const vdtCharMapSet* set = nullptr;
        document.fGetDefaultFont(CharMapSets(), name, styleName, set);
        return;
    }
    const vdtStyle_Data* style = nullptr;
    bool sameName = false;
    document.fGetDefaultStyle(category, name, styleName, style, sameName);
}
