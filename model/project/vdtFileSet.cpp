/*
 * Builds a project from its member table, finishes it, and runs the operations that touch all its
 * documents. The order of the table matters, because later build steps read members made by
 * earlier ones, and fFinishBuild closes the build by taking the name, entering the project in the
 * shared list of loaded projects and upgrading what was read. Folders are resolved against the
 * project folder by fFolder, and fRemovalFolders gathers them into the limits that documents
 * receive whenever a change may remove generated output. The destructor undoes the registration.
 */
#include "project/vdtFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "RWFactory.h"
#include "files/bcFileRelative.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtFileSet, vdtClassId::vdtFileSet)
RW_REGISTER_PERSISTENT(vdtSlistvdtFileSet)
RW_REGISTER_PERSISTENT(vdtHashbFilevdtSlvdtFileSet)

template class bTypedSlist<vdtFileSet, vdtClassId::vdtSlistvdtFileSet>;
template class bTypedHash<bFile, vdtSlistvdtFileSet, vdtClassId::vdtHashbFilevdtSlvdtFileSet>;

namespace {

using P = vdtFileSet;

void addItem(vdtSelection_FSToken& items, const char* name, vdtFSToken::Tokens token) {
    items.fInsertData(new bString(name), new vdtFSToken(token));
}

}  // namespace

// The extension is counted without its dot, so one more character is cut: "guide.fm" has 8
// characters and an extension of 2, and 8 - 2 - 1 leaves "guide". Only the last extension goes.
bString vdtFileSet::sfStemOf(const bFile& file) {
    const bString base = file.basename();
    const bString extension = file.extension();
    if (extension.isNull()) {
        return base;
    }
    return bString(base.view().substr(0, base.length() - extension.length() - 1));
}

namespace {

// The text of an options entry that newer projects no longer hold; false when there is none.
bool takeRetiredText(vdtFileSet_Options& options, vdtFSToken::Tokens token, bString& text) {
    // The text is copied out before the entry is destroyed, since `stored` points into it. A value
    // that is not a bString gives an empty text but still true, so the caller sees that the entry
    // was there. As the entry is removed, a second call for the same token gives false.
    const vdtFSToken key(token);
    RWCollectable* value = nullptr;
    if (options.findKeyAndValue(&key, value) == nullptr) {
        return false;
    }
    const auto* stored = dynamic_cast<const bString*>(value);
    text = stored != nullptr ? *stored : bString();
    options.removeAndDestroy(&key);
    return true;
}

}  // namespace

