/*
 * Builds the project's tree from the document rows, the support folder's listing and the list of
 * added files, and answers mouse and menu commands. fUpdateTree is the centre: it notes what was
 * open and selected, removes every item, adds the rows again, scanning each on request, and then
 * restores what it noted. No item pointer may therefore be used after a rebuild. The commands here
 * change the project first and rebuild the tree afterwards. Scans go through one replaceable
 * function that all trees share.
 */
#include "FileTreeCtrl.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DFileAdd.h"
#include "DFileArrange.h"
#include "DFileProperties.h"
#include "WMain.h"
#include "WMainOptions.h"
#include "WMessage.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"
#include "zMenu.h"
#include "zMessage.h"
#include "zPicture.h"

namespace {

// The expansion of a document and its two groups, kept across a rebuild: "O" open, anything
// else closed, for the document, its Pages group and its Graphics group in that order.
using Expansion = std::map<std::string, std::string>;

constexpr char kOpen = 'O';
// The groups of a closed document are not looked at when the state is saved. They count as open
// here because fAddDocument leaves a new group expanded.
constexpr const char* kCollapsedDocument = "COO";

FileTreeCtrl::Scanner& scannerInForce() {
    static FileTreeCtrl::Scanner scanner = frameUpdateScan;
    return scanner;
}

// Every document's scan, in row order, up to the first failure: the engine's own walk, or the
// scanner put in its place row by row.
bool updateAllScans(vdtFileSet& project, bString& error) {
    const FileTreeCtrl::Scanner scanner = scannerInForce();
    // The engine's walk is taken only while its own scanner is in force; otherwise a replaced
    // scanner would be bypassed. The loop starts at 1 because row 0 is no document: 3 rows mean
    // scans of rows 1 and 2.
    if (scanner == frameUpdateScan) {
        return frameUpdateAllScan(project, error);
    }
    for (int row = 1; row < project.Files().aRows(); ++row) {
        bool scanned = false;
        if (!scanner(project, bInt(row), scanned, error)) {
            return false;
        }
    }
    return true;
}

// The names of a path in UNIX notation, without empty ones.
std::vector<bString> componentsOf(const bString& path) {
    std::vector<bString> names;
    const std::string_view text = path.view();
    std::size_t start = 0;
    // "a//b" gives "a" from 0 to 1, nothing at 2 because start and end meet, then "b" from 3 to 4.
    // Start becomes 5, past the size of 4, and the loop ends. An empty path gives no names.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            names.emplace_back(text.data() + start, end - start);
        }
        start = end + 1;
    }
    return names;
}

// The absolute path, not the row number, identifies a document across a rebuild, so its expansion
// follows it when the rows are rearranged.
std::string keyOf(const bFile& file) {
    return std::string(file.aAbsPath().view());
}

FileTreeItem* asFileTreeItem(zTreeItem* item) {
    return dynamic_cast<FileTreeItem*>(item);
}

// The group child of a document item; null when the document has none.
FileTreeItem* groupOf(zTreeItem* document, FileTreeNodeType type) {
    for (zTreeItem* child : document->children()) {
        FileTreeItem* group = asFileTreeItem(child);
        if (group != nullptr && group->aType() == type) {
            return group;
        }
    }
    return nullptr;
}

void expandIf(zTreeItem* item, char state) {
    // A document without pages or graphics has no such group, so fUpdateTree may pass null.
    if (item == nullptr) {
        return;
    }
    if (state == kOpen) {
        item->expand();
    } else {
        item->collapse();
    }
}

bool usableFolder(const bFile& folder) {
    const std::string path(folder.aAbsPath().view());
    // With an error code the test returns false instead of throwing when the path cannot be
    // examined. Write and search permission are both needed to create files in the folder.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error) &&
           access(path.c_str(), R_OK | W_OK | X_OK) == 0;
}

}  // namespace

FileTreeCtrl::FileTreeCtrl(zWindow* parent, zSizer* sizer, vdtFileSet& project)
    : zTreeCtrl(parent, sizer), project_(project) {
    setBackground(zColor{255, 255, 255});
    for (int i = 0; i < imageCount; ++i) {
        // The bitmap resources must have consecutive ids from firstBitmap, in the order of the
        // image indexes.
        addImage(zBitmap(zResId(firstBitmap + i)));
    }
}

