// The file properties dialog: a project window opened, a tree item selected, the Properties
// command run, the dialog worked as a user would and what it shows printed.
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DFileProperties.h"
#include "DFilePropertiesGeneral.h"
#include "DFilePropertiesMappings.h"
#include "FileTreeCtrl.h"
#include "WMain.h"
#include "WProject.h"
#include "bEscapedText.h"
#include "bInt.h"
#include "commands.h"
#include "files/bFile.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "propertypages.h"
#include "windowrun.h"
#include "zApp.h"
#include "zButton.h"
#include "zListBox.h"
#include "zModal.h"
#include "zStaticText.h"
#include "zTabCtrl.h"

namespace guiprobe {

namespace {

// Opens a project, selects a tree item and runs its Properties command, with the dialog worked by
// the remaining words. PropertiesActions::fRun is the dialog answer: it prints the tabs, runs the
// words in order and prints the page shown at the end. Each word is offered first to
// fPropertyPageAction and handled here only when that declines it; printing is shared in the same
// way. What happened in the dialog comes back to fProperties through the failed and accepted
// flags, which decide the exit code and whether --save writes the project.
std::string quoted(const std::string& text) {
    return bQuotedText(text);
}

// Joins the titles in page order: pages A and B print as "tabs A|B".
void printTabs(const DFileProperties& dialog) {
    std::string line = "tabs ";
    for (std::size_t at = 0; at < dialog.pages().size(); ++at) {
        line += (at > 0 ? "|" : "") + fShown(dialog.pages()[at]->title());
    }
    std::puts(line.c_str());
}

void printMappings(const DFilePropertiesMappings& page) {
    std::printf("category %d\n", page.aCategory());
    const zTableModel* model = page.aTable()->model();
    // Table rows and columns count from 1, while the combo entries below count from 0.
    for (int row = 1; row <= model->rows(); ++row) {
        std::printf("row %s %s\n", quoted(fShown(model->cell(1, row))).c_str(),
                    quoted(fShown(model->cell(2, row))).c_str());
    }
    std::string combo = "combo ";
    for (int entry = 0; entry < page.aCombo()->count(); ++entry) {
        combo += (entry > 0 ? "|" : "") + fShown(page.aCombo()->textAt(entry));
    }
    std::puts(combo.c_str());
    std::printf("global %d%s\n", page.aGlobal()->check(),
                page.aGlobal()->isEnabled() ? "" : " disabled");
}

void printGeneral(const DFilePropertiesGeneral& page) {
    // The time label holds either file text or display text, and the two are decoded by different
    // functions, so the page is asked which one it has.
    const std::string time = page.aTimeIsFileText() ? fShownFile(page.aTimeText()->fileText())
                                                    : fShown(page.aTimeText()->text());
    std::printf("general %s %s %s %s\n", quoted(fShownFile(page.aNameText()->fileText())).c_str(),
                quoted(fShown(page.aTypeText()->text())).c_str(),
                quoted(fShown(page.aSizeText()->text())).c_str(), quoted(time).c_str());
}

void printPage(const DFileProperties& dialog) {
    const zDialogPage* shown = dialog.currentPage();
    if (shown == dialog.aMappings()) {
        printMappings(*dialog.aMappings());
    } else if (shown == dialog.aGeneral()) {
        printGeneral(*dialog.aGeneral());
    } else {
        // The result is not needed: for a page that function does not know, nothing is printed.
        fPrintPropertyPage(dialog);
    }
}

// Works the dialog through the actions: each changes what the user sees as a click would, and
// runs the notification the click sends.
class PropertiesActions {
  public:
    // The project is held by reference and read when the dialog ends, so it must outlive the
    // actions.
    PropertiesActions(std::vector<char*> words, vdtFileSet& project)
        : words_(std::move(words)), project_(project) {}

    int fRun(zModalRun& run) {
        auto* dialog = dynamic_cast<DFileProperties*>(run.window);
        if (dialog == nullptr) {
            return zModalRun::closeRequest;
        }
        printTabs(*dialog);
        // Kept for the `edit` action, which looks for the open cell editor among this window's
        // children.
        window_ = static_cast<QWidget*>(run.toolkitWindow);
        for (std::size_t at = 0; at < words_.size(); ++at) {
            const std::string action = words_[at];
            if (action == "ok" || action == "cancel") {
                // The order matters: the page is printed as the user sees it before the press,
                // while `changed` and `modified` are read after it and so include what the button
                // did. The dialog object must still exist at that point.
                printPage(*dialog);
                fPressButton(run, action == "ok" ? "OK" : "Cancel");
                std::printf("changed %d\nmodified %d\n", dialog->aChanged() ? 1 : 0,
                            project_.aModified() ? 1 : 0);
                accepted_ = action == "ok";
                return 0;
            }
            if (!fAct(*dialog, action, at)) {
                failed_ = true;
                // Leaves the loop instead of returning, so the page is still printed as it stood
                // when the action failed.
                break;
            }
        }
        printPage(*dialog);
        return zModalRun::closeRequest;
    }
    bool aFailed() const { return failed_; }
    bool aAccepted() const { return accepted_; }

