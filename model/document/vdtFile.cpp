/*
 * Finds the style, character map set or macro text that applies to an item of a document. The
 * style look-ups try the assignment stored in the document first and then a default rule, which
 * gives a definition even when the style set has none to offer. fSetAliases and fChangeStyleSet
 * bind the style set and bring the document's user macros in line with it. A macro text that ends
 * in a zero byte is inherited from the style set, and one without it is the document's own
 * override. State outside the member table is set afresh after a construction, a read or a copy.
 */
#include "document/vdtFile.h"

#include <span>
#include <utility>

#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "containers/vdtSelection_StyleSets.h"
#include "styles/vdtStyleSet.h"
#include "text/vdtEol.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtFile, vdtClassId::vdtFile)

namespace {

using F = vdtFile;

const vdtFSToken newFilesToken(vdtFSToken::eNewFiles);
const vdtFSToken anchoredFramesToken(vdtFSToken::eAnchoredFrames);

// The definition of a style of a category, or null when the set has none of that name.
const vdtStyle_Data* definition(const vdtStyleSet& set, const vdtFSToken& category,
                                const bString& name) {
    const vdtStyleSet_Entry* table = set.fEntry(category);
    // The look-up makes the pair current even though the set is const, so the value has to be read
    // before the same table is searched again.
    if (table == nullptr || !table->Hash().fLookup(name)) {
        return nullptr;
    }
    return &table->Hash().fValue();
}

// The definition of `style`, or the shared default one.
const vdtStyle_Data& definitionOrDefault(const vdtStyleSet& set, const vdtFSToken& category,
                                         const bString& style) {
    const vdtStyle_Data* found = definition(set, category, style);
    return found != nullptr ? *found : vdtStyle_Data::aDefaultStyle_Data();
}

// The page styles a page file looks for, in order, by the document's place and the file's.
struct PageCase {
    const char* candidates[3];
};
constexpr PageCase singleFirstAndLast{{"Single", "Default", nullptr}};
constexpr PageCase startOfFirst{{"TOC", "DefaultFirstStart", "Default"}};
constexpr PageCase endOfLast{{"Index", "DefaultLastEnd", "Default"}};
constexpr PageCase singleInside{{"Normal", "DefaultSingle", "Default"}};
constexpr PageCase firstOfInside{{"Normal", "DefaultFirst", "Default"}};
constexpr PageCase lastOfInside{{"Normal", "DefaultLast", "Default"}};
constexpr PageCase intermediate{{"Normal", "DefaultIntermediate", "Default"}};

const PageCase& pageCase(int files, int position, bool first, bool last) {
    // One file is the start and the end of its document at once, so the document's place decides.
    // With 5 files, position 0 of the first document takes startOfFirst, position 4 of the last
    // one endOfLast, position 4 of another lastOfInside, and positions 1 to 3 intermediate
    // everywhere.
    if (files == 1) {
        if (first && last) {
            return singleFirstAndLast;
        }
        return first ? startOfFirst : last ? endOfLast : singleInside;
    }
    if (position == 0) {
        return first ? startOfFirst : firstOfInside;
    }
    if (position == files - 1) {
        return last ? endOfLast : lastOfInside;
    }
    return intermediate;
}

void insertMacro(vdtMacros_Entry& macros, const bString& name, const bString& text) {
    auto* key = new bString(name);
    // The added zero byte marks the text as inherited: "Draft" is stored as 6 bytes. The length
    // has to be given, since a plain "\0" literal would count as empty. Every test for an override
    // in this class depends on this last byte.
    auto* value = new bString(text + bString("\0", 1));
    // The table takes over both objects only when it accepts them; after a refusal they are still
    // owned here.
    if (macros.fInsertData(key, value) == 0) {
        delete key;
        delete value;
    }
}

}  // namespace