FileTreeCtrl::~FileTreeCtrl() {
    // The items read the project while they go; the window deletes the project after the tree.
    removeAll();
}

FileTreeCtrl::Scanner FileTreeCtrl::sfSetScanner(Scanner scanner) {
    // Read before the replacement, so the caller can later put the former scanner back with the
    // same call. Null selects the engine's scanner, so the one in force is never null.
    const Scanner before = scannerInForce();
    scannerInForce() = scanner != nullptr ? scanner : frameUpdateScan;
    return before;
}

FileTreeItem* FileTreeCtrl::aSelectedItem() const {
    return asFileTreeItem(selected());
}

FileTreeItem* FileTreeCtrl::fTopLevel(FileTreeNodeType type) const {
    for (zTreeItem* top : topLevelItems()) {
        FileTreeItem* item = asFileTreeItem(top);
        if (item != nullptr && item->aType() == type) {
            return item;
        }
    }
    return nullptr;
}

FileTreeItem* FileTreeCtrl::fChildWithText(FileTreeItem* parent, const bString& text) const {
    const std::vector<zTreeItem*> items = parent != nullptr ? parent->children() : topLevelItems();
    for (zTreeItem* candidate : items) {
        FileTreeItem* item = asFileTreeItem(candidate);
        if (item != nullptr && item->aText() == text) {
            return item;
        }
    }
    return nullptr;
}

FileTreeItem* FileTreeCtrl::fAdd(FileTreeItem* item, FileTreeItem* parent) {
    // The unchecked cast relies on add giving back the item it was passed.
    return static_cast<FileTreeItem*>(add(item, parent));
}

bool FileTreeCtrl::fCheckDestDir() {
    const bFile folder = project_.Options().ProjectDir();
    if (usableFolder(folder)) {
        return true;
    }
    WShowFileMessage(this, badProjectFolderMessage, folder.aAbsPath(), WWarningOk);
    // Tested again once the message is closed: a folder the user has put right in the meantime
    // lets the command go on.
    return usableFolder(folder);
}

// Gives only success or failure; the error text is dropped here. A caller that has to show the
// text, such as cmdProperties, calls the scanner itself.
bool FileTreeCtrl::fUpdateScan(vdtFileSet& project, int row) {
    if (!fCheckDestDir()) {
        return false;
    }
    bool scanned = false;
    bString error;
    return scannerInForce()(project, bInt(row), scanned, error);
}

