// vdtFileSet: the project, the root of a project or template file. It holds the project window's
// place, the items of the project tree, the character-map sets (the first is the project
// default), the style sets (the project uses set 0), the documents (row 0 being the defaults
// document a new document is copied from), the options, the registry of output names, the files
// the user added, the identification texts and the defaults of a first and of a last document.
//
// In memory a project also has its name (its file's base name without extension), a run-time
// dictionary of the engine's records, the folder of the last document added, a modified flag,
// the five variable tables of the template macro processor and the link targets its documents
// registered. Every project whose members were built is in the loaded-project list until it is
// destroyed.
//
// A document never holds a pointer to its project: the project hands each document operation
// that may remove files the folders a removal may reach (fRemovalFolders).
#pragma once

#include <vector>

#include "bTypedContainers.h"
#include "containers/vdtSelection_CharMapSets.h"
#include "containers/vdtSelection_FSToken.h"
#include "containers/vdtSelection_Files.h"
#include "containers/vdtSelection_StyleSets.h"
#include "document/vdtFile.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "files/bSlistbFile.h"
#include "naming/vdtSplitFilesInfo.h"
#include "naming/vdtTagInfo.h"
#include "naming/vdtpRemoveInFolders.h"
#include "project/vdtFileSet_Options.h"
#include "project/vdtGeometry.h"

class vdtFileSet;
class vdtStyleSet;
class vdtStyle_Data;

// A list of projects. As a stored container it owns what it holds (a list read from a stream
// owns the projects it read); the loaded-project list only ever appends and removes references
// and is never cleared or destroyed, so it destroys no project.
using vdtSlistvdtFileSet = bTypedSlist<vdtFileSet, vdtClassId::vdtSlistvdtFileSet>;

// A document file to the projects that hold it. As a stored container it owns its keys and its
// lists; a register of loaded projects adds projects to the lists by reference and deletes an
// entry only once its list is empty, so no project is destroyed through it.
using vdtHashbFilevdtSlvdtFileSet =
    bTypedHash<bFile, vdtSlistvdtFileSet, vdtClassId::vdtHashbFilevdtSlvdtFileSet>;

class vdtFileSet : public vdtpObject {
    VDT_DECLARE_DICTIONARY(vdtFileSet, vdtpObject)

  public:
    // An empty project, in no list until its members are built.
    vdtFileSet();
    // Forgets the documents' link targets, leaves the loaded-project list, then destroys the
    // tables and the dictionary.
    ~vdtFileSet() override;

    VDT_MEMBER_ACCESSOR(bFile, FileInfo, fileInfo_)
    VDT_MEMBER_ACCESSOR(vdtGeometry, Geometry, geometry_)
    VDT_MEMBER_ACCESSOR(vdtSelection_FSToken, Selection, selection_)
    VDT_MEMBER_ACCESSOR(vdtSelection_CharMapSets, CharMapSets, charMapSets_)
    VDT_MEMBER_ACCESSOR(vdtSelection_StyleSets, StyleSets, styleSets_)
    VDT_MEMBER_ACCESSOR(vdtSelection_Files, Files, files_)
    VDT_MEMBER_ACCESSOR(vdtFileSet_Options, Options, options_)
    VDT_MEMBER_ACCESSOR(vdtSplitFilesInfo, SplitFilesInfo, splitFilesInfo_)
    // Added file (relative to the project folder) to its text.
    VDT_MEMBER_ACCESSOR(bHashbFilebString, AddedFiles, addedFiles_)
    VDT_MEMBER_ACCESSOR(bString, CreatorID, creatorID_)
    VDT_MEMBER_ACCESSOR(bString, InHouseTemplateID, inHouseTemplateID_)
    VDT_MEMBER_ACCESSOR(bString, TemplateID, templateID_)
    VDT_MEMBER_ACCESSOR(vdtFile, DefaultsFirstFile, defaultsFirstFile_)
    VDT_MEMBER_ACCESSOR(vdtFile, DefaultsLastFile, defaultsLastFile_)

