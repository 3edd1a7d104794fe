// The wizard command: the new-project wizard over a template loaded as New loads it, after the
// user's actions, with what its caller reads and what the project holds. The engine's road adds
// and scans the documents; MIF is read directly, without FrameMaker.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DProjectWizard.h"
#include "DProjectWizardPage1.h"
#include "DProjectWizardPage2.h"
#include "DProjectWizardPage3.h"
#include "DProjectWizardPage4.h"
#include "WMain.h"
#include "bEscapedText.h"
#include "commands.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "windowrun.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zRadioController.h"
#include "zTabCtrl.h"

namespace guiprobe {

namespace {

// The words of the actions and the number of arguments each takes.
struct ActionWord {
    const char* word;
    std::size_t arguments;
};

// The counts drive fParseActions, and fRun has to know each word: one added here without a branch
// there would end up in its last branch and cancel the wizard.
const ActionWord kActionWords[] = {
    {"name", 1}, {"location", 1}, {"document", 1}, {"elements", 0}, {"tab", 1},    {"map", 3},
    {"next", 0}, {"back", 0},     {"later", 0},    {"finish", 0},   {"cancel", 0},
};

// One parsed action. Its arguments number exactly what kActionWords gives for the word, which is
// why fRun and fMap index them unchecked.
struct Action {
    std::string word;
    std::vector<std::string> arguments;
};

// Reads the whole list before anything runs, so one unknown word or missing argument refuses the
// command with no action carried out.
bool fParseActions(const std::vector<char*>& words, std::size_t first,
                   std::vector<Action>& actions) {
    // The body moves the index itself. For `map 1 3 2 next` starting at index 1, the arguments are
    // words 2 to 4 and the index becomes 5, that of `next`.
    for (std::size_t at = first; at < words.size();) {
        const ActionWord* found = nullptr;
        for (const ActionWord& candidate : kActionWords) {
            if (std::strcmp(words[at], candidate.word) == 0) {
                found = &candidate;
            }
        }
        // The last argument must lie inside the list: with five words, `name` at index 4 is
        // refused because 4 + 1 reaches 5, while `next` there is accepted.
        if (found == nullptr || at + found->arguments >= words.size()) {
            return false;
        }
        Action action{found->word, {}};
        for (std::size_t i = 1; i <= found->arguments; ++i) {
            action.arguments.emplace_back(words[at + i]);
        }
        actions.push_back(action);
        at += 1 + found->arguments;
    }
    return true;
}

// Rows FIRST to LAST selected, then combo entry ENTRY chosen; false for numbers it cannot take.
bool fMap(DProjectWizardPage3& page, const std::vector<std::string>& arguments) {
    int first = 0;
    int last = 0;
    int entry = 0;
    // ENTRY counts from 0, so a combo with four entries takes 0 to 3.
    if (!fParseInt(arguments[0].c_str(), first) || !fParseInt(arguments[1].c_str(), last) ||
        !fParseInt(arguments[2].c_str(), entry) || entry < 0 || entry >= page.aCombo()->count()) {
        return false;
    }
    page.aTable()->setSelection({1, 2, first, last});
    page.aCombo()->selection(entry);
    // The change notice is sent by hand once rows and entry are both set, so that whatever handles
    // it finds the new state.
    page.aCombo()->notify(zNotifyEvt::selChange);
    return true;
}

// A label is read from the selected tab, so each tab is selected in turn until one matches. The
// change notice goes out for the match alone; without a match the last tab tried stays selected
// and no notice is sent.
bool fChooseTab(DProjectWizardPage3& page, const std::string& label) {
    zTabCtrl& tabs = *page.aTabs();
    for (int i = 0; i < tabs.count(); ++i) {
        tabs.selectTabAt(i);
        if (fShown(tabs.selectedLabel()) == label) {
            tabs.notify(zNotifyEvt::selChange);
            return true;
        }
    }
    return false;
}

// Runs one action; false for arguments it cannot take.
bool fRun(WindowRun& run, DProjectWizard& wizard, const Action& action) {
    const std::string& word = action.word;
    const std::string argument = action.arguments.empty() ? std::string() : action.arguments[0];
    if (word == "name") {
        wizard.aPage1()->aNameEdit()->setFileText(bString(argument));
    } else if (word == "location") {
        wizard.aPage1()->aLocationEdit()->setFileText(bString(argument));
    } else if (word == "document") {
        // The answer is set before the click because the dialog is answered while the click is
        // being handled. The word `cancel` gives an empty path, which WindowRun answers by closing
        // the dialog; a document of that name can be given as ./cancel.
        run.fAnswerOpenWith(argument == "cancel" ? std::string() : fAbsoluteArgument(argument));
        wizard.aPage2()->clickedBrowse(nullptr);
    } else if (word == "elements") {
        zCheckBox& box = *wizard.aPage2()->aElementsCheck();
        // Toggles the box as a click would. A disabled box is left as it is, and the action still
        // counts as done.
        if (box.isEnabled()) {
            box.check(box.check() == 0);
        }
    } else if (word == "tab") {
        return fChooseTab(*wizard.aPage3(), argument);
    } else if (word == "map") {
        return fMap(*wizard.aPage3(), action.arguments);
    } else if (word == "next" || word == "back") {
        word == "next" ? wizard.next() : wizard.back();
        // The page is printed after the move, so the output shows whether the wizard went on or
        // stayed where it was.
        std::printf("page %d\n", wizard.currentPageId());
    } else if (word == "later") {
        // This only chooses the radio button; the wizard ends with a separate `finish`.
        wizard.aPage4()->aRadio().check(DProjectWizardPage4::convertLaterRadio);
    } else if (word == "finish") {
        // The same call as for `next`, but without printing a page.
        wizard.next();
    } else {
        // Only `cancel` gets here, as fParseActions lets no other remaining word through.
        wizard.cancel();
    }
    return true;
}

// `head`, a blank and the bytes of `path`, then a line feed.
void fPrintPath(const std::string& head, const bString& path) {
    std::printf("%s ", head.c_str());
    // The bytes go out undecoded and by length, so a name that is not valid in the locale's
    // codeset is printed unchanged.
    std::fwrite(path.data(), 1, path.length(), stdout);
    std::putchar('\n');
}

void fPrintResult(const DProjectWizard& wizard, const vdtFileSet& project) {
    if (wizard.aFinished()) {
        std::printf("finished 1 convert %d\n", wizard.aConvertNow() ? 1 : 0);
    } else {
        std::puts("finished 0");
    }
    // Row 0 is left out: with aRows() at 3, rows 1 and 2 are printed.
    for (int row = 1; row < project.Files().aRows(); ++row) {
        fPrintPath("row " + std::to_string(row),
                   project.Files().Data().fAt(row).FileInfo().aAbsPath());
    }
    fPrintPath("file", project.FileInfo().aAbsPath());
    // The mapping is printed only if the actions left the wizard on page 3.
    if (wizard.currentPageId() != DProjectWizardPage3::pageId) {
        return;
    }
    const zTableModel& model = wizard.aPage3()->aModel();
    // The model's rows count from 1, so the last one equals rows().
    for (int row = 1; row <= model.rows(); ++row) {
        std::printf("map %s %s\n", bQuotedText(fShown(model.cell(1, row))).c_str(),
                    bQuotedText(fShown(model.cell(2, row))).c_str());
    }
}

}  // namespace

int fWizard(int argc, char** argv) {
    WindowOptions options;
    std::vector<Action> actions;
    // The first remaining word is the template's path, so the actions start at index 1; the empty
    // test has to come before both uses.
    if (!fParseWindowOptions(argc, argv, options) || options.rest.empty() ||
        !fParseActions(options.rest, 1, actions)) {
        return kUsage;
    }
    WindowRun run(options);
    // The documents are added and scanned through the engine, enabled as start-up enables it.
    framepEnableEngine();
    // The project is owned here, since the wizard only gets a reference. The order of declaration
    // matters: the wizard is destroyed first, then the project, and the window run last.
    std::unique_ptr<vdtFileSet> project(fLoadProject(options.rest[0]));
    if (project == nullptr) {
        return 1;
    }
    DProjectWizard wizard(&run.aMain(), *project);
    for (const Action& action : actions) {
        // The first refused action ends the command without a result, though the actions before it
        // have already taken effect on the project and the wizard.
        if (!fRun(run, wizard, action)) {
            std::fprintf(stderr, "guiprobe: the wizard cannot take %s there\n",
                         action.word.c_str());
            return kUsage;
        }
    }
    fPrintResult(wizard, *project);
    return 0;
}

}  // namespace guiprobe