// One table serves all projects: it is made at the first call, and its build steps capture nothing
// but receive the project as `o`. Keep the order of the entries when adding one, because a step
// may use only members listed above it.
const vdtpMemberTable<vdtFileSet>& vdtFileSet::sfMembers() {
    static const vdtpMemberTable<P> table{
        {
            vdtpMemberOf<&P::fileInfo_>(vdtFSToken::eFileInfo, eMemberCounts),
            vdtpMemberOf<&P::geometry_>(
                vdtFSToken::eGeometry, eMemberCounts,
                [](P& o, const vdtpLevel&) { o.Geometry() = vdtGeometry(5, 5, 420, 480); }),
            vdtpMemberOf<&P::selection_>(vdtFSToken::eSelection, eMemberCounts,
                                         [](P& o, const vdtpLevel&) {
                                             vdtSelection_FSToken& items = o.Selection();
                                             items.fConstruct();
                                             addItem(items, "Files", vdtFSToken::eFiles);
                                             addItem(items, "Style Sets", vdtFSToken::eStyleSets);
                                             addItem(items, "Character Mapping Sets",
                                                     vdtFSToken::eCharMapSets);
                                             addItem(items, "Options", vdtFSToken::eOptions);
                                             items.Index().aValue() = 0;
                                         }),
            vdtpMemberOf<&P::charMapSets_>(vdtFSToken::eCharMapSets, eMemberCounts,
                                           [](P& o, const vdtpLevel&) {
                                               o.CharMapSets().fConstruct();
                                               o.CharMapSets().fUpdateDisplay();
                                           }),
            vdtpMemberOf<&P::styleSets_>(vdtFSToken::eStyleSets, eMemberCounts,
                                         [](P& o, const vdtpLevel&) {
                                             // Style sets come before files because the step for
                                             // files gives the first style set to the first
                                             // document.
                                             o.StyleSets().fConstruct();
                                             o.StyleSets().fUpdateDisplay();
                                         }),
            vdtpMemberOf<&P::files_>(vdtFSToken::eFiles, eMemberCounts,
                                     [](P& o, const vdtpLevel&) {
                                         o.Files().fConstruct();
                                         // The options are not built yet, so no folder may be
                                         // removed in; a new style set records no changes anyway.
                                         if (o.StyleSets().aRows() > 0) {
                                             // Row 0 is the defaults document. The empty
                                             // vdtRemovalFolders makes vdtpRemoveInFolders loop
                                             // over nothing and refuse each removal.
                                             o.Files().Data().fAt(0).fChangeStyleSet(
                                                 o.StyleSets().Data().fAt(0), vdtRemovalFolders());
                                         }
                                         o.Files().fUpdateDisplay();
                                     }),
            vdtpMemberOf<&P::options_>(vdtFSToken::eOptions, eMemberCounts,
                                       [](P& o, const vdtpLevel&) { o.Options().fConstruct(); }),
            vdtpMemberOf<&P::splitFilesInfo_>(
                vdtFSToken::eSplitFilesInfo, eMemberOptional,
                [](P& o, const vdtpLevel&) { o.SplitFilesInfo().fConstruct(); }),
            vdtpMemberOf<&P::addedFiles_>(vdtFSToken::eAddedFiles, eMemberOptional),
            vdtpMemberOf<&P::creatorID_>(vdtFSToken::eCreatorID, eMemberOptional),
            vdtpMemberOf<&P::inHouseTemplateID_>(
                vdtFSToken::eInHouseTemplateID, eMemberOptional,
                [](P& o, const vdtpLevel&) { o.InHouseTemplateID() = "Meridel HTML v. 4.0"; }),
            vdtpMemberOf<&P::templateID_>(vdtFSToken::eTemplateID, eMemberOptional),
            // A copy of the defaults document; the assignment replaces every member, so
            // nothing is built before it.
            vdtpMemberOf<&P::defaultsFirstFile_>(
                vdtFSToken::eDefaultsFirstFile, eMemberOptional,
                [](P& o, const vdtpLevel&) { o.DefaultsFirstFile() = o.Files().Data().fAt(0); }),
            vdtpMemberOf<&P::defaultsLastFile_>(
                vdtFSToken::eDefaultsLastFile, eMemberOptional,
                [](P& o, const vdtpLevel&) { o.DefaultsLastFile() = o.Files().Data().fAt(0); }),
        },
        [](P& o, const vdtpLevel& level) { o.fFinishBuild(level); },
    };
    return table;
}

vdtFileSet::vdtFileSet() = default;

// Link targets go first, while the document list that names them is still there. The project then
// leaves the shared list, so that fIsLoaded never meets a pointer to a destroyed project; one that
// never finished a build was not entered and has nothing to leave.
vdtFileSet::~vdtFileSet() {
    fLinkInfoDeleteAll();
    if (loaded_) {
        FileSets().fRemoveReference(this);
    }
    runTime_.clearAndDestroy();
}

vdtSlistvdtFileSet& vdtFileSet::FileSets() {
    // Never destroyed: projects leave it in their destructors, which may run at any time.
    static vdtSlistvdtFileSet* const loaded = new vdtSlistvdtFileSet;
    return *loaded;
}

// Compares `file` with the project file of each listed project. One whose file member is not set
// is passed over, since there is nothing to compare.
bool vdtFileSet::fIsLoaded(bFile& file) {
    for (std::size_t at = 0; at < FileSets().entries(); ++at) {
        const auto* project = static_cast<const vdtFileSet*>(FileSets().at(at));
        if (project->fileInfo_ != nullptr && project->FileInfo() == file) {
            return true;
        }
    }
    return false;
}

vdtpObject::ConstructMessage vdtFileSet::fConstruct() {
    const ConstructMessage built = vdtpObject::fConstruct();
    // Must follow the build, whose last step, fFinishBuild, clears the flag. A newly made project
    // thus counts as modified, while one that was read does not.
    modified_ = true;
    return built;
}

// Aliases are set only after a complete read, because fSetAliases walks the documents and needs
// their style sets and the options for the removal folders. An incomplete read is returned as it
// is.
vdtpObject::ConstructMessage vdtFileSet::fConstructFromStream() {
    const ConstructMessage built = vdtpObject::fConstructFromStream();
    if (built == eConstructComplete) {
        fSetAliases();
    }
    return built;
}