bool FileTreeCtrl::fUpdateTree(bool scan) {
    // Leaving before removeAll keeps the old tree on screen when the folder is unusable.
    if (!fCheckDestDir()) {
        return false;
    }

    Expansion expansion;
    if (FileTreeItem* root = fTopLevel(eDocumentsRoot)) {
        for (zTreeItem* child : root->children()) {
            FileTreeItem* document = asFileTreeItem(child);
            if (document == nullptr || document->aType() != eDocument) {
                continue;
            }
            std::string state = kCollapsedDocument;
            if (document->isExpanded()) {
                const FileTreeItem* pages = groupOf(document, ePagesGroup);
                const FileTreeItem* graphics = groupOf(document, eGraphicsGroup);
                // An open document with open pages and closed graphics gives "OOC". A missing
                // group is noted as closed, so one that first appears in this rebuild starts
                // collapsed under its open document.
                state = {kOpen, pages != nullptr && pages->isExpanded() ? kOpen : 'C',
                         graphics != nullptr && graphics->isExpanded() ? kOpen : 'C'};
            }
            // When two rows name the same file, emplace keeps the state of the first, and both
            // rows get it back.
            expansion.emplace(keyOf(document->aFile()), state);
        }
    }
    bFile chosen;
    if (const FileTreeItem* item = aSelectedItem()) {
        // A copy, because the selected item is gone after removeAll.
        chosen = item->aFile();
    }

    const int rows = project_.Files().aRows();
    // The progress started here is ended near the bottom of the method, so no return may come
    // between the two.
    if (scan) {
        bAppInfo().fStartProgress(rows);
    }
    removeAll();
    FileTreeItem* root = fAdd(new FileTreeItem(project_, eDocumentsRoot, bString()), nullptr);
    for (int row = 1; row < rows; ++row) {
        fAddDocument(root, row, scan);
        // fAddDocument returns nothing; the new document is the root's last child because items
        // are appended.
        FileTreeItem* document = asFileTreeItem(root->children().back());
        const auto remembered = expansion.find(keyOf(document->aFile()));
        if (remembered != expansion.end()) {
            const std::string& state = remembered->second;
            // The groups already exist, as fAddDocument has added them. A document that was not in
            // the old tree has no entry and keeps the state it was added with.
            expandIf(document, state[0]);
            expandIf(groupOf(document, ePagesGroup), state[1]);
            expandIf(groupOf(document, eGraphicsGroup), state[2]);
        }
    }
    root->expand();
    fAddSupportFiles();
    fAddAddedFiles();

    // Without an earlier selection, or with one that has no path, the first top-level item is
    // chosen. Otherwise the documents are searched before the support files, and a file found
    // among the documents ends the search.
    if (chosen.aAbsPath().isNull()) {
        const std::vector<zTreeItem*> top = topLevelItems();
        select(top.empty() ? nullptr : top.front());
    } else if (!fRecurseAndSelect(root, chosen)) {
        fRecurseAndSelect(fTopLevel(eSupportFolder), chosen);
    }
    if (scan) {
        bAppInfo().fEndProgress();
    }
    return true;
}

void FileTreeCtrl::fAddDocument(FileTreeItem* root, int row, bool scan) {
    FileTreeItem* document = fAdd(new FileTreeItem(project_, eDocument, row, 0), root);
    if (scan) {
        // The tree shows what the project holds after the scan, whether or not it succeeded:
        // the scan reports its own failures.
        fUpdateScan(project_, row);
    }
    // Read after the scan, which may change the tables; the groups and their counts must come from
    // the new contents.
    const vdtExternFiles& tables = project_.Files().Data().fAt(row).ExternFiles();
    const struct {
        const vdtExternFiles_Entry& table;
        FileTreeNodeType group;
        FileTreeNodeType member;
    } groups[] = {{tables.NewFiles(), ePagesGroup, ePage},
                  {tables.AnchoredFrames(), eGraphicsGroup, eGraphic}};
    for (const auto& kind : groups) {
        const int files = kind.table.aRows();
        // An empty table gets no group. With 2 pages and no graphics, the document gets a Pages
        // group with file numbers 0 and 1 and nothing else. The numbers start at 0 because they
        // index the table, unlike document rows.
        if (files <= 0) {
            continue;
        }
        FileTreeItem* group = fAdd(new FileTreeItem(project_, kind.group, row, 0), document);
        for (int number = 0; number < files; ++number) {
            fAdd(new FileTreeItem(project_, kind.member, row, number), group);
        }
        group->expand();
    }
}

void FileTreeCtrl::fAddSupportFiles() {
    const bFile folder = project_.fSupportFolder();
    FileTreeItem* root =
        fAdd(new FileTreeItem(project_, eSupportFolder, bString(), folder), nullptr);
    root->fSetLabel(FileTreeItem::supportRootLabel);
    // A project without a support folder still shows the root item, with nothing below it.
    if (!folder.aAbsPath().isNull()) {
        bSlistbFile entries;
        bcGetDirRecurseRelative(folder, entries);
        for (std::size_t i = 0; i < entries.entries(); ++i) {
            fInsertSupportFile(*static_cast<const bFile*>(entries.at(i)));
        }
    }
    root->expand();
}

void FileTreeCtrl::fAddAddedFiles() {
    for (const vdtFileSet::AddedFile& added : project_.fAddedFiles()) {
        fInsertAddedFile(added.folder, added.file);
    }
}