  private:
    // Moves `at` onto the argument before parsing it. A word that is no number leaves `at`
    // advanced, which does not matter because the failed action ends the script.
    bool fNumber(std::size_t& at, int& value) {
        return at + 1 < words_.size() && fParseInt(words_[++at], value);
    }

    bool fAct(DFileProperties& dialog, const std::string& action, std::size_t& at) {
        // Asked first, since `select` and `choose` also exist on other pages. Only notTheirs lets
        // the word go on to the actions below; done and failed are final.
        const PageAction page = fPropertyPageAction(dialog, window_, words_, at);
        if (page != PageAction::notTheirs) {
            return page == PageAction::done;
        }
        DFilePropertiesMappings& mappings = *dialog.aMappings();
        int first = 0;
        int last = 0;
        if (action == "page" && at + 1 < words_.size()) {
            const std::string name = words_[++at];
            for (std::size_t index = 0; index < dialog.pages().size(); ++index) {
                // The title must match exactly as shown, and the first page that has it is taken.
                if (fShown(dialog.pages()[index]->title()) == name) {
                    dialog.selectPage(static_cast<int>(index));
                    return true;
                }
            }
            return false;
        }
        if (action == "tab" && fNumber(at, first)) {
            // The notification is sent only if the tab could be selected; the comma drops its
            // result so that the whole expression yields true.
            return mappings.aTabs()->selectTab(first) &&
                   (mappings.aTabs()->notify(zNotifyEvt::selChange), true);
        }
        if (action == "select" && fNumber(at, first) && fNumber(at, last)) {
            // The range is given as first column, last column, first row, last row: "select 2 4"
            // makes {1, 2, 2, 4}, both columns of rows 2 to 4.
            mappings.aTable()->setSelection(zTableRange{1, 2, first, last});
            mappings.aTable()->notify(zNotifyEvt::selChange);
            return true;
        }
        if (action == "choose" && fNumber(at, first)) {
            // Entries run from 0 to count - 1: with three entries 2 is taken, and 3 or -1 fails
            // the action.
            if (first < 0 || first >= mappings.aCombo()->count()) {
                return false;
            }
            mappings.aCombo()->selection(first);
            mappings.aCombo()->notify(zNotifyEvt::selChange);
            return true;
        }
        if (action == "global") {
            // A greyed box takes no click.
            if (mappings.aGlobal()->isEnabled()) {
                mappings.aGlobal()->check(mappings.aGlobal()->check() == 0);
                mappings.aGlobal()->notify(zNotifyEvt::clicked);
            }
            // Done even when the box was greyed, so the script continues.
            return true;
        }
        return false;
    }

    std::vector<char*> words_;
    vdtFileSet& project_;
    QWidget* window_ = nullptr;
    bool failed_ = false;
    bool accepted_ = false;
};

}  // namespace

int fProperties(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options)) {
        return kUsage;
    }
    bool save = false;
    std::vector<char*> rest;
    // --save may stand anywhere among the words. It is taken out here, so the positions used below
    // do not depend on it.
    for (char* word : options.rest) {
        if (std::strcmp(word, "--save") == 0) {
            save = true;
        } else {
            rest.push_back(word);
        }
    }
    // The first two words are needed to open the project and pick the item. Actions are optional:
    // without them the dialog is printed and closed.
    if (rest.size() < 2) {
        return kUsage;
    }
    WindowRun run(options);
    // The Properties command scans first, through the engine as the program's start-up enables
    // it.
    framepEnableEngine();
    // The kit's own control classes, as start-up registers them: the pages' tables.
    app->initIntPack();
    if (!fOpenProjectForMenus(run.aMain(), rest[0], rest[1])) {
        return 1;
    }
    WProject* window = run.aMain().fActiveProject();
    if (window == nullptr) {
        return 1;
    }
    vdtFileSet& project = window->aProject();
    PropertiesActions actions(std::vector<char*>(rest.begin() + 2, rest.end()), project);
    // Installed before the command below, which raises the dialog. The lambda refers to `actions`,
    // so that object must live until the command has returned.
    run.fAnswerDialogsWith([&actions](zModalRun& dialog) { return actions.fRun(dialog); });
    window->aTree()->cmdProperties(nullptr);
    if (actions.aFailed()) {
        return kUsage;
    }
    // Nothing is written after cancel or when the words end without ok, because accepted_ is set
    // by ok alone.
    if (save && actions.aAccepted()) {
        bool openFailed = false;
        bool writeFailed = false;
        // The return value alone decides the outcome; the two flags are there because the call
        // takes them.
        if (!vdtFileSet::fSaveToVDTFile(project.FileInfo(), bFile::vdtFileSet70, project,
                                        openFailed, writeFailed)) {
            std::puts("save failed");
            return 1;
        }
    }
    return 0;
}

}  // namespace guiprobe