const vdtpMemberTable<vdtFile>& vdtFile::sfMembers() {
    // The first five members come with a step that gives them their starting value. The last three
    // are optional and have none, so code that uses them must be ready for null, as
    // fResetTransient is.
    static const vdtpMemberTable<F> table{{
        vdtpMemberOf<&F::fileInfo_>(vdtFSToken::eFileInfo, eMemberCounts,
                                    [](F& o, const vdtpLevel&) {
                                        o.FileInfo() =
                                            bFile(bFile(), bPathType::eNative, "Default", "");
                                    }),
        vdtpMemberOf<&F::mappings_>(vdtFSToken::eMappings, eMemberCounts,
                                    [](F& o, const vdtpLevel&) { o.Mappings().fConstruct(); }),
        vdtpMemberOf<&F::externFiles_>(
            vdtFSToken::eExternFiles, eMemberCounts,
            [](F& o, const vdtpLevel&) { o.ExternFiles().fConstruct(); }),
        vdtpMemberOf<&F::conditions_>(vdtFSToken::eConditions, eMemberCounts,
                                      [](F& o, const vdtpLevel&) { o.Conditions().fConstruct(); }),
        vdtpMemberOf<&F::macros_>(vdtFSToken::eMacros, eMemberCounts,
                                  [](F& o, const vdtpLevel&) { o.Macros().fConstruct(); }),
        // Documents were once bound to their style set by name; the project binds them now.
        vdtpStepOf<F>([](F& o, const vdtpLevel&) {
            const vdtFSToken retired(vdtFSToken::eUsesStyleSet);
            o.removeAndDestroy(&retired);
        }),
        vdtpMemberOf<&F::tempFile_>(vdtFSToken::eTempFile, eMemberOptional),
        vdtpMemberOf<&F::xRefFormats_>(vdtFSToken::eXRefFormats, eMemberOptional),
        vdtpMemberOf<&F::xRefFormatsList_>(vdtFSToken::eXRefFormatsList, eMemberOptional),
    }};
    return table;
}

vdtFile::vdtFile() = default;

vdtFile::~vdtFile() {
    // The view works on two of the members in place, so it is released first, while they still
    // exist.
    orderedView_.reset();
    runTime_.clearAndDestroy();
}

const vdtStyleSet& vdtFile::aDefaultStyleSet() {
    // Built on the first call, shared by all callers and never destroyed, so a reference to it
    // stays valid until the program ends.
    static const vdtStyleSet* const shared = [] {
        auto* set = new vdtStyleSet;
        set->fConstruct();
        return set;
    }();
    return *shared;
}

bString vdtFile::aStyleSetName() const {
    return styleSet_ != nullptr ? styleSet_->Name() : bString(vdtStyleSet::smNewName);
}

vdtpObject::ConstructMessage vdtFile::fConstruct() {
    const ConstructMessage built = vdtpObject::fConstruct();
    // Runs after a failed build too, so that the view exists in either case; it has to follow the
    // build because it looks at the members the build made.
    fResetTransient();
    return built;
}

vdtpObject::ConstructMessage vdtFile::fConstructFromStream() {
    const ConstructMessage built = vdtpObject::fConstructFromStream();
    fResetTransient();
    if (built != eConstructFailed) {
        fCleanHouse();
    }
    return built;
}

void vdtFile::fResetTransient() {
    // The view edits the two members in place; without them (a failed build) it owns its own.
    orderedView_ = xRefFormatsList_ != nullptr && xRefFormats_ != nullptr
                       ? std::make_unique<vdtOrderedHash>(XRefFormatsList(), XRefFormats())
                       : std::make_unique<vdtOrderedHash>();
    scan_.fConstruct();
    runTime_.clearAndDestroy();
    needsScan_ = true;
    needsSync_ = true;
    needsConvertScan_ = true;
    isFirst_ = false;
    isLast_ = false;
    styleSet_ = nullptr;
}

void vdtFile::fCleanHouse() {
    runTime_.clearAndDestroy();
    needsScan_ = true;
    needsSync_ = true;
    needsConvertScan_ = true;
    scan_.fReset();
}

void vdtFile::fCopyCleanUp(const vdtFile& other) {
    fResetTransient();
    // fResetTransient has just cleared the binding, so it can only be copied after that call. The
    // first and last marks are not copied: the copy starts as neither.
    styleSet_ = other.styleSet_;
    fCleanHouse();
}