    // The transient state.
    bString& aName() { return name_; }
    const bString& aName() const { return name_; }
    // The engine's records of the project, owned.
    bHash& aRunTime() { return runTime_; }
    bFile& aLastDocumentFolder() { return lastDocumentFolder_; }
    const bFile& aLastDocumentFolder() const { return lastDocumentFolder_; }
    bool aModified() const { return modified_; }
    void fSetModified(bool modified) { modified_ = modified; }
    // The template macro processor's variables: counters, globals, property dictionaries,
    // lists and keyed lists.
    bHashbStringbInt& aCounters() { return counters_; }
    bHashbStringbString& aGlobals() { return globals_; }
    bHashbStringbHbSbS& aDictionaries() { return dictionaries_; }
    bHashbStringbSlbString& aLists() { return lists_; }
    bHashbSbHbSbSlbHbSbS& aKeyedLists() { return keyedLists_; }
    const vdtHashbFilevdtHbSvdtTagInfo& aLinkInfo() const { return linkInfo_; }

    // Every member with its defaults; the project is then modified.
    ConstructMessage fConstruct() override;
    // A project read completely binds every document to its style set.
    ConstructMessage fConstructFromStream() override;
    // A copy takes the modified flag and the last document folder, starts with an empty run-time
    // dictionary and binds its own documents to its own style sets.
    void fCopyCleanUp(const vdtFileSet& other);

    // The folders a removal of a file this project names may reach: its output, graphics and
    // temporary folders, with the output folder as the base of generated images' paths.
    vdtRemovalFolders fRemovalFolders() const;
    // The same with `temp`, the temporary folder as fTempFolder has just resolved it, for a
    // caller that holds it already: resolving it again would read its status again.
    vdtRemovalFolders fRemovalFolders(const bFile& temp) const;
    // The output, graphics and support folders as absolute folders.
    bFile fOutputFolder() const { return fFolder(Options().OutputDir()); }
    bFile fGraphicsFolder() const { return fFolder(Options().GraphicsDir()); }
    bFile fSupportFolder() const { return fFolder(Options().SupportDir()); }
    // The temporary folder (option TempDir) as an absolute folder; none before the options are
    // built.
    bFile fTempFolder() const {
        return options_ == nullptr ? bFile() : fFolder(Options().TempDir());
    }

    // Marks. Every document includes the defaults: DefaultsFirstFile, row 0, DefaultsLastFile,
    // then the documents.

    // Every document goes through the pre-conversion pass again; the variable tables are
    // emptied.
    void fMarkAllNeedConvertScan();
    void fMarkAllNeedSync();
    // When style set 0 records changes: every document validates its mappings against it, then
    // removes the images and brings in line the macros that the changes name.
    void fMarkAllFilesToGenerateAndSyncMacros();
    // Every document binds itself to the project's style set.
    void fSetAliases();

    // Documents. A row is valid from 1 to the number of rows less one; row 0 holds the defaults
    // document. Every operation that changes the list marks every document for a conversion
    // scan and sets the modified flag; removals reach only the project's folders.

    // A copy of row 0, for the file, appended after the last row.
    void fAddNormalDocumentToEnd(const bFile& file);
    // A copy of DefaultsFirstFile, for the file, inserted at row 1.
    void fAddFirstDocument(const bFile& file);
    // A copy of DefaultsLastFile, for the file, appended.
    void fAddLastDocument(const bFile& file);
    // A copy of row 0, for the file, inserted at the row.
    void fAddNormalDocument(const bInt& row, const bFile& file);
    // Takes the document over and inserts it at the row (1 to the number of rows) for the
    // file (absolute), without a temporary MIF, its output names registered. A row outside
    // that range destroys the document and changes nothing.
    void fInsertNewDoc(const bFile& file, const bInt& row, vdtFile* document);
    // Removes a document with its generated files, temporary MIF, registered names and link
    // targets; `removed` is its file. False for an invalid row.
    bool fRemoveDocument(const bInt& row, bFile& removed);
    // The same for the first document of the file (absolute paths equal); false when none is.
    bool fRemoveDocument(const bFile& file);
    // The document keeps its settings and generated-file records and takes the file; its
    // temporary MIF and link targets go. False for an invalid row.
    bool fReplaceDocument(const bInt& row, const bFile& file);
    // Puts the documents in the order of the list, each listed file placing the first document
    // of that file not yet placed; documents left unplaced are removed as by fRemoveDocument.
    // A listed file that is no document is ignored.
    void fRearrangeDocuments(const bSlistbFile& order);

