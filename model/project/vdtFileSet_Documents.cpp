// A project's documents and folders: adding, removing, replacing and reordering documents,
// moving the project's folders, and removing what the documents generated.
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"

namespace {

// Whether two names reach one file (through a linked folder, say): copying one onto the other
// changes nothing, and removing either afterwards would lose it.
bool sameFile(const bFile& first, const bFile& second) {
    // Equal names settle it without touching the disk. Otherwise both files must exist and share
    // device and inode, so a destination that isn't there yet makes the names count as different
    // and the copy goes ahead.
    struct stat a {};
    struct stat b {};
    return first == second ||
           (stat(first.aAbsPath().data(), &a) == 0 && stat(second.aAbsPath().data(), &b) == 0 &&
            a.st_dev == b.st_dev && a.st_ino == b.st_ino);
}

}  // namespace

bool vdtFileSet::fIsDocumentRow(const bInt& row, bool withDefaults) const {
    // With three rows (0, 1, 2), rows 1 and 2 pass, row 0 passes only with `withDefaults`, and row
    // 3 never does. The null test comes first because Files() needs the member built.
    const int first = withDefaults ? 0 : 1;
    return files_ != nullptr && row.aValue() >= first && row.aValue() < Files().aRows();
}

void vdtFileSet::fAddNormalDocumentToEnd(const bFile& file) {
    if (fIsDocumentRow(bInt(0), true)) {
        // The row count is the position just past the end: with rows 0 to 2, inserting at 3
        // appends. The copy of row 0 is handed over, so nothing is deleted here.
        fInsertNewDoc(file, bInt(Files().aRows()), new vdtFile(fDocument(0)));
    }
}

void vdtFileSet::fAddFirstDocument(const bFile& file) {
    // No test of the list is needed here: fInsertNewDoc refuses row 1 when the list is missing or
    // has no row 0, and destroys the copy.
    fInsertNewDoc(file, bInt(1), new vdtFile(DefaultsFirstFile()));
}

void vdtFileSet::fAddLastDocument(const bFile& file) {
    if (files_ != nullptr) {
        fInsertNewDoc(file, bInt(Files().aRows()), new vdtFile(DefaultsLastFile()));
    }
}

void vdtFileSet::fAddNormalDocument(const bInt& row, const bFile& file) {
    if (fIsDocumentRow(bInt(0), true)) {
        // Only row 0 is checked, since the copy is made from it; the target row is judged by
        // fInsertNewDoc.
        fInsertNewDoc(file, row, new vdtFile(fDocument(0)));
    }
}

void vdtFileSet::fInsertNewDoc(const bFile& file, const bInt& row, vdtFile* document) {
    // Ownership is taken before any test, so the early return below destroys a refused document.
    std::unique_ptr<vdtFile> owned(document);
    // Checked first: a document registered and then refused by the list would leave names in
    // the registry that no document holds.
    if (owned == nullptr || files_ == nullptr || row.aValue() < 1 ||
        row.aValue() > Files().aRows()) {
        return;
    }
    // The absolute name goes straight into the document, and the next line derives the folder from
    // it, so this order matters.
    bcMakeAbsolute(file, owned->FileInfo());
    bcParentDir(owned->FileInfo(), lastDocumentFolder_);
    // The copied document may carry a temporary file name; blanking it keeps two documents from
    // recording the same file.
    owned->TempFile() = bFile();
    owned->ExternFiles().fAddAllToSplitFilesHashes(SplitFilesInfo());
    // The list owns the document from here on, so the steps that need `owned` come before the
    // release.
    Files().fInsertData(row, owned.release());
    fMarkAllNeedConvertScan();
    modified_ = true;
}

void vdtFileSet::fForgetDocumentFiles(const vdtFile& document) {
    // The document must still be alive, though not necessarily in the list: fRemoveDocument calls
    // this before deleting the row, fRearrangeDocuments after taking the document out.
    const vdtRemovalFolders folders = fRemovalFolders();
    document.fRemoveGeneratedFiles(folders);
    document.fDeleteTempFile(folders);
    document.ExternFiles().fRemoveAllFromSplitFilesHashes(SplitFilesInfo());
}