const vdtStyle_Data& vdtFile::fTranslateStyles(const vdtFSToken& category, const bString& name,
                                               bString& style) const {
    const vdtMappings_Entry* mappings = Mappings().fEntry(category);
    // The assignment is only a name and can outlive its style. One that the set no longer defines
    // is passed over below, and the item gets its default as if nothing were assigned.
    style = mappings != nullptr && mappings->Hash().fLookup(name) ? mappings->Hash().fValue()
                                                                  : bString();
    if (!style.isNull()) {
        if (const vdtStyle_Data* found = definition(aStyleSet(), category, style)) {
            return *found;
        }
    }
    const vdtStyle_Data* data = nullptr;
    bool sameName = false;
    fGetDefaultStyle(category, name, style, data, sameName);
    return *data;
}

void vdtFile::fGetDefaultStyle(const vdtFSToken& category, const bString& name, bString& style,
                               const vdtStyle_Data*& data, bool& sameName) const {
    // A style with the item's own name comes before the first row of the table. The caller learns
    // from sameName which of the two it got; an empty table gives an empty name with the shared
    // default definition.
    if (const vdtStyle_Data* found = definition(aStyleSet(), category, name)) {
        style = name;
        data = found;
        sameName = true;
        return;
    }
    sameName = false;
    const vdtStyleSet_Entry* table = aStyleSet().fEntry(category);
    if (table == nullptr || table->aRows() == 0) {
        style = bString();
        data = &vdtStyle_Data::aDefaultStyle_Data();
        return;
    }
    style = table->fNameAt(0);
    data = &definitionOrDefault(aStyleSet(), category, style);
}

const vdtStyle_Data& vdtFile::fTranslateFiles(const vdtExternFiles_Entry& table,
                                              const vdtFSToken& category, const bInt& position,
                                              bString& style) const {
    // Without a record `style` keeps what the caller passed in, and that text is then tried as an
    // assigned style. Callers that want the plain default must pass an empty string.
    if (const vdtExternFile_Data* record = table.fRecordAt(position.aValue())) {
        style = record->MapTo();
    }
    if (!style.isNull()) {
        if (const vdtStyle_Data* found = definition(aStyleSet(), category, style)) {
            return *found;
        }
    }
    const vdtStyle_Data* data = &vdtStyle_Data::aDefaultStyle_Data();
    // The default rules read the document's own tables and not `table`, so the position has to
    // mean the same row in both. A category other than these two keeps the shared default
    // definition.
    if (category.aToken() == vdtFSToken::eNewFiles) {
        fGetDefaultPageStyle(position, style, data);
    } else if (category.aToken() == vdtFSToken::eAnchoredFrames) {
        fGetDefaultGraphicStyle(position, style, data);
    }
    return *data;
}

const vdtStyle_Data& vdtFile::fTranslateFiles(const vdtExternFiles& tables,
                                              const vdtFSToken& category, const bInt& position,
                                              bString& style) const {
    const vdtExternFiles_Entry* table = tables.fEntry(category);
    // For a category without a table `style` is left as the caller passed it, and only the
    // returned definition is meaningful.
    if (table == nullptr) {
        return vdtStyle_Data::aDefaultStyle_Data();
    }
    return fTranslateFiles(*table, category, position, style);
}

const vdtStyle_Data& vdtFile::fTranslateFiles(const vdtFSToken& category, const bInt& position,
                                              bString& style) const {
    return fTranslateFiles(ExternFiles(), category, position, style);
}

void vdtFile::fGetDefaultPageStyle(const bInt& position, bString& style,
                                   const vdtStyle_Data*& data) const {
    const vdtStyleSet_Entry* pages = aStyleSet().fEntry(newFilesToken);
    // The row count decides which page is the last, so adding a page can change the default of an
    // earlier one: position 2 is the last of 3 files but an intermediate one of 4. Display strings
    // built before the table grew may therefore name another style.
    const int files = ExternFiles().NewFiles().aRows();
    style = bString();
    bool found = false;
    // The first candidate that the set defines wins. singleFirstAndLast has only two names, hence
    // the test for null.
    for (const char* candidate : pageCase(files, position.aValue(), isFirst_, isLast_).candidates) {
        if (candidate != nullptr && pages != nullptr && pages->Hash().fContains(candidate)) {
            style = candidate;
            found = true;
            break;
        }
    }
    // With none of the candidates defined, the first page style serves. An empty table leaves the
    // name empty, which leads to the shared default definition.
    if (!found && pages != nullptr && pages->aRows() > 0) {
        style = pages->fNameAt(0);
    }
    data = &definitionOrDefault(aStyleSet(), newFilesToken, style);
}