// Walks down from the support root one name at a time, adding what is missing, so the path must be
// relative to the support folder. An item already there is reused, which keeps a folder from
// appearing once for each file in it.
void FileTreeCtrl::fInsertSupportFile(const bFile& file) {
    FileTreeItem* parent = fTopLevel(eSupportFolder);
    if (parent == nullptr) {
        return;
    }
    const std::vector<bString> names = componentsOf(file.aPath());
    std::string walked;
    for (std::size_t i = 0; i < names.size(); ++i) {
        walked += (i == 0 ? "" : "/") + std::string(names[i].view());
        FileTreeItem* child = fChildWithText(parent, names[i]);
        if (child == nullptr) {
            // The listing names a folder before its contents; a folder on the way that was not
            // listed is still a folder.
            const bool last = i + 1 == names.size();
            // For "css/main.css" with css not yet in the tree, css is built as a directory below
            // its parent's path, while main.css takes the listed file itself. Only the last name
            // can become a file item.
            const bFile stands =
                last ? file : bFile(parent->aFile(), bPathType::eUNIX, names[i], bFile::directory);
            const FileTreeNodeType type =
                !last || stands.fIsDirectory() ? eSupportFolder : eSupportFile;
            child = fAdd(new FileTreeItem(project_, type, names[i], stands), parent);
        }
        parent = child;
    }
}

// The folder exists as names in the tree, not as a path on disk, so its items are given no file.
// "img/icons" makes or reuses two nested items; an empty folder leaves the parent null and puts
// the file at the top level.
void FileTreeCtrl::fInsertAddedFile(const bString& folder, const bFile& file) {
    FileTreeItem* parent = nullptr;
    for (const bString& name : componentsOf(folder)) {
        FileTreeItem* child = fChildWithText(parent, name);
        if (child == nullptr) {
            child = fAdd(new FileTreeItem(project_, eAddedFolder, name), parent);
        }
        parent = child;
    }
    fAdd(new FileTreeItem(project_, eAddedFile, file.basename(), file), parent);
    if (parent != nullptr) {
        parent->expand();
    }
}

bool FileTreeCtrl::fRecurseAndSelect(FileTreeItem* item, const bFile& file) {
    if (item == nullptr) {
        return false;
    }
    // Items without a path are passed over but their children are still searched. An item is
    // tested before its children, so the first match from the top is selected.
    if (!item->aFile().aAbsPath().isNull() && item->aFile() == file) {
        select(item);
        ensureVisible(item);
        return true;
    }
    for (zTreeItem* child : item->children()) {
        if (fRecurseAndSelect(asFileTreeItem(child), file)) {
            return true;
        }
    }
    return false;
}

int FileTreeCtrl::command(zCommandEvt* event) {
    using Command = int (FileTreeCtrl::*)(zCommandEvt*);
    static const struct {
        int id;
        Command run;
    } kCommands[] = {
        {cmdIdProperties, &FileTreeCtrl::cmdProperties},
        {cmdIdView, &FileTreeCtrl::cmdView},
        {cmdIdGenerate, &FileTreeCtrl::cmdGenerate},
        {cmdIdAdd, &FileTreeCtrl::cmdAdd},
        {cmdIdDelete, &FileTreeCtrl::cmdDelete},
        {cmdIdRearrange, &FileTreeCtrl::cmdRearrange},
    };
    if (event == nullptr) {
        return 0;
    }
    for (const auto& entry : kCommands) {
        if (entry.id == event->cmd()) {
            (this->*entry.run)(event);
            // Means the command was recognised, even if it found nothing to do; the handler's own
            // result is dropped. An unknown id gives 0.
            return 1;
        }
    }
    return 0;
}