    // Folders and names. Each sets the modified flag.

    // ProjectDir becomes the folder; with KeepRelative set, the output, temporary, support and
    // graphics folders move along, kept at their relative places.
    void fChangeProjectDir(const bFile& dir);
    // The page files of every document are placed in the new output folder.
    void fChangeOutputDir(const bFile& dir);
    // The image files of every document are placed in the new graphics folder.
    void fChangeGraphicsDir(const bFile& dir);
    void fChangeSupportDir(const bFile& dir);
    // Every document's temporary MIF moves into the new folder under its base name: an existing
    // one is copied there and, once copied, removed when it lay in the old folder. Only the
    // recorded name changes when the old file is missing; a document that is its own MIF keeps
    // it.
    void fChangeTempDir(const bFile& dir);
    void fChangeKeepRelative(bool keep);
    // Removes the generated pages and images, then puts the short (or regular) names of every
    // record of every document, the defaults included, in force.
    void fChangeFileNamingConvention(bool use83);
    // Removes every document's generated pages, and the added files in the output folder.
    void fRemoveGeneratedNewFiles();
    // Removes every document's generated images, and the added files in the graphics folder.
    void fRemoveGeneratedAnchoredFrames();
    // Removes every document's temporary MIF.
    void fRemoveTempFiles();
    // Drops the entry that stands for the added file (absolute) from the table of added files,
    // leaving the disk alone; false when none does. Marks the project modified.
    bool fRemoveAddedFile(const bFile& file);
    // Each entry of the table of added files, in the table's order: its key, the file it
    // stands for (absolute; keys are stored relative to the project folder) and its folder text.
    struct AddedFile {
        bFile key;
        bFile file;
        bString folder;
    };
    std::vector<AddedFile> fAddedFiles() const;

    // Imports from another project; nothing happens when it is this one. With `replace`,
    // entries present here take the other project's values; the defaults documents also take
    // entries they lack, the documents never.

    // Style mappings: the defaults documents from their counterparts; a single document from
    // the other's row 0; several: the first from DefaultsFirstFile, the last from
    // DefaultsLastFile, the others from row 0.
    void fImportMappings(const vdtFileSet& other, bool replace);
    // Condition settings: the defaults documents from their counterparts, documents from row 0.
    void fImportConditions(const vdtFileSet& other, bool replace);
    // Cross-reference formats: DefaultsFirstFile from its counterpart, row 0 and the documents
    // from row 0; DefaultsLastFile keeps its own.
    void fImportXRefFormats(const vdtFileSet& other, bool replace);
    // Style set 0 merges the other's style set 0 for the categories of the mask; when that
    // changed anything, the documents are marked and, with `takeTemplateId`, the template
    // identification is taken over.
    void fImportStyles(const vdtFileSet& other, bool replace, int mode, bool takeTemplateId);
    // Each of the other's character-map sets merges into the first set of its name, or is
    // appended when there is none.
    void fImportCharMapSets(const vdtFileSet& other, bool replace);
    // Style set 0 becomes a copy of the set when the set records changes.
    void fUpdateStyleSet(const vdtStyleSet& set);
    // The character-map sets become a copy of the list.
    void fUpdateCharMapSets(const vdtSelection_CharMapSets& sets);

    // Generated files (category 16 or 18) and mappings (12, 13, 14, 15, 17) of a category, for
    // the tables the user edits. Positions in a document's table count from 0 in the table's
    // own order; project-wide numbers from 1.