void vdtFile::fGetDefaultGraphicStyle(const bInt& position, bString& style,
                                      const vdtStyle_Data*& data) const {
    bool matched = false;
    fDefaultGraphicStyleOf(ExternFiles().AnchoredFrames().fRecordAt(position.aValue()), style, data,
                           matched);
}

void vdtFile::fDefaultGraphicStyleOf(const vdtExternFile_Data* record, bString& style,
                                     const vdtStyle_Data*& data, bool& matched) const {
    const vdtStyleSet_Entry* frames = aStyleSet().fEntry(anchoredFramesToken);
    // Row 0 stands unless a by-reference style fits. With a converting style in row 0 and a
    // by-reference "jpg" style in row 1, an imported "JPG" file gets row 1 with `matched` true,
    // while a "png" file gets row 0 with `matched` false.
    int chosen = 0;
    matched = false;
    if (record != nullptr && record->CanUseImportOnly().aValue() != 0 && frames != nullptr) {
        bString extension = record->OptFileInfo().extension();
        // The facet's name stands in for the extension when the imported file has none.
        if (extension.isNull() && !record->OptFacet().isNull()) {
            extension = record->OptFacet();
        }
        // The search stops at the first style that is by reference and has the right extension, so
        // the order of the rows decides between several that fit.
        for (int row = 0; row < frames->aRows(); ++row) {
            const vdtStyle_Data* candidate = frames->fStyleAt(row);
            bString byReference;
            bString kind;
            if (candidate != nullptr &&
                candidate->Props().fGetProp("raz:import-by-reference", byReference) &&
                byReference.fIsEqualIgnoreCase("true") &&
                candidate->Props().fGetProp("raz:extension", kind) &&
                kind.fIsEqualIgnoreCase(extension)) {
                chosen = row;
                matched = true;
                break;
            }
        }
    }
    // Row 0 does not exist in an empty table; the name then stays empty and the shared default
    // definition is used.
    style = frames != nullptr && chosen < frames->aRows() ? frames->fNameAt(chosen) : bString();
    data = &definitionOrDefault(aStyleSet(), anchoredFramesToken, style);
}

bString vdtFile::fFrameExtension(const vdtExternFile_Data& record) const {
    bString styleName = record.MapTo();
    const vdtStyle_Data* style =
        styleName.isNull() ? nullptr : definition(aStyleSet(), anchoredFramesToken, styleName);
    // Starts true so that a style assigned by the user keeps its own extension below. Only the
    // default rule can clear it, when it found no by-reference style of the file's kind.
    bool matched = true;
    if (style == nullptr) {
        fDefaultGraphicStyleOf(&record, styleName, style, matched);
    }
    bString extension;
    style->Props().fGetProp("raz:extension", extension);
    // A by-reference style that the default rule gave for want of one of the imported file's
    // kind refers to the file as it is: under another extension the page would name a file
    // nothing writes.
    const bString imported = record.OptFileInfo().extension();
    bString byReference;
    bString device;
    style->Props().fGetProp("raz:import-by-reference", byReference);
    style->Props().fGetProp("raz:device", device);
    // With an imported "png" file and a default by-reference style for "jpg" that names no device,
    // the result is "png". A style that names a device keeps its own extension.
    if (!matched && !imported.isNull() && byReference.fIsEqualIgnoreCase("true") &&
        device.isNull()) {
        extension = imported;
    }
    return extension;
}

const vdtCharMapSet& vdtFile::fTranslateFonts(const vdtSelection_CharMapSets& sets,
                                              const bString& font, bString& setName) const {
    const vdtMappings_Entry& fonts = Mappings().Fonts();
    const bString target = fonts.Hash().fLookup(font) ? fonts.Hash().fValue() : bString();
    // A font mapped to a set that the list does not have gets the default instead: the first set
    // of the list, or the shared one when the list is empty.
    for (int row = 0; row < sets.aRows(); ++row) {
        const vdtCharMapSet& set = sets.Data().fAt(row);
        if (set.Name().fIsEqual(target)) {
            setName = set.Name();
            return set;
        }
    }
    const vdtCharMapSet* set = nullptr;
    fGetDefaultFont(sets, font, setName, set);
    return *set;
}

