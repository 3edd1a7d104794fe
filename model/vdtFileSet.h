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

#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"
#include "vdtFile.h"
#include "vdtFileSet_Options.h"
#include "vdtGeometry.h"
#include "vdtSelection_CharMapSets.h"
#include "vdtSelection_FSToken.h"
#include "vdtSelection_Files.h"
#include "vdtSelection_StyleSets.h"
#include "vdtSplitFilesInfo.h"
#include "vdtTagInfo.h"
#include "vdtpRemoveInFolders.h"

class vdtFileSet;

// A list of projects. As a stored container it owns what it holds (a list read from a stream
// owns the projects it read); the loaded-project list only ever appends and removes references
// and is never cleared or destroyed, so it destroys no project.
using vdtSlistvdtFileSet = bTypedSlist<vdtFileSet, vdtClassId::vdtSlistvdtFileSet>;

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
    // The output and graphics folders as absolute folders.
    bFile fOutputFolder() const { return fFolder(Options().OutputDir()); }
    bFile fGraphicsFolder() const { return fFolder(Options().GraphicsDir()); }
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

    // Link targets found in the documents.

    // Registers a target of a document file; a tag the file already has keeps its first record.
    void fLinkInfoInsert(const bFile& file, const bString& tag, const bString& text,
                         const bInt& number);
    // Forgets every target of the file.
    void fLinkInfoDelete(const bFile& file);
    // Forgets the targets of every document (rows 1 on).
    void fLinkInfoDeleteAll();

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
    // The upgrades of a project read from a file.
    void fHandleMigration();
    // A folder option as an absolute folder; one kept relative is taken under ProjectDir.
    bFile fFolder(const bFile& folder) const;
    // Visits the documents, the defaults first, in the marks' order.
    template <class Visit>
    void fForEveryDocument(Visit visit);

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