bool vdtFileSet::fRemoveDocument(const bInt& row, bFile& removed) {
    if (!fIsDocumentRow(row)) {
        return false;
    }
    const vdtFile& document = fDocument(row.aValue());
    // Files and names are found through the document's own records, so this has to precede
    // fDeleteData, which ends the life of `document`. The file name is copied to `removed` for the
    // same reason, and the link targets are then deleted by that copy.
    fForgetDocumentFiles(document);
    removed = document.FileInfo();
    Files().fDeleteData(row.aValue());
    Files().fUpdateDisplay();
    fMarkAllNeedConvertScan();
    fLinkInfoDelete(removed);
    modified_ = true;
    return true;
}

bool vdtFileSet::fRemoveDocument(const bFile& file) {
    vdtFile* document = nullptr;
    bInt row;
    // The lookup supplies the row, and the overload by row checks it again, so the defaults
    // document in row 0 can't be removed this way.
    if (files_ == nullptr || !Files().Data().fLookup(file, document, row)) {
        return false;
    }
    bFile removed;
    return fRemoveDocument(row, removed);
}

bool vdtFileSet::fReplaceDocument(const bInt& row, const bFile& file) {
    if (!fIsDocumentRow(row)) {
        return false;
    }
    bFile absolute;
    bcMakeAbsolute(file, absolute);
    vdtFile& document = fDocument(row.aValue());
    // The temporary file and the link targets belong to the old file. Both go before FileInfo is
    // overwritten, since the targets are looked up by the old name.
    document.fDeleteTempFile(fRemovalFolders());
    fLinkInfoDelete(document.FileInfo());
    document.FileInfo() = absolute;
    bcParentDir(absolute, lastDocumentFolder_);
    Files().fUpdateDisplayEntry(row.aValue());
    fMarkAllNeedConvertScan();
    modified_ = true;
    return true;
}