    // The number of page files of the documents, or of one row (0 for a row outside the list).
    void fGetTotalNewFiles(bInt& total) const;
    void fGetTotalNewFilesInDoc(const bInt& row, bInt& count) const;
    // 1 + the page files of the documents before the row + the position; a row outside the
    // list counts every document.
    void fGetNewFileNumber(const bInt& row, const bInt& position, bInt& number) const;
    // The document row and the position (from 1) of a project-wide number (from 1) in the
    // category's tables; false when no document holds it.
    bool fConvertProjectPosToDocPos(const vdtFSToken& category, const bInt& projectPos, bInt& row,
                                    bInt& docPos) const;
    // The record at the position of a row's page (or image) table; false for a row or position
    // outside, or a row without a record.
    bool fGetNewFileData(const bInt& row, const bInt& position, vdtExternFile_Data*& data) const;
    bool fGetAnchoredFrameData(const bInt& row, const bInt& position,
                               vdtExternFile_Data*& data) const;
    // The image record of a frame by its object id.
    bool fGetAnchoredFrameDataFromObjectID(const bInt& row, const bInt& objectId,
                                           vdtExternFile_Data*& data) const;
    // For each record of the row's table: its output file (an image's relative to the graphics
    // folder), its style (the assigned one, isDefault 0, else the one the document gives it,
    // isDefault 1).
    void fGetFilesOfType(const bInt& row, const vdtFSToken& category, bSlistbString& files,
                         bSlistbString& styles, bSlistbInt& isDefault) const;
    // Applies edited lists of that form: a changed style is assigned and gives the files its
    // extension, a changed file name renames the record; either removes the old output file.
    // `changed` tells whether anything changed.
    void fReconcileFilesOfType(const bInt& row, const vdtFSToken& category,
                               const bSlistbString& files, const bSlistbString& styles,
                               bool& changed);
    // The same over every document in order, the lists running on from one to the next.
    void fGetAllFilesOfType(const vdtFSToken& category, bSlistbString& files, bSlistbString& styles,
                            bSlistbInt& isDefault) const;
    void fReconcileAllFilesOfType(const vdtFSToken& category, const bSlistbString& files,
                                  const bSlistbString& styles, bool& changed);
    // The default style of a generated file: the page style for 16, the graphic style for 18.
    void fGetDefaultFileStyleOfType(const bInt& row, const vdtFSToken& category,
                                    const bInt& position, bString& styleName,
                                    const vdtStyle_Data*& style) const;
    // The same for a project-wide position counted from 0; false when there is no such file.
    bool fGetDefaultFileStyleOfType(const vdtFSToken& category, const bInt& projectPos,
                                    bString& styleName, const vdtStyle_Data*& style) const;
    // For each source name of the row's mapping table, in its order: the mapped style (isDefault
    // 0), or for an unmapped name the style it translates to by default (isDefault 1).
    void fGetMappingsOfType(const bInt& row, const vdtFSToken& category, bSlistbString& names,
                            bSlistbString& styles, bSlistbInt& isDefault) const;
    // Applies edited mappings. On row 0 every row's table takes the styles of the names it
    // holds, and row 0 also takes the names it lacks; on another row only that row's table
    // changes, for names it holds. `changed` is set, never cleared; the modified flag is the
    // caller's.
    void fReconcileMappingsOfType(const bInt& row, const vdtFSToken& category,
                                  const bSlistbString& names, const bSlistbString& styles,
                                  bool& changed);
    // The style a source name of the category translates to by default (for fonts, the
    // character-map set).
    void fGetDefaultStyleNameOfType(const bInt& row, const vdtFSToken& category,
                                    const bString& name, bString& styleName) const;

    // Project settings whose change ripples through every document.

    // Makes the character-map set at the row the project default; false when the row holds
    // none.
    bool fSetDefaultCharset(const bInt& row);
    // The same for the first set of the name; true without change when it is first already.
    bool fSetDefaultCharset(const bString& name);
    // A changed value makes every document scan again and drops the mappings to nothing.
    void fSetUsesElementsForParagraphs(const bool& uses);
    // Sets the text of a user macro of style set 0, adding the macro when the set lacks it; the
    // documents are marked for a conversion scan and follow the set's change record. The
    // modified flag is the caller's.
    void fSetUserMacro(const bString& name, const bString& text);