void vdtFileSet::fFinishBuild(const vdtpLevel& level) {
    modified_ = false;
    fTakeNameFromFile();
    // The file dialogs open where the user last took a document from; a folder that is gone
    // leaves the working folder as it was.
    struct stat st {};
    const bString& folder = lastDocumentFolder_.aAbsPath();
    // stat follows links, so a link to a folder is accepted too. The working folder belongs to the
    // whole process, so this moves it for every other open project as well.
    if (!folder.isNull() && stat(folder.data(), &st) == 0 && S_ISDIR(st.st_mode)) {
        [[maybe_unused]] const int changed = chdir(folder.data());
    }
    runTime_.clearAndDestroy();
    SplitFilesInfo().fLoadExternFiles(*this);
    // A project can be built more than once, but the destructor takes out one reference, so it may
    // be entered only once.
    if (!loaded_) {
        FileSets().fInsertReference(this);
        loaded_ = true;
    }
    // Upgrades belong to what was read; a new or copied project holds nothing old.
    if (level.aKind() == eBuildRead) {
        fHandleMigration();
    }
}

// The steps build on each other. Missing output and temporary folders get their defaults first,
// then folders and added files are made relative, and last the retired graphics and support paths
// are turned into folders under the output folder, which must be settled by then. A project folder
// of /work/guide with no output folder set gives /work/guide/Output.
void vdtFileSet::fHandleMigration() {
    const vdtFSToken supportFiles(vdtFSToken::eSupportFiles);
    // No entry of the member table claims this token, so whatever was read under it is destroyed
    // here.
    removeAndDestroy(&supportFiles);

    vdtFileSet_Options& options = Options();
    const bFile project = fFolder(options.ProjectDir());
    if (options.OutputDir().aPath().isNull()) {
        options.fSetOutputDir(bFile(project, bPathType::eNative, "Output", bFile::directory));
    }
    if (options.TempDir().aPath().isNull()) {
        options.fSetTempDir(bFile(project, bPathType::eNative, "Temp", bFile::directory));
    }
    if (options.KeepRelative().aValue() != 0) {
        if (!options.OutputDir().IsRelative()) {
            // The folder is set to itself through a copy, so the setter does not work from the
            // very option it is changing.
            options.fSetOutputDir(bFile(options.OutputDir()));
        }
        if (!options.TempDir().IsRelative()) {
            options.fSetTempDir(bFile(options.TempDir()));
        }
    }

    // Without an absolute project folder there is nothing to make the added files relative to, so
    // their keys stay as read.
    if (!project.aAbsPath().isNull()) {
        // The keys are copied out first, because the loop below removes and inserts entries, which
        // must not happen under a running iterator.
        std::vector<bFile> keys;
        bHashIterator walk(AddedFiles());
        while (RWCollectable* key = walk()) {
            if (const auto* file = dynamic_cast<const bFile*>(key)) {
                keys.push_back(*file);
            }
        }
        for (const bFile& key : keys) {
            bFile* stored = nullptr;
            bString* text = nullptr;
            // The path is the key itself, so it cannot be changed in place: the entry is taken
            // out, with key and text now owned here, and put back under the relative path.
            if (AddedFiles().fRemove(key, stored, text)) {
                auto* relative = new bFile;
                bcMakeRelative(project, *stored, *relative);
                delete stored;
                // If the table refuses the new key, the entry is dropped, and both objects are
                // freed because nothing else owns them.
                if (!AddedFiles().fInsertReference(relative, text)) {
                    delete relative;
                    delete text;
                }
            }
        }
    }

    const bFile output = fFolder(options.OutputDir());
    bString text;
    // An empty retired path means the output folder itself. Otherwise "images" under
    // /work/guide/Output becomes /work/guide/Output/images.
    if (takeRetiredText(options, vdtFSToken::eGraphicsPath, text)) {
        options.fSetGraphicsDir(
            text.isNull() ? output : bFile(output, bPathType::eNative, text, bFile::directory));
    }
    if (takeRetiredText(options, vdtFSToken::eSupportPath, text)) {
        options.fSetSupportDir(bFile(output, bPathType::eNative, text, bFile::directory));
    }
}

void vdtFileSet::fTakeNameFromFile() {
    name_ = sfStemOf(FileInfo());
}

// An unset folder stays unset, an absolute one is only marked as a directory, and a relative one
// is placed under the project folder: "Temp" with /work/guide gives /work/guide/Temp. The relative
// case reads the options, so they must exist.
bFile vdtFileSet::fFolder(const bFile& folder) const {
    if (folder.aPath().isNull()) {
        return bFile();
    }
    if (!folder.IsRelative()) {
        return bFile(bPathType::eNative, folder.aAbsPath(), bFile::directory);
    }
    // The project folder resolves as a folder whatever its status says; one that is known to be
    // a folder already is used as it is, saving a read of its status.
    const bFile& projectDir = Options().ProjectDir();
    if (projectDir.fIsDirectory() && projectDir.aAbsPath().length() != 0) {
        return bFile(projectDir, bPathType::eNative, folder.aPath(), bFile::directory);
    }
    const bFile project(bPathType::eNative, projectDir.aAbsPath(), bFile::directory);
    return bFile(project, bPathType::eNative, folder.aPath(), bFile::directory);
}