int FileTreeCtrl::mouseButtonDown(zMouseClickEvt* event) {
    if (event == nullptr) {
        return 0;
    }
    // Comes before the selection test because the commands behind a double click check the
    // selection themselves.
    if (event->isDoubleClick()) {
        return doubleClick(event);
    }
    const FileTreeItem* item = aSelectedItem();
    if (item == nullptr) {
        return 0;
    }
    if (WMain* main = mainWindow()) {
        main->fUpdateStyleViewer();
    }
    if (event->isButtonDown(3)) {
        // What the menu greys by the node type of the selection.
        static const struct {
            FileTreeNodeType type;
            int greyed[3];
        } kGreyed[] = {
            {eSupportFolder, {cmdIdProperties, cmdIdView, cmdIdGenerate}},
            {eAddedFolder, {cmdIdProperties, cmdIdView, cmdIdGenerate}},
            {eSupportFile, {cmdIdProperties, cmdIdGenerate, 0}},
            {eAddedFile, {cmdIdProperties, cmdIdGenerate, 0}},
        };
        zMenu menu{zResId(popupMenuId)};
        // Types without a row here, the documents root down to single graphics, keep the menu as
        // it is. For a support file, Properties and Generate are greyed and the 0 that fills the
        // third place is skipped.
        for (const auto& row : kGreyed) {
            if (row.type != item->aType()) {
                continue;
            }
            for (int id : row.greyed) {
                if (id != 0) {
                    menu.enableItem(id, false);
                }
            }
        }
        menu.popup(this);
    }
    return 0;
}

int FileTreeCtrl::doubleClick(zMouseClickEvt*) {
    bInt choice;
    bAppInfo().fGetOption("ondoubleclick", choice);
    // An option value of 0 views the item, any other opens its properties. Null is allowed because
    // neither command reads its event.
    return choice.aValue() == 0 ? cmdView(nullptr) : cmdProperties(nullptr);
}

int FileTreeCtrl::notify(zNotifyEvt*) {
    return 0;
}

int FileTreeCtrl::cmdProperties(zCommandEvt*) {
    const FileTreeItem* item = aSelectedItem();
    // Relies on the order of FileTreeNodeType: the document types run up to eGraphic, and the
    // support and added types follow. A new type must be placed accordingly.
    if (item == nullptr || item->aType() > eGraphic) {
        return 0;
    }
    // The pages show what the scans found: bring them up to date first.
    bString error;
    bool scanned = false;
    // The root stands for all documents. A group, page or graphic carries the row of its document,
    // so only that document is scanned.
    const bool current =
        item->aType() == eDocumentsRoot
            ? updateAllScans(project_, error)
            : scannerInForce()(project_, bInt(static_cast<int>(item->aRow())), scanned, error);
    if (!current) {
        const zMessage box(this, error, WMainIdentity::messageCaption, WWarningOk);
        return 0;
    }
    const auto dialog = std::make_unique<DFileProperties>(this);
    dialog->modal();
    if (dialog->aChanged()) {
        // The rebuild deletes the item read above, so it must not be used from here on.
        fUpdateTree(true);
    }
    return 0;
}

int FileTreeCtrl::cmdAdd(zCommandEvt*) {
    WMain* main = mainWindow();
    const auto dialog = std::make_unique<DFileAdd>(main, zResId(DFileAdd::dialogId));
    dialog->modal();
    if (!dialog->completed()) {
        return 0;
    }
    const bSlistbFile& files = dialog->aFiles();
    const bool documents = dialog->fAddsDocuments();
    for (std::size_t i = 0; i < files.entries(); ++i) {
        // The dialog's choice holds for all its files: they are either opened through the main
        // window, if there is one, or added to the project as documents.
        if (!documents) {
            if (main != nullptr) {
                main->fDoHandleOpen(files.fFileAt(i));
            }
            continue;
        }
        bool failed = false;
        bString error;
        frameAddDocument(project_, bInt(dialog->aInsertRow()), files.fFileAt(i), failed, error);
        // A failed file is reported and the loop goes on, so the remaining files are still added.
        if (failed) {
            const zMessage box(this, error, WMainIdentity::messageCaption, WWarningOk);
        }
    }
    fUpdateTree(true);
    return 0;
}

int FileTreeCtrl::cmdRearrange(zCommandEvt*) {
    const auto dialog =
        std::make_unique<DFileArrange>(mainWindow(), zResId(DFileArrange::dialogId));
    dialog->modal();
    // A cancelled dialog or an unchanged order leaves the project alone and saves a rebuild with
    // its scans.
    if (dialog->completed() && dialog->aChanged()) {
        project_.fRearrangeDocuments(dialog->aOrder());
        fUpdateTree(true);
    }
    return 0;
}
