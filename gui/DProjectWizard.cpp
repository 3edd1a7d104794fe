/*
 * Walks the user through four pages that work on the caller's project in place. The constructor
 * keeps a copy of the project and builds the pages; after that onNext, onBack and onCancel choose
 * their work by the current page id. Next on the name page converts the project, on the documents
 * page it adds and scans the files and has page 3 fill its table, and on page 3 it writes the
 * mappings. A step that fails shows a message and returns 1, so the page stays.
 */
#include "DProjectWizard.h"

#include <string_view>

#include "DProjectWizardPage1.h"
#include "DProjectWizardPage2.h"
#include "DProjectWizardPage3.h"
#include "DProjectWizardPage4.h"
#include "DProjectWizardRoad.h"
#include "WMain.h"
#include "WMessage.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "charmaps/vdtCharMapSet.h"
#include "files/bSlistbFile.h"
#include "files/bcDirListing.h"
#include "files/bcFileNames.h"
#include "resourceIds.h"
#include "zEditLine.h"
#include "zFontSpec.h"
#include "zListBox.h"
#include "zMessage.h"
#include "zPicture.h"

namespace {

// Compared with an entry's extension alone, hence no leading dot.
const bString kProjectExtension("vdt");
constexpr const char* kHelpContext = "user_guide";

// Ties a page id to its help topic; onHelp shows nothing for a page that has no row in the table.
struct PageHelp {
    int page;
    const char* topic;
};
const PageHelp kHelpTopics[] = {
    {DProjectWizardPage1::pageId, "projwiz1"},
    {DProjectWizardPage2::pageId, "projwiz2"},
    {DProjectWizardPage3::pageId, "projwiz3"},
    {DProjectWizardPage4::pageId, "projwiz4"},
};

// The base sizes its page area by the first page before the pages are made.
zPageDef* firstPage() {
    // Static, because the base class receives a pointer that has to stay valid after this function
    // returns. The constructor makes a separate definition for the real page 1.
    static zPageDef first{zResId(DProjectWizardPage1::pageId)};
    return &first;
}

// One choice per character-map set, in the project's order: "NAME (CHARSET)".
std::vector<bString> charsetChoices(const vdtFileSet& project) {
    std::vector<bString> choices;
    const vdtSelection_CharMapSets& sets = project.CharMapSets();
    for (int row = 0; row < sets.aRows(); ++row) {
        const vdtCharMapSet& set = sets.Data().fAt(row);
        if (!set.fHasName()) {
            continue;
        }
        bString choice = set.Name();
        choice += " (";
        choice += set.Charset();
        choice += ")";
        choices.push_back(choice);
    }
    return choices;
}

// Whether the folder holds an entry named like a project file.
bool holdsProject(const bFile& folder) {
    bSlistbFile entries;
    bcGetDirRelative(folder, entries);
    // The first match settles the answer; an empty listing gives false.
    for (std::size_t i = 0; i < entries.entries(); ++i) {
        if (entries.fFileAt(i).extension() == kProjectExtension) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The copy and the charset texts are made in the initializer list, before a page exists that could
// change the project.
DProjectWizard::DProjectWizard(zWindow* parent, vdtFileSet& project)
    : zWizardDialog(parent, firstPage(), WS_POPUP | WS_CAPTION | WS_SYSMENU, bString()),
      project_(project),
      saved_(project),
      charsets_(charsetChoices(project)) {
    // The copy is a value of its own; the name is no member of the stored project.
    saved_.aName() = project.aName();
    setFont(zFontSpec("Helv", 120, 400));
    // For each page the definition is added to the wizard first and the page object is then built
    // on it.
    auto* page = new zPageDef(zResId(DProjectWizardPage1::pageId));
    addPage(page);
    page1_ = new DProjectWizardPage1(this, page, project_, charsets_);
    page = new zPageDef(zResId(DProjectWizardPage2::pageId));
    addPage(page);
    page2_ = new DProjectWizardPage2(this, page, project_);
    page = new zPageDef(zResId(DProjectWizardPage3::pageId));
    addPage(page);
    page3_ = new DProjectWizardPage3(this, page, project_);
    page = new zPageDef(zResId(DProjectWizardPage4::pageId));
    addPage(page);
    page4_ = new DProjectWizardPage4(this, page);
    setIcon(zIcon(zResId(iconId)));
    setText(zResId(captionString).loadStr());
    // Comes last, when all four page pointers, the icon and the caption are set.
    show();
}

DProjectWizard::~DProjectWizard() = default;

// The text is tested as it stands: "a/b" fails on its slash, while "..." and ".notes" pass because
// only the exact names "." and ".." are refused.
bool DProjectWizard::sfIsValidName(const bString& name) {
    const std::string_view text = name.view();
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string_view::npos;
}

int DProjectWizard::onBack(zEvent*) {
    switch (currentPageId()) {
        case DProjectWizardPage2::pageId:
            // The folder made on disk stays; the project is the template again, name and file
            // included, and page 3 reads the restored defaults row through the project.
            project_ = saved_;
            // The name is restored by hand just as the constructor saved it by hand, since the
            // assignment is not relied on to carry it.
            project_.aName() = saved_.aName();
            break;
        case DProjectWizardPage3::pageId:
            // Next on page 2 adds the documents again, so they must go now or they would be in the
            // project twice.
            fRemoveDocuments();
            break;
        // Leaving page 4 undoes nothing: the mappings that page 3 wrote stay, and page 3 keeps its
        // state for another Next.
        default:
            break;
    }
    return 0;
}

int DProjectWizard::onNext(zEvent*) {
    switch (currentPageId()) {
        case DProjectWizardPage1::pageId:
            return fNextOnName();
        case DProjectWizardPage2::pageId:
            return fNextOnDocuments();
        case DProjectWizardPage3::pageId:
            // The result only tells whether mappings were changed; it does not hold the wizard on
            // page 3.
            page3_->fCommittAnyChanges();
            return 0;
        default:
            return 0;
    }
}

// The checks come before the conversion, so a bad name or a "no" to the question leaves the
// project as it was.
int DProjectWizard::fNextOnName() {
    const bString name = page1_->aNameEdit()->fileText();
    if (!sfIsValidName(name)) {
        WShowFileMessage(this, resid::kMsgInvalidProjectName, name, WWarningOk);
        return 1;
    }
    bFile here;
    bcGetCurrentDir(here);
    // The typed location is taken from the current directory: with "/home/a", location "work" and
    // name "book", the folder checked below is /home/a/work/book.
    const bFile location(here, bPathType::eNative, page1_->aLocationEdit()->fileText(),
                         bFile::directory);
    const bFile folder(location, bPathType::eNative, name, bFile::directory);
    // The question appears only when a project file was found, and every answer but yes keeps the
    // page.
    if (holdsProject(folder) && WShowFileMessage(this, resid::kMsgFolderHoldsProject,
                                                 DProjectWizardPage1::sfFolderText(folder),
                                                 WQuestionYesNo) != zMessage::yes) {
        return 1;
    }
    // Takes the parent location and the name separately; `folder` serves only the check above.
    if (!project_.fConvertToNewProject(name, location)) {
        WShowFileMessage(this, resid::kMsgCannotCreateProject, name, WWarningOk);
        return 1;
    }
    const int charset = page1_->aCharsetCombo()->selection();
    // A negative selection means that no row is chosen, and the project's own default then stays.
    if (charset >= 0) {
        project_.fSetDefaultCharset(bInt(charset));
    }
    return 0;
}

int DProjectWizard::fNextOnDocuments() {
    project_.fSetUsesElementsForParagraphs(page2_->fUsesElements());
    bAppInfo().fStartProgress(2);
    const bSlistbFile& documents = page2_->aDocuments();
    bool anyFailed = false;
    // A failure does not stop the loop: `failed` and `error` start fresh for each document, and
    // anyFailed remembers that one went wrong.
    for (std::size_t i = 0; i < documents.entries(); ++i) {
        bool failed = false;
        bString error;
        DProjectWizardAddAsLast(project_, documents.fFileAt(i), failed, error);
        anyFailed = anyFailed || failed;
    }
    bool scanned = false;
    // The scan runs only when every document was added, and page 3 is filled only after a scan
    // that succeeded.
    if (!anyFailed) {
        bString error;
        scanned = DProjectWizardRoad::sfRoad().updateAllScan(project_, error);
        if (scanned) {
            page3_->fUpdateWithFiles();
        }
    }
    // Reached on success and failure alike, so the progress is closed before a message can appear.
    bAppInfo().fEndProgress();
    // Still false when adding failed as well as when the scan did, so one message serves both.
    if (!scanned) {
        WShowFileMessage(this, resid::kMsgCannotScan, project_.aName(), WWarningOk);
        return 1;
    }
    return 0;
}

void DProjectWizard::fRemoveDocuments() {
    // Rearranging to an empty list leaves no document in the project.
    project_.fRearrangeDocuments(bSlistbFile());
}

int DProjectWizard::onCancel(zEvent*) {
    const int page = currentPageId();
    // These pages come after the step that added documents to the project.
    if (page == DProjectWizardPage3::pageId || page == DProjectWizardPage4::pageId) {
        fRemoveDocuments();
    }
    return 0;
}

int DProjectWizard::onHelp(zEvent*) {
    WMain* main = mainWindow();
    // Help is displayed by the main window, so without one the request is dropped.
    if (main == nullptr) {
        return 0;
    }
    for (const PageHelp& help : kHelpTopics) {
        if (help.page == currentPageId()) {
            main->fDisplayHelp(kHelpContext, help.topic);
        }
    }
    return 0;
}

int DProjectWizard::onFinish(zEvent*) {
    // Set only here, so both flags stay false when the wizard is cancelled. The answer of page 4
    // is copied now for the caller to read after the modal run.
    finished_ = true;
    convertNow_ = page4_->fConvertNow();
    return 0;
}