void vdtFile::fGetDefaultFont(const vdtSelection_CharMapSets& sets, const bString&,
                              bString& setName, const vdtCharMapSet*& set) const {
    set = sets.aRows() > 0 ? &sets.Data().fAt(0) : &vdtCharMapSet::aDefaultCharMapSet();
    setName = set->Name();
}

bString& vdtFile::fTranslateUser(const bString& name, bString& text) const {
    const vdtMacros_Entry& macros = Macros().User();
    // A macro that the document lacks is given the marker alone, so it takes the same path as an
    // inherited one and is looked up in the style set.
    text = macros.Hash().fLookup(name) ? macros.Hash().fValue() : bString("\0", 1);
    // An empty text without the marker is an override with nothing in it and is returned as it is,
    // not replaced by the style set's text.
    if (text.isNull() || !text.fLastCharIsEqual('\0')) {
        return text;
    }
    const vdtStyle_Data* found = definition(aStyleSet(), vdtFSToken(vdtFSToken::eUser), name);
    // The stored copy of an inherited macro is not used here: its text is read from the style set,
    // so a change there counts even before the copies are brought in line.
    text = found != nullptr ? found->Macro() : bString();
    return text;
}

bString& vdtFile::fTranslateBuildingBlocks(const bString& name, bString& text) const {
    // Building blocks have no text of their own in the document. For an unknown name `text` stays
    // as the caller passed it.
    if (const vdtStyle_Data* found =
            definition(aStyleSet(), vdtFSToken(vdtFSToken::eBuildingBlocks), name)) {
        text = found->Macro();
    }
    return text;
}

bool vdtFile::fGetFilePositionFromKey(const vdtFSToken& category, const bString& key,
                                      bInt& position) const {
    switch (category.aToken()) {
        case vdtFSToken::eNewFiles:
            // Page records are named by position, so the key "3" is position 3. Whether the table
            // has such a row is not checked here, unlike for frames, whose names have to be
            // searched.
            position = bInt(key);
            return true;
        case vdtFSToken::eAnchoredFrames: {
            const int row = ExternFiles().AnchoredFrames().fRowOf(key);
            if (row < 0) {
                return false;
            }
            position = bInt(row);
            return true;
        }
        default:
            return false;
    }
}

void vdtFile::fSetAliases(vdtSelection_StyleSets& styleSets, const vdtRemovalFolders& folders) {
    if (styleSets.aRows() == 0) {
        return;
    }
    vdtStyleSet& first = styleSets.Data().fAt(0);
    if (styleSets.aRows() > 1) {
        fChangeStyleSet(first, folders);
        return;
    }
    // With a single style set the document is only bound to it and its macros are aligned. Output
    // files, the sync flags and the set's record of changes stay as they are.
    styleSet_ = &first;
    fInitMacros();
}

void vdtFile::fChangeStyleSet(vdtStyleSet& styleSet, const vdtRemovalFolders& folders) {
    styleSet_ = &styleSet;
    // Needs the new binding, because it reads the changes and the styles through aStyleSet(), and
    // has to run before the changes are reset below.
    fMarkFilesToGenerateAndSyncMacros(folders);
    needsSync_ = true;
    needsConvertScan_ = true;
    styleSet.aChanges().fReset();
    // Covers what the record of changes cannot show: macros that differ only because the document
    // was bound to another set before.
    fInitMacros();
}

void vdtFile::fInitMacros() {
    vdtMacros_Entry& macros = Macros().User();
    const vdtStyleSet_Entry& set = aStyleSet().User();
    // A table whose own build failed (a class the program cannot make) has no rows to keep in
    // line; binding a document read from a damaged stream must not reach into it.
    if (!macros.aIsBuilt() || !set.aIsBuilt()) {
        return;
    }
    // The row number does not advance after a deletion, because the next row has moved into its
    // place. An override goes too when the set no longer defines its macro.
    for (int row = 0; row < macros.aRows();) {
        if (set.Hash().fContains(macros.fNameAt(row))) {
            ++row;
        } else {
            macros.fDeleteData(row);
        }
    }
    for (int row = 0; row < set.aRows(); ++row) {
        const bString& name = set.fNameAt(row);
        const vdtStyle_Data* style = set.fStyleAt(row);
        // Only missing macros are added. One the document already has keeps its text, be it an
        // override or an inherited copy.
        if (style != nullptr && !macros.Hash().fContains(name)) {
            insertMacro(macros, name, style->Macro());
        }
    }
}

