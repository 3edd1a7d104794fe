// Feeds arbitrary bytes to the object-stream reader with the model's classes registered: every
// build, upgrade and warning of a stored model object must report or fail, never crash, leak or
// reach an object the build deleted. A table, a list or an item read from the bytes is then
// worked on: no operation may read past the end of what a damaged stored object held.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ModelFuzzSetup.h"
#include "ObjectStreamFuzz.h"
#include "charmaps/vdtCharMapSet.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "containers/vdtSelection_Files.h"
#include "containers/vdtSelection_StyleSets.h"
#include "document/vdtConditions.h"
#include "document/vdtExternFile_Data.h"
#include "document/vdtFile.h"
#include "document/vdtMacros.h"
#include "document/vdtScan.h"
#include "mappings/vdtMappings.h"
#include "naming/vdtImageMap.h"
#include "naming/vdtSplitFilesInfo.h"
#include "project/vdtFileSet.h"
#include "styles/vdtGraphicOptions.h"
#include "styles/vdtMacroTextCheck.h"
#include "styles/vdtStyleLevelInfo.h"
#include "styles/vdtStyleSet.h"

namespace {

// Deletes the first row, inserts a name, rebuilds the strings, and deletes every row again.
template <class Table, class Value>
void workTable(Table& table) {
    table.fUpdateDisplay();
    table.fDeleteData(0);
    // The index is read after the first deletion, so it is whatever the table holds once row 0 is
    // gone; one that came from the stored bytes may name no row.
    table.fDeleteData(table.aIndex());
    auto* name = new bString("fuzz");
    auto* value = new Value();
    // A result of 0 leaves both objects with the caller, so they are freed here. After any other
    // result the table has them and they must not be touched.
    if (table.fInsertData(name, value) == 0) {
        delete name;
        delete value;
    }
    // The count is taken once, before the first deletion, so the loop ends even if a deletion is
    // refused. With 3 rows it asks for row 0 three times.
    for (int row = table.aRows(); row > 0; --row) {
        table.fDeleteData(0);
    }
}

// The merge from the other side comes before the moves between the groups, so those also meet
// names that the merge brought in. Show is emptied last.
void workConditions(vdtConditions& conditions, const vdtConditions& read) {
    bSlistbString names;
    bSlistbInt shown;
    bSlistbInt values;
    conditions.fGetConditions(names, shown, values);
    conditions.fAddAndOrReplaceEntries(true, true, read);
    bInt row;
    for (const vdtConditions_Entry* group : {&conditions.Show(), &conditions.Hide()}) {
        // The first name needs a row, so an empty group is passed over. For Hide the count is read
        // after the pass over Show, whose calls may have changed both groups.
        if (group->aRows() > 0) {
            // A copy of the name, because the calls below may delete the row it came from while
            // they still use the text.
            const bString first(group->fNameAt(0));
            conditions.fSetConditionToShow(first, row);
            conditions.fSetConditionToHide(first, row);
            conditions.fDeleteCondition(first);
        }
    }
    workTable<vdtConditions_Entry, bInt>(conditions.Show());
}

void workMacros(vdtMacros& macros, const vdtMacros& read) {
    macros.fAddAndOrReplaceEntries(true, true, read);
    vdtMacros_Entry& user = macros.User();
    // Each row's name goes back in as a lookup key, so a table whose rows and entries disagree is
    // put to the test. The results are dropped.
    for (int row = 0; row < user.aRows(); ++row) {
        bString text;
        bool isOverride = false;
        user.fLookupMacro(user.fNameAt(row), text, isOverride);
    }
    workTable<vdtMacros_Entry, bString>(user);
}

// Reads without changing anything: touching the members of an item is enough to show one that was
// left unbuilt or points to freed memory.
void workItems(const vdtList_NameTypeList& items) {
    for (unsigned i = 0; i < items.fEntries(); ++i) {
        const vdtNameTypeList& item = items.fAt(static_cast<int>(i));
        (void)item.Name().length();
        (void)item.ImportedFacets().fEntries();
        (void)item.ImportedFiles().fEntries();
        (void)item.HasCallOuts().aValue();
    }
}

// The category comes from the caller: the token of the table that held the style, or
// eAnchoredFrames for a style that was the root of the stream.
void workStyle(vdtStyle_Data& style, vdtFSToken::Tokens category) {
    vdtFSToken failed;
    unsigned position = 0;
    bString message;
    vdtStyle_Data::fValidateData(vdtFSToken(category), style, failed, position, message);
    vdtStyleProps& props = style.Props();
    bString value;
    // Only a style that has this property goes on. Its text comes from the stream, so the length
    // and colour setters are both given arbitrary input.
    if (props.fGetProp("raz:extension", value)) {
        props.fSetCSSLengthOrPercentage("p", value, message);
        props.fSetCSSColor("c", value, message);
    }
    // The upgrade runs last, so it also meets the properties that were set just above.
    style.fUpgradeStored(vdtFSToken(category));
}

void workStyleSet(vdtStyleSet& set, const vdtStyleSet& read) {
    for (int row = 0; row < static_cast<int>(set.Selection().Data().fEntries()); ++row) {
        vdtFSToken::Tokens token{};
        vdtStyleSet_Entry* table = set.fSelect(row);
        // The work below needs both a table and its token, so a row that lacks either is passed
        // over instead of ending the loop.
        if (table == nullptr || !set.Selection().fTokenAt(row, token)) {
            continue;
        }
        for (int style = 0; style < table->aRows(); ++style) {
            if (vdtStyle_Data* data = table->fStyleAt(style)) {
                workStyle(*data, token);
            }
            // Asked for a row without a style too, since the question takes only the category and
            // the row number.
            table->fDeletable(vdtFSToken(token), style);
        }
        bSlistbString names;
        vdtSlistvdtStyle_Data styles;
        set.fGetDisplay(vdtFSToken(token), names, styles);
    }
    vdtStyleLevelInfo levels;
    levels.fSetLevelFamilyParents(set);
    // The merge follows the work on the tables, so it meets styles that have already been
    // validated, changed and upgraded.
    set.fAddAndOrReplaceEntries(true, true, -1, read);
    auto* name = new bString("fuzz");
    auto* style = new vdtStyle_Data;
    // The style is constructed before the insertion, so the table is never handed one whose
    // members are not built.
    style->fConstruct();
    if (set.Paragraphs().fInsertData(vdtFSToken(vdtFSToken::eParagraphs), name, style) == 0) {
        delete name;
        delete style;
    }
}

void workStyleSets(vdtSelection_StyleSets& list, const vdtSelection_StyleSets& read) {
    list.fUpdateDisplay();
    // Rows are paired by position up to the end of the shorter list: with 3 rows here and 2 in the
    // other list, rows 0 and 1 are worked on. Both counts are read again on each pass.
    for (int row = 0; row < list.aRows() && row < read.aRows(); ++row) {
        workStyleSet(list.Data().fAt(row), read.Data().fAt(row));
    }
    if (list.aRows() > 0) {
        // The address is taken before the call because a result of 0 leaves the set outside the
        // list, and this pointer is then the only way left to free it.
        vdtStyleSet* first = &list.Data().fAt(0);
        if (list.fReinsert(0) == 0) {
            delete first;
        }
    }
    // The index is read only now, since the reinsertion may have moved it.
    list.fDeleteData(list.aIndex());
}

void workCharMapTable(vdtCharMapSet_Entry& table) {
    table.fUpdateDisplay();
    table.fDeleteData(table.aIndex());
    auto* key = new bString("fuzz");
    auto* text = new bString("x");
    auto* pass = new bString("p");
    // The three strings go in together or not at all: on 0 they are all still the caller's and are
    // freed here.
    if (table.fInsertDataUnsorted(key, text, pass) == 0) {
        delete key;
        delete text;
        delete pass;
    }
    // Runs after the insertion, so the size is worked out over a table that includes the new row
    // if it was taken.
    table.fSyncMaxCharSize();
    // The count is read again on each pass, so this loop relies on every deletion of row 0
    // lowering it, unlike the counted loop in workTable.
    while (table.aRows() > 0) {
        table.fDeleteData(0);
    }
}

void workCharMapSet(vdtCharMapSet& set, const vdtCharMapSet& read) {
    // The merge has to come first: the loop below empties the tables it selects, and merged
    // entries would otherwise never be worked on.
    set.fAddReplaceEntries(read);
    for (int row = 0; row < static_cast<int>(set.Selection().Data().fEntries()); ++row) {
        if (vdtCharMapSet_Entry* table = set.fSelect(row)) {
            workCharMapTable(*table);
        }
    }
}

void workCharMapSets(vdtSelection_CharMapSets& list, const vdtSelection_CharMapSets& read) {
    list.fUpdateDisplay();
    for (int row = 0; row < list.aRows() && row < read.aRows(); ++row) {
        list.index(list.Data().fAt(row).Name());
        workCharMapSet(list.Data().fAt(row), read.Data().fAt(row));
    }
    list.fReinsertAtTop(bInt(list.aIndex()));
    list.fDeleteNonStandardCharsets();
    // The index is asked for again, as the move to the top and the removal of character sets may
    // both have changed it.
    list.fDeleteData(list.aIndex());
}

void workMappings(vdtMappings& mappings, const vdtMappings& read) {
    mappings.fAddAndOrReplaceEntries(true, true, read);
    // An empty scan, which stands for a document where no name was found. Against it
    // fUpdateDisplay and fRemoveExtras treat the rows of a table as names that the document does
    // not use.
    const vdtScan_Styles_Set scanned;
    for (int row = 0; row < static_cast<int>(mappings.Selection().Data().fEntries()); ++row) {
        if (vdtMappings_Entry* table = mappings.fSelect(row)) {
            int count = 0;
            table->fCountUnmapped(count);
            table->fUpdateDisplay(scanned);
            table->fRemoveUnmapped();
            table->fRemoveExtras(scanned);
        }
    }
    // Whatever rows the two removals left are deleted here one by one, in all the categories.
    mappings.fClearContents();
}

void workSplitFilesInfo(vdtSplitFilesInfo& registry) {
    // Registers a pair of names first, so that the attribute calls and the search for unique names
    // below do not run on an untouched registry alone.
    registry.fRegToDOSAndDOSToRegInsert("fuzz", "Fuzz Name");
    const bFile file(bPathType::eNative, "/fuzz/Fuzz Name.html", "");
    registry.fSetVolatileAttribute(file, false, "k", "v");
    bString value;
    bool own = false;
    registry.fGetAttribute(file, false, "title", value, own);
    bString* key = nullptr;
    bHashbStringbString* table = nullptr;
    // After a removal that succeeds, the key and the table belong to this function. They are
    // offered back at once, and freed only if the registry does not take them; if the removal
    // fails, the insertion is not tried and nothing is freed.
    if (registry.fAttributesRemove("fuzz", key, table) &&
        !registry.fAttributesInsertReference(key, table)) {
        delete key;
        delete table;
    }
    bString reg;
    bString dos;
    // Asks for the names registered at the top, so the search starts from names that are already
    // in use.
    registry.fFindUniqueBasenames("Fuzz Name", "fuzz", "", reg, dos);
}

// What the operations read a document against and never change: built once for the process.
template <class Object>
const Object& builtOnce() {
    // Each type gets one object, made at the first call and never deleted. References to it stay
    // valid until the process ends, and the static pointer keeps it reachable, so a leak check
    // does not report it.
    static const Object* const made = [] {
        auto* object = new Object;
        object->fConstruct();
        return object;
    }();
    return *made;
}

void workDocument(vdtFile& document) {
    const vdtSelection_CharMapSets& sets = builtOnce<vdtSelection_CharMapSets>();
    bString style;
    for (const int category : {12, 13, 14, 16, 17, 18}) {
        const vdtFSToken token(static_cast<vdtFSToken::Tokens>(category));
        document.fTranslateStyles(token, "fuzz", style);
        // The positions run from -1 to 2: one before the first file, then some that a short table
        // may not have.
        for (int position = -1; position < 3; ++position) {
            document.fTranslateFiles(token, bInt(position), style);
        }
        bInt position;
        document.fGetFilePositionFromKey(token, "1", position);
    }
    document.fTranslateFonts(sets, "fuzz", style);
    document.fTranslateUser("fuzz", style);
    // Changes the document's own mappings: a mapped style the document lacks is emptied and marks
    // the document for sync, and a font mapping survives only if its set is in the default list.
    document.Mappings().fValidate(document, sets);
    document.fInitMacros();
    // No folder is given: nothing may be removed.
    document.fMarkFilesToGenerateAndSyncMacros(vdtRemovalFolders());
    bSlistbString names;
    bSlistbString values;
    bSlistbInt overridden;
    document.fGetUserMacroDisplayValues(names, values, overridden);
    // A registry for this document alone. Everything is added and then removed again, so the
    // removal meets exactly the entries that the same records produced.
    vdtSplitFilesInfo registry;
    registry.fConstruct();
    document.ExternFiles().fAddAllToSplitFilesHashes(registry);
    document.ExternFiles().fRemoveAllFromSplitFilesHashes(registry);
    for (const int category : {16, 18}) {
        const vdtFSToken token(static_cast<vdtFSToken::Tokens>(category));
        document.ExternFiles().fEntry(token)->fUpdateDisplay(token, document);
    }
}

void workDocuments(vdtSelection_Files& list) {
    list.fUpdateDisplay();
    for (int row = 0; row < list.aRows(); ++row) {
        workDocument(list.Data().fAtIndex(row));
    }
    vdtFile* found = nullptr;
    bInt row;
    list.Data().fLookup(list.Data().fLast().FileInfo(), found, row);
    list.fDeleteData(list.aIndex());
    // Row 1 is asked for whatever the deletion before it left, so in a short list it may be past
    // the end.
    list.fDeleteData(1);
}

// The project's operations over what was read: the tables of every category, imports from
// `source` (another project as read, or a copy of this one), the settings, and the document list.
// The folders go first, so that no removal can reach a file whatever the bytes named; nothing
// moves or copies files.
void workProjectOperations(vdtFileSet& project, const vdtFileSet& source) {
    vdtFileSet_Options& options = project.Options();
    for (bFile* folder : {&options.OutputDir(), &options.GraphicsDir(), &options.TempDir()}) {
        *folder = bFile();
    }
    bSlistbString names;
    bSlistbString styles;
    bSlistbInt isDefault;
    bool changed = false;
    for (const int category : {12, 13, 14, 15, 16, 17, 18}) {
        const vdtFSToken token(static_cast<vdtFSToken::Tokens>(category));
        project.fGetAllFilesOfType(token, names, styles, isDefault);
        // The lists go back just as the project gave them, so the reconcile is tried with the
        // project's own state.
        project.fReconcileAllFilesOfType(token, names, styles, changed);
        bInt row;
        bInt position;
        // Position 1 is asked for in every category, also where the project has no such file.
        project.fConvertProjectPosToDocPos(token, bInt(1), row, position);
        bString styleName;
        const vdtStyle_Data* style = nullptr;
        project.fGetDefaultFileStyleOfType(token, bInt(0), styleName, style);
        for (int at = 0; at < project.Files().aRows(); ++at) {
            project.fGetMappingsOfType(bInt(at), token, names, styles, isDefault);
            project.fReconcileMappingsOfType(bInt(at), token, names, styles, changed);
            project.fGetDefaultStyleNameOfType(bInt(at), token, "fuzz", styleName);
            project.fGetDefaultFileStyleOfType(bInt(at), token, bInt(0), styleName, style);
        }
    }
    bInt number;
    project.fGetNewFileNumber(bInt(1), bInt(0), number);
    project.fGetTotalNewFiles(number);
    vdtExternFile_Data* record = nullptr;
    project.fGetAnchoredFrameDataFromObjectID(bInt(1), bInt(1), record);
    bool missing = false;
    bString context;
    bString text;
    bFile target;
    // workProject deleted all links before this point, so the lookup is for a tag that was once
    // inserted and is now gone.
    project.fLinkInfoLookup(false, project.FileInfo(), "tag", missing, context, target, text);

    project.fImportMappings(source, true);
    project.fImportConditions(source, true);
    project.fImportXRefFormats(source, true);
    project.fImportCharMapSets(source, false);
    project.fUpdateCharMapSets(source.CharMapSets());
    project.fSetDefaultCharset(bString("fuzz"));
    project.fSetDefaultCharset(bInt(1));
    // Passes the opposite of the stored setting, so the call has a change to make: a stored 0 asks
    // for true, any other value for false.
    project.fSetUsesElementsForParagraphs(options.UsesElementsForParagraphs().aValue() == 0);
    project.fSetUserMacro("fuzz", "text");
    project.fChangeFileNamingConvention(true);
    project.fAddNormalDocumentToEnd(bFile(bPathType::eNative, "/fuzz/new.fm", ""));
    project.fAddNormalDocument(bInt(0), bFile(bPathType::eNative, "/fuzz/refused.fm", ""));
    project.fReplaceDocument(bInt(1), bFile(bPathType::eNative, "/fuzz/other.fm", ""));
    bFile removed;
    project.fRemoveDocument(bInt(1), removed);
    // The order names only the last document, or nothing when there are fewer than two. In a
    // project of 3 documents the rearrangement is given 1 name and has to deal with the 2 it does
    // not mention.
    bSlistbFile order;
    if (project.Files().aRows() > 1) {
        order.fInsert(project.Files().Data().fLast().FileInfo());
    }
    project.fRearrangeDocuments(order);
}

// The marks and binding over every document and the link targets, then the operations, with
// imports from `source` when it is another project, else from a copy of this one as the marks
// left it. Nothing read can record style changes, so nothing is removed from disk here.
void workProject(vdtFileSet& project, const vdtFileSet* source) {
    project.fMarkAllNeedSync();
    project.fMarkAllNeedConvertScan();
    project.fMarkAllFilesToGenerateAndSyncMacros();
    project.fSetAliases();
    // The same tag goes in for the project's own file and for each document from row 1 on, so the
    // table can hold several files under one tag when it is emptied below.
    project.fLinkInfoInsert(project.FileInfo(), "tag", "1", bInt(0));
    for (int row = 1; row < project.Files().aRows(); ++row) {
        project.fLinkInfoInsert(project.Files().Data().fAt(row).FileInfo(), "tag", "2", bInt(1));
    }
    project.fLinkInfoDeleteAll();
    // Importing a project from itself would have its tables read while they change, so a missing
    // source, or one that is the project itself, is replaced by a copy.
    if (source != nullptr && source != &project) {
        workProjectOperations(project, *source);
    } else {
        const vdtFileSet copy(project);
        workProjectOperations(project, copy);
    }
}

// `read` is what the stream gave, of which `object` is a copy: every merge and import takes it
// (or its row that matches the row worked on) as the other side, so that no further copy is
// made; the copy of `object` itself has built every member again already.
void work(RWCollectable& object, const RWCollectable& read) {
    // The first cast that succeeds decides, so a class derived from another one named here must be
    // tested before its base. An object of no class in this chain is copied but not worked on.
    if (auto* group = dynamic_cast<vdtConditions_Entry*>(&object)) {
        workTable<vdtConditions_Entry, bInt>(*group);
    } else if (auto* table = dynamic_cast<vdtMacros_Entry*>(&object)) {
        workTable<vdtMacros_Entry, bString>(*table);
    } else if (auto* charTable = dynamic_cast<vdtCharMapSet_Entry*>(&object)) {
        workCharMapTable(*charTable);
    } else if (auto* mappingTable = dynamic_cast<vdtMappings_Entry*>(&object)) {
        mappingTable->fUpdateDisplay();
        mappingTable->fRemoveUnmapped();
    } else if (auto* charMapSet = dynamic_cast<vdtCharMapSet*>(&object)) {
        // A cast to a reference throws when the class differs. This one and the others like it
        // rely on copy() having given an object of the same class as the one read.
        workCharMapSet(*charMapSet, dynamic_cast<const vdtCharMapSet&>(read));
    } else if (auto* charMapSets = dynamic_cast<vdtSelection_CharMapSets*>(&object)) {
        workCharMapSets(*charMapSets, dynamic_cast<const vdtSelection_CharMapSets&>(read));
    } else if (auto* mappings = dynamic_cast<vdtMappings*>(&object)) {
        workMappings(*mappings, dynamic_cast<const vdtMappings&>(read));
    } else if (auto* map = dynamic_cast<vdtImageMap*>(&object)) {
        bString html;
        // The HTML is written from one more copy of the map, which is gone at the end of the
        // statement.
        vdtImageMap(*map).fWriteAsHTML("\n", html);
    } else if (auto* hotspot = dynamic_cast<vdtImageMapHotspot*>(&object)) {
        bString html;
        hotspot->fWriteAsHTML(html);
    } else if (auto* project = dynamic_cast<vdtFileSet*>(&object)) {
        workProject(*project, dynamic_cast<const vdtFileSet*>(&read));
    } else if (auto* projects = dynamic_cast<vdtSlistvdtFileSet*>(&object)) {
        for (std::size_t at = 0; at < projects->entries(); ++at) {
            const auto* sources = dynamic_cast<const vdtSlistvdtFileSet*>(&read);
            // Projects are paired by position. With 3 projects and 2 sources the one at 2 gets
            // null, and workProject then imports from a copy of the project itself.
            const vdtFileSet* source = sources != nullptr && at < sources->entries()
                                           ? static_cast<const vdtFileSet*>(sources->at(at))
                                           : nullptr;
            workProject(*static_cast<vdtFileSet*>(projects->at(at)), source);
        }
    } else if (auto* document = dynamic_cast<vdtFile*>(&object)) {
        workDocument(*document);
    } else if (auto* documents = dynamic_cast<vdtSelection_Files*>(&object)) {
        workDocuments(*documents);
    } else if (auto* files = dynamic_cast<vdtExternFiles*>(&object)) {
        // Tables read on their own have no document beside them, so the display is updated against
        // a newly constructed one that is shared by all inputs.
        const vdtFile& document = builtOnce<vdtFile>();
        for (int row = 0; row < static_cast<int>(files->Selection().Data().fEntries()); ++row) {
            if (vdtExternFiles_Entry* table = files->fSelect(row)) {
                table->fUpdateDisplay(vdtFSToken(vdtFSToken::eNewFiles), document);
                table->fDeleteData(0);
            }
        }
    } else if (auto* record = dynamic_cast<vdtExternFile_Data*>(&object)) {
        record->fNeedsReplacement(vdtNameTypeList());
        vdtSplitFilesInfo registry;
        registry.fConstruct();
        // Adding twice and removing twice makes the registry meet a record it already has, and
        // then one that is already gone.
        registry.fAdd(*record);
        registry.fAdd(*record);
        registry.fRemove(*record);
        registry.fRemove(*record);
    } else if (auto* registry = dynamic_cast<vdtSplitFilesInfo*>(&object)) {
        workSplitFilesInfo(*registry);
    } else if (auto* conditions = dynamic_cast<vdtConditions*>(&object)) {
        workConditions(*conditions, dynamic_cast<const vdtConditions&>(read));
    } else if (auto* macros = dynamic_cast<vdtMacros*>(&object)) {
        workMacros(*macros, dynamic_cast<const vdtMacros&>(read));
    } else if (auto* list = dynamic_cast<vdtSelection_FSToken*>(&object)) {
        vdtFSToken::Tokens token{};
        // The index was read from the stream and may name no row; the token then keeps its initial
        // value and is not used.
        list->fTokenAt(list->aIndex(), token);
        list->fDeleteData(list->aIndex());
    } else if (auto* scan = dynamic_cast<vdtScan*>(&object)) {
        for (const int kind : {16, 17, 18}) {
            if (const auto* items =
                    scan->Files().fEntry(vdtFSToken(static_cast<vdtFSToken::Tokens>(kind)))) {
                workItems(*items);
            }
        }
        // The reset comes last, because the item lists read above belong to the scan.
        scan->fReset();
    } else if (auto* items = dynamic_cast<vdtList_NameTypeList*>(&object)) {
        workItems(*items);
    } else if (auto* list = dynamic_cast<vdtSelection_StyleSets*>(&object)) {
        workStyleSets(*list, dynamic_cast<const vdtSelection_StyleSets&>(read));
    } else if (auto* set = dynamic_cast<vdtStyleSet*>(&object)) {
        workStyleSet(*set, dynamic_cast<const vdtStyleSet&>(read));
    } else if (auto* table = dynamic_cast<vdtStyleSet_Entry*>(&object)) {
        table->fUpdateDisplay();
        table->fDeleteData(0);
    } else if (auto* style = dynamic_cast<vdtStyle_Data*>(&object)) {
        // A style does not say which category it came from, so a style on its own is worked on
        // under one fixed token.
        workStyle(*style, vdtFSToken::eAnchoredFrames);
    } else if (auto* options = dynamic_cast<vdtGraphicOptions*>(&object)) {
        vdtStyleProps props;
        props.fConstruct();
        bString macro;
        options->fGenerate60MacroAndProps(false, macro, props);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader can build only classes that are registered, so this comes before any byte is
    // read. After the first call it has nothing left to do.
    modelfuzz::setUp();
    // A copy builds every member of every model object again; the copy is worked on, and the
    // object as read stays beside it as the other side of the merges and imports.
    fuzzObjectStream(data, size, [](const RWCollectable& root) {
        // The copy is owned here and freed when the callback ends, with whatever the work left in
        // it. The object as read is const and is not freed here.
        std::unique_ptr<RWCollectable> twin(root.copy());
        work(*twin, root);
    });
    return 0;
}