void vdtFileSet::fRearrangeDocuments(const bSlistbFile& order) {
    if (files_ == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<vdtFile>> kept;
    std::vector<std::unique_ptr<vdtFile>> dropped;
    // Row 1 is taken each time and the later rows move up, until only the defaults document in row
    // 0 is left.
    while (Files().aRows() > 1) {
        vdtFile* document = nullptr;
        Files().fRemoveData(1, document);
        auto& into = order.fContains(document->FileInfo()) ? kept : dropped;
        into.emplace_back(document);
    }
    for (std::size_t i = 0; i < order.entries(); ++i) {
        // Releasing a placed document leaves a null in `kept`, so a file listed twice places its
        // next document the second time. With documents A, B, A and the order B, A, B goes to row
        // 1, the first A to row 2, and the second A stays in `kept`.
        const bFile& file = order.fFileAt(i);
        for (auto& document : kept) {
            if (document != nullptr && document->FileInfo() == file) {
                Files().fInsertData(bInt(Files().aRows()), document.release());
                break;
            }
        }
    }
    // A second document of a listed file that the list names only once has no place left.
    for (auto& document : kept) {
        if (document != nullptr) {
            dropped.push_back(std::move(document));
        }
    }
    // This runs after the placing, because the lookup below must see the final list. The dropped
    // documents are destroyed when the function returns.
    for (const auto& document : dropped) {
        fForgetDocumentFiles(*document);
        // Link targets are kept by file: a placed document of the same file keeps them.
        vdtFile* placed = nullptr;
        bInt row;
        if (!Files().Data().fLookup(document->FileInfo(), placed, row)) {
            fLinkInfoDelete(document->FileInfo());
        }
    }
    Files().fUpdateDisplay();
    fMarkAllNeedConvertScan();
    modified_ = true;
}

void vdtFileSet::fChangeProjectDir(const bFile& dir) {
    vdtFileSet_Options& options = Options();
    options.fSetProjectDir(dir);
    modified_ = true;
    // Without KeepRelative only the project folder changes, and the other four folders stay as
    // they are.
    if (options.KeepRelative().aValue() == 0) {
        return;
    }
    const bFile& project = options.ProjectDir();
    // Each folder at its stored place under the new project folder; taken before any moves.
    const auto moved = [&project](const bFile& folder) {
        // A folder option without a path gives an empty bFile, which the loop below skips, so an
        // unset folder stays unset.
        return folder.aPath().isNull()
                   ? bFile()
                   : bFile(project, bPathType::eNative, folder.aPath(), bFile::directory);
    };
    const bFile output = moved(options.OutputDir());
    const bFile temp = moved(options.TempDir());
    const bFile support = moved(options.SupportDir());
    const bFile graphics = moved(options.GraphicsDir());
    // The output folder must come before the graphics folder: fChangeGraphicsDir reads the output
    // folder to update the image files and would otherwise use the old one.
    const struct {
        const bFile& folder;
        void (vdtFileSet::*change)(const bFile&);
    } changes[] = {
        {output, &vdtFileSet::fChangeOutputDir},
        {temp, &vdtFileSet::fChangeTempDir},
        {support, &vdtFileSet::fChangeSupportDir},
        {graphics, &vdtFileSet::fChangeGraphicsDir},
    };
    for (const auto& change : changes) {
        if (!change.folder.aPath().isNull()) {
            (this->*change.change)(change.folder);
        }
    }
}

void vdtFileSet::fChangeOutputDir(const bFile& dir) {
    Options().fSetOutputDir(dir);
    // The folder is resolved again after the option is set, so the page files get the absolute
    // folder even when `dir` is stored as relative.
    const bFile output = fOutputFolder();
    for (int row = 1; row < Files().aRows(); ++row) {
        fDocument(row).ExternFiles().fUpdatePageFiles(output);
    }
    modified_ = true;
}

void vdtFileSet::fChangeGraphicsDir(const bFile& dir) {
    Options().fSetGraphicsDir(dir);
    const bFile output = fOutputFolder();
    const bFile graphics = fGraphicsFolder();
    for (int row = 1; row < Files().aRows(); ++row) {
        fDocument(row).ExternFiles().fUpdateImageFiles(output, graphics);
    }
    modified_ = true;
}

void vdtFileSet::fChangeSupportDir(const bFile& dir) {
    Options().fSetSupportDir(dir);
    modified_ = true;
}

void vdtFileSet::fChangeTempDir(const bFile& dir) {
    // Only the old temporary folder may lose a file here: a temporary MIF the project file
    // names elsewhere is copied and left where it is.
    const vdtRemovalFolders oldFolder({fFolder(Options().TempDir())});
    Options().fSetTempDir(dir);
    // Resolved only after the option is set, while `oldFolder` had to be taken before it; swapping
    // either would make both name the same folder.
    const bFile newFolder = fFolder(Options().TempDir());
    for (int row = 1; row < Files().aRows(); ++row) {
        vdtFile& document = fDocument(row);
        bFile old(document.TempFile());
        if (old.aPath().isNull() || old == document.FileInfo()) {
            continue;
        }
        bFile moved;
        // Only the base name is kept: /old/a.mif with the new folder /new becomes /new/a.mif.
        bcMakeAbsolute(bFile(newFolder, bPathType::eNative, old.basename(), ""), moved);
        // The same file under both names: a copy would touch nothing and a removal lose it.
        if (!old.aNotFound() && !sameFile(old, moved) &&
            bcMakeDirHier(newFolder, bcDirMode, bString()) && bcLocalCopy(old, moved)) {
            // Reached only after a successful copy. It deletes the file that TempFile still names,
            // so it has to stand before the assignment below.
            document.fDeleteTempFile(oldFolder);
        }
        document.TempFile() = moved;
    }
    modified_ = true;
}

void vdtFileSet::fChangeKeepRelative(bool keep) {
    // No folder moves now; the flag takes effect at the next fChangeProjectDir.
    Options().fSetKeepRelative(keep);
    modified_ = true;
}

void vdtFileSet::fChangeFileNamingConvention(bool use83) {
    // The generated files go first, while the records still hold the names they were written
    // under; after the switch those names would no longer be in force.
    fRemoveGeneratedNewFiles();
    fRemoveGeneratedAnchoredFrames();
    const vdtRemovalFolders folders = fRemovalFolders();
    fForEveryDocument([use83, &folders](vdtFile& document) {
        document.ExternFiles().fSwitchFileInfo(use83, folders);
    });
    Options().UseDOSFileInfo().aValue() = use83 ? 1 : 0;
    modified_ = true;
}

std::vector<vdtFileSet::AddedFile> vdtFileSet::fAddedFiles() const {
    std::vector<AddedFile> entries;
    const bFile project(bPathType::eNative, Options().ProjectDir().aAbsPath(), bFile::directory);
    // The iterator takes a non-const table, but the walk only reads it.
    bHashbFilebStringIter walk(const_cast<bHashbFilebString&>(AddedFiles()));
    while (RWCollectable* key = walk()) {
        const auto* added = dynamic_cast<const bFile*>(key);
        if (added == nullptr || added->aPath().isNull()) {
            continue;
        }
        const auto* folder = dynamic_cast<const bString*>(walk.value());
        // Entries are copies, so a caller may change the table while going through them. A
        // relative key img/a.gif under the project folder /p stands for /p/img/a.gif.
        entries.push_back(
            {*added,
             added->IsRelative() ? bFile(project, bPathType::eNative, added->aPath(), "") : *added,
             folder != nullptr ? *folder : bString()});
    }
    return entries;
}

void vdtFileSet::fRemoveAddedFilesIn(const bFile& folder) {
    if (folder.aAbsPath().isNull()) {
        return;
    }
    const vdtRemovalFolders inFolder({folder});
    for (const AddedFile& added : fAddedFiles()) {
        // Only files under this folder are tried, and the same folder is the limit given to the
        // removal. The table entries themselves stay.
        if (bcFileInDirHier(folder, added.file)) {
            vdtpRemoveInFolders(added.file, inFolder);
        }
    }
}

bool vdtFileSet::fRemoveAddedFile(const bFile& file) {
    for (const AddedFile& added : fAddedFiles()) {
        bFile* stored = nullptr;
        bString* text = nullptr;
        // The absolute names are compared, but the entry is removed by its stored key, which may
        // be relative. The table hands back the key and text it held, and they are deleted here.
        if (added.file.aAbsPath() == file.aAbsPath() &&
            AddedFiles().fRemove(added.key, stored, text)) {
            delete stored;
            delete text;
            modified_ = true;
            return true;
        }
    }
    return false;
}

void vdtFileSet::fRemoveGeneratedNewFiles() {
    const vdtRemovalFolders folders = fRemovalFolders();
    // Starts at row 1, so the defaults document is passed over.
    for (int row = 1; row < Files().aRows(); ++row) {
        fDocument(row).fRemoveGeneratedNewFiles(folders);
    }
    fRemoveAddedFilesIn(fOutputFolder());
}

void vdtFileSet::fRemoveGeneratedAnchoredFrames() {
    const vdtRemovalFolders folders = fRemovalFolders();
    for (int row = 1; row < Files().aRows(); ++row) {
        fDocument(row).fRemoveGeneratedAnchoredFrames(folders);
    }
    fRemoveAddedFilesIn(fGraphicsFolder());
}

void vdtFileSet::fRemoveTempFiles() {
    const vdtRemovalFolders folders = fRemovalFolders();
    for (int row = 1; row < Files().aRows(); ++row) {
        fDocument(row).fDeleteTempFile(folders);
    }
}