void vdtFile::fMarkFilesToGenerateAndSyncMacros(const vdtRemovalFolders& folders) {
    const vdtStyleSetChangeHash& changes = aStyleSet().aChanges();
    const vdtExternFiles_Entry& frames = ExternFiles().AnchoredFrames();
    // Only a changed frame style removes a frame's output, and only while the document is on
    // disk: its status is read when there is something to remove, and once (an assignment keeps
    // the known status, the query reads it afresh).
    bFile source;
    const bool mayRemove = frames.aRows() > 0 && changes.aAnchoredFrames().entries() > 0;
    if (mayRemove && (source = FileInfo()).QueryStat()) {
        for (int row = 0; row < frames.aRows(); ++row) {
            const vdtExternFile_Data* record = frames.fRecordAt(row);
            bString style;
            // Asks for the style in effect, so a frame that has no assigned style also loses its
            // output when its default style changed.
            fTranslateFiles(anchoredFramesToken, bInt(row), style);
            if (record != nullptr && changes.aAnchoredFrames().fContains(style)) {
                record->fRemoveOutputFile(folders);
            }
        }
    }
    vdtMacros_Entry& macros = Macros().User();
    const vdtStyleSet_Entry& set = aStyleSet().User();
    if (!macros.aIsBuilt() || !set.aIsBuilt()) {
        return;
    }
    // The function given to apply() cannot capture anything, so both tables reach it through its
    // one data pointer.
    std::pair<vdtMacros_Entry*, const vdtStyleSet_Entry*> work(&macros, &set);
    changes.aUserMacros().apply(
        [](RWCollectable* member, void* data) {
            const auto* name = dynamic_cast<const bString*>(member);
            auto* work = static_cast<std::pair<vdtMacros_Entry*, const vdtStyleSet_Entry*>*>(data);
            vdtMacros_Entry& doc = *work->first;
            const vdtStyleSet_Entry& styles = *work->second;
            if (name == nullptr) {
                return;
            }
            const vdtStyle_Data* style =
                styles.Hash().fLookup(*name) ? &styles.Hash().fValue() : nullptr;
            // Also makes the document's pair current, which the value read and written below
            // depends on.
            const bool inDocument = doc.Hash().fLookup(*name);
            if (style != nullptr && inDocument) {
                // Only an inherited copy follows the style set: "Old" with the marker becomes
                // "New" with the marker, while an override "Mine" stays.
                if (doc.Hash().fValue().fLastCharIsEqual('\0')) {
                    doc.Hash().fValue() = style->Macro() + bString("\0", 1);
                }
            } else if (style != nullptr) {
                insertMacro(doc, *name, style->Macro());
            } else if (inDocument) {
                // A macro that the set has dropped leaves the document as well, even if it was
                // overridden.
                doc.fDeleteData(doc.fRowOf(*name));
            }
        },
        &work);
}

void vdtFile::fGetUserMacroDisplayValues(bSlistbString& names, bSlistbString& values,
                                         bSlistbInt& overridden) const {
    // The three lists are emptied and then filled together, one entry per row, so entries at the
    // same place belong to the same macro.
    names.fClearAndDestroy();
    values.fClearAndDestroy();
    overridden.fClearAndDestroy();
    const vdtMacros_Entry& macros = Macros().User();
    for (int row = 0; row < macros.aRows(); ++row) {
        const bString& name = macros.fNameAt(row);
        bString value = macros.Hash().fLookup(name) ? macros.Hash().fValue() : bString();
        const bool isOverride = !value.fLastCharIsEqual('\0');
        if (!isOverride) {
            // Takes the marker off for display: 6 stored bytes of "Draft" become 5. The override
            // test has to come first, since it needs that byte.
            value = bString(value.view().substr(0, value.length() - 1));
        }
        // Works on a copy, so the stored macro keeps its own line ends.
        vdtEol::DisplayConvert(value);
        names.fInsert(name);
        values.fInsert(value);
        overridden.fInsert(bInt(isOverride ? 1 : 0));
    }
}