    // Relocates a project read from `file` whose FileInfo still names where it was stored: a
    // moved project takes its new folder; documents found at their places relative to the new
    // file move there (see the body for which); page and image names follow the folders.
    void fLocateFiles(const bFile& file);

    // Link targets found in the documents.

    // Registers a target of a document file; a tag the file already has keeps its first record.
    void fLinkInfoInsert(const bFile& file, const bString& tag, const bString& text,
                         const bInt& number);
    // Forgets every target of the file.
    void fLinkInfoDelete(const bFile& file);
    // Forgets the targets of every document (rows 1 on).
    void fLinkInfoDeleteAll();
    // Resolves a link to a tag of a document file: in this project, else in the first loaded
    // project that has targets of the file. True with the output file of the target's page
    // record; `context` is the owning project's Context option, else its name made safe for a
    // URL parameter, and empty when the tag is found nowhere. The first argument is not read.
    bool fLinkInfoLookup(const bool, const bFile& file, const bString& tag, bool& fileMissing,
                         bString& context, bFile& targetFile, bString& text) const;

    // Project files.

    // The content type of a project of another product of the family: recognised as a
    // project, never read.
    static const bString smOtherProductType;
    // Classifies `file` by its content type (stat-ed again, header read): a project file of
    // this system (isProject and isFileSet), another product's project (isProject only), or an
    // XML file by its extension. False, every flag false, only when the file does not exist.
    static bool fQueryFileType(bFile& file, bool& isXmlExtension, bool& isProject, bool& isFileSet);
    // Reads a project or template file into a new project, owned by the caller, and relocates
    // its documents when the file was moved. `readAttempted` is left alone when the file does
    // not exist and false when it is no project file of this system. A malformed stream (a
    // persistence error, or data that ends inside a record) gives status 0; a project missing
    // members of its own gives status 2. True, with `project` set, only for status 1.
    static bool fConstructFromFile(const bFile& file, vdtFileSet*& project, bool& readAttempted,
                                   ConstructMessage& status);
    // Reads the project's own file again and, on success, takes what was read.
    static bool fRevertFromFile(vdtFileSet& project, bool& readAttempted, ConstructMessage& status);
    // Writes the project to `file` under the content type, replacing the file whole: a new file
    // beside it is written, synced and renamed over it, so a failed or interrupted save leaves
    // the old bytes. A target that is a symbolic link is saved through it. openFailed when the
    // new file cannot be made, or the target may not be written or is no regular file; writeFailed
    // when writing, syncing or the rename fails, with FileInfo, name and CreatorID given back their
    // values. Success takes FileInfo, name and CreatorID from the target and the application and
    // clears the modified flag.
    static bool fSaveToVDTFile(const bFile& file, const bString& contentType, vdtFileSet& project,
                               bool& openFailed, bool& writeFailed);
    // The same; when the folder refuses the new file (openFailed), `reason` is replaced by the
    // message that says so (5201, with the folder and the file saved to), which the caller
    // shows beneath its own; otherwise it is emptied.
    static bool fSaveToVDTFile(const bFile& file, const bString& contentType, vdtFileSet& project,
                               bool& openFailed, bool& writeFailed, bString& reason);
    // The same message for another file a save needs: when nothing stands at `wanted` and its
    // folder does not let this user create a file there, message 5201 with that folder and
    // `kept`, the file the failed save leaves unchanged; otherwise the empty text.
    static bString sfRefusedNewFile(const bFile& wanted, const bFile& kept);
    // Turns this loaded template into a new project in the new folder `name` under
    // `parentDir`: the documents go (row 0 stays, without its mappings to nothing), the
    // template's support folder is copied into the project's, TemplateID names the template
    // when it named nothing, Context and AddedFiles are emptied. Not written; marked modified.
    // False, nothing changed, when the folder cannot be made.
    bool fConvertToNewProject(const bString& name, const bFile& parentDir);
    // Turns this project into the template `name` in a new folder under `parentDir`, its
    // folders kept relative, and saves it there.
    bool fSaveAsTemplate(const bString& name, const bFile& parentDir, bool& openFailed,
                         bool& writeFailed);