// Run-time data is not carried over from `other`. The aliases are set again so that the copied
// documents are tied to this project's own style sets.
void vdtFileSet::fCopyCleanUp(const vdtFileSet& other) {
    modified_ = other.modified_;
    lastDocumentFolder_ = other.lastDocumentFolder_;
    runTime_.clearAndDestroy();
    fSetAliases();
}

// With no options there are no folders, and an empty set lets nothing be removed.
vdtRemovalFolders vdtFileSet::fRemovalFolders() const {
    if (options_ == nullptr) {
        return vdtRemovalFolders();
    }
    return fRemovalFolders(fFolder(Options().TempDir()));
}

// The temporary folder is a parameter so that a caller can name another than the one in the
// options. An unset folder stays in its place as an empty path, which resolves to nothing and is
// skipped when a removal is judged. The output folder is passed a second time as the base for
// relative image paths.
vdtRemovalFolders vdtFileSet::fRemovalFolders(const bFile& temp) const {
    if (options_ == nullptr) {
        return vdtRemovalFolders();
    }
    // Each folder's status is read once, as it is resolved: copying a bFile reads it again,
    // so the folders are assigned into place instead of copied.
    const vdtFileSet_Options& options = Options();
    const bFile output = fFolder(options.OutputDir());
    std::vector<bFile> folders(3);
    folders[0] = output;
    // Images go to the output folder unless a project says otherwise: a graphics folder named
    // as the output folder is, resolves to it, and is not resolved a second time.
    const bFile& graphics = options.GraphicsDir();
    if (graphics.aPath() == options.OutputDir().aPath() &&
        graphics.aAbsPath() == options.OutputDir().aAbsPath()) {
        folders[1] = output;
    } else {
        folders[1] = fFolder(graphics);
    }
    folders[2] = temp;
    return vdtRemovalFolders(std::move(folders), output);
}

// The tables cleared here belong to the whole project, not to one document, so they are emptied
// together with marking every document.
void vdtFileSet::fMarkAllNeedConvertScan() {
    fForEveryDocument([](vdtFile& document) { document.fSetNeedsConvertScan(true); });
    counters_.clearAndDestroy();
    globals_.clearAndDestroy();
    dictionaries_.clearAndDestroy();
    lists_.clearAndDestroy();
    keyedLists_.clearAndDestroy();
}

void vdtFileSet::fMarkAllNeedSync() {
    fForEveryDocument([](vdtFile& document) { document.fSetNeedsSync(true); });
}

// Does nothing unless the first style set records a change. Mappings are validated for all
// documents in a pass of their own, before any document is marked.
void vdtFileSet::fMarkAllFilesToGenerateAndSyncMacros() {
    if (styleSets_ == nullptr || StyleSets().aRows() == 0 ||
        !StyleSets().Data().fAt(0).aChanges().aChanged()) {
        return;
    }
    fForEveryDocument(
        [this](vdtFile& document) { document.Mappings().fValidate(document, CharMapSets()); });
    // Worked out once and shared by all documents, since resolving the folders reads the file
    // system.
    const vdtRemovalFolders folders = fRemovalFolders();
    fForEveryDocument(
        [&folders](vdtFile& document) { document.fMarkFilesToGenerateAndSyncMacros(folders); });
}

void vdtFileSet::fSetAliases() {
    if (styleSets_ == nullptr) {
        return;
    }
    const vdtRemovalFolders folders = fRemovalFolders();
    fForEveryDocument(
        [this, &folders](vdtFile& document) { document.fSetAliases(StyleSets(), folders); });
}

void vdtFileSet::fLinkInfoInsert(const bFile& file, const bString& tag, const bString& text,
                                 const bInt& number) {
    // Neither the result nor `fileAdded` is used: a tag registered twice for a file keeps its
    // first target without notice.
    bool fileAdded = false;
    linkInfo_.fInsertTagInfo(file, tag, text, static_cast<std::uint32_t>(number.aValue()),
                             fileAdded);
}

void vdtFileSet::fLinkInfoDelete(const bFile& file) {
    linkInfo_.fDelete(file);
}

void vdtFileSet::fLinkInfoDeleteAll() {
    if (files_ == nullptr) {
        return;
    }
    // Starts at 1 because row 0 is the defaults document. The check on files_ above serves a
    // project destroyed before it was ever built.
    for (int row = 1; row < Files().aRows(); ++row) {
        fLinkInfoDelete(Files().Data().fAt(row).FileInfo());
    }
}