    // The loaded projects, in the order they were first built; made on first use and kept for
    // the whole run.
    static vdtSlistvdtFileSet& FileSets();
    // Whether a loaded project's file is the file (absolute paths equal).
    static bool fIsLoaded(bFile& file);

  protected:
    // A stored project lacking a member of its own is rebuilt from defaults, and the reader
    // refuses it.
    bool fKeepsIncomplete() const override { return false; }

  private:
    // The steps after the members are built.
    void fFinishBuild(const vdtpLevel& level);
    // The project's name: its file's base name without the extension.
    void fTakeNameFromFile();
    // A file's base name without its extension.
    static bString sfStemOf(const bFile& file);
    // The upgrades of a project read from a file.
    void fHandleMigration();
    // A folder option as an absolute folder; one kept relative is taken under ProjectDir.
    bFile fFolder(const bFile& folder) const;
    // Visits the documents, the defaults first, in the marks' order.
    template <class Visit>
    void fForEveryDocument(Visit visit);
    // Whether the row holds a document (1 to the number of rows less one), or, with `withDefaults`,
    // also row 0.
    bool fIsDocumentRow(const bInt& row, bool withDefaults = false) const;
    // The document of a row that fIsDocumentRow accepts.
    vdtFile& fDocument(int row) { return Files().Data().fAt(row); }
    const vdtFile& fDocument(int row) const { return Files().Data().fAt(row); }
    // Removes a document's generated files and temporary MIF and unregisters its names.
    void fForgetDocumentFiles(const vdtFile& document);
    // Removes the added files that lie in the folder.
    void fRemoveAddedFilesIn(const bFile& folder);
    // The step of fReconcileFilesOfType for one row, taking pairs from `next` on.
    void fReconcileFiles(int row, const vdtFSToken& category, const bSlistbString& files,
                         const bSlistbString& styles, std::size_t& next, bool& changed);
    // The step of fGetFilesOfType for one row, appending.
    void fAppendFilesOfType(int row, const vdtFSToken& category, bSlistbString& files,
                            bSlistbString& styles, bSlistbInt& isDefault) const;
    // The name in force of a record as the file tables show it: an image's relative to the
    // graphics folder, anything else as stored.
    bString fShownFileName(const vdtFSToken& category, const vdtExternFile_Data& record) const;

    bFile* fileInfo_ = nullptr;
    vdtGeometry* geometry_ = nullptr;
    vdtSelection_FSToken* selection_ = nullptr;
    vdtSelection_CharMapSets* charMapSets_ = nullptr;
    vdtSelection_StyleSets* styleSets_ = nullptr;
    vdtSelection_Files* files_ = nullptr;
    vdtFileSet_Options* options_ = nullptr;
    vdtSplitFilesInfo* splitFilesInfo_ = nullptr;
    bHashbFilebString* addedFiles_ = nullptr;
    bString* creatorID_ = nullptr;
    bString* inHouseTemplateID_ = nullptr;
    bString* templateID_ = nullptr;
    vdtFile* defaultsFirstFile_ = nullptr;
    vdtFile* defaultsLastFile_ = nullptr;

    bString name_;
    bHash runTime_;
    bFile lastDocumentFolder_;
    bool modified_ = false;
    bHashbStringbInt counters_;
    bHashbStringbString globals_;
    bHashbStringbHbSbS dictionaries_;
    bHashbStringbSlbString lists_;
    bHashbSbHbSbSlbHbSbS keyedLists_;
    vdtHashbFilevdtHbSvdtTagInfo linkInfo_;
    bool loaded_ = false;
};

template <class Visit>
void vdtFileSet::fForEveryDocument(Visit visit) {
    if (files_ == nullptr) {
        return;
    }
    const int rows = Files().aRows();
    if (defaultsFirstFile_ != nullptr) {
        visit(DefaultsFirstFile());
    }
    if (rows > 0) {
        visit(Files().Data().fAt(0));
    }
    if (defaultsLastFile_ != nullptr) {
        visit(DefaultsLastFile());
    }
    for (int row = 1; row < rows; ++row) {
        visit(Files().Data().fAt(row));
    }
}
