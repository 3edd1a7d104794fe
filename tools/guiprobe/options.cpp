// The project window's option pane: a project loaded, its window opened, the user's actions run
// on the pane's controls and every control printed as the user sees it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OptionPane.h"
#include "WMain.h"
#include "WProject.h"
#include "commands.h"
#include "files/bFile.h"
#include "files/bcFileNames.h"
#include "framepEnableEngine.h"
#include "project/vdtFileSet.h"
#include "windowrun.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zListBox.h"
#include "zStaticText.h"

namespace guiprobe {

namespace {

// A label as read: "&" marks the mnemonic, "&&" stands for "&".
std::string withoutMnemonic(const std::string& label) {
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
        } else if (label[i] == '&') {
            continue;
        }
        shown += label[i];
    }
    return shown;
}

std::string labelOf(const zWindow& control) {
    return withoutMnemonic(fShown(control.text()));
}

template <class Control>
Control* controlWithId(const OptionPane& pane, int id) {
    for (zControl* control : pane.aControls()) {
        if (control->id() == id) {
            return dynamic_cast<Control*>(control);
        }
    }
    return nullptr;
}

bool isGroup(const zControl& control) {
    return (control.style() & BS_TYPEMASK) == BS_GROUPBOX;
}

// A relative folder is taken in the working folder, as the user of the shell means it.
std::string absoluteFolder(const char* text) {
    bFile here;
    bcGetCurrentDir(here);
    const bFile folder(here, bPathType::eNative, bString(text), bFile::directory);
    return std::string(folder.aAbsPath().view());
}

// The text typed into a field, then the focus leaving it.
void typeInto(zEditLine* field, const char* text) {
    field->setFileText(bString(text));
    field->notify(zNotifyEvt::focusLost);
}

// The user's choice in a combo, by row.
void choose(zComboBoxStatic* combo, int row) {
    combo->selection(row);
    combo->notify(zNotifyEvt::selChange);
}

// Runs one action; false for one it does not know or cannot take.
bool runAction(OptionPane& pane, WindowRun& run, const std::vector<char*>& words, std::size_t& at) {
    if (at + 1 >= words.size()) {
        return false;
    }
    const std::string action = words[at];
    const char* value = words[++at];
    int number = 0;
    if (action == "images" || action == "support") {
        typeInto(action == "images" ? pane.aGraphicsDir() : pane.aSupportDir(), value);
    } else if (action == "browse-output" || action == "browse-temp") {
        const int id =
            action == "browse-output" ? OptionPane::browseOutputId : OptionPane::browseTemporaryId;
        run.fAnswerFolderWith(absoluteFolder(value));
        controlWithId<zPushButton>(pane, id)->click();
        run.fAnswerFolderWith(std::string());
    } else if (action == "toggle") {
        zCheckBox* box =
            fParseInt(value, number) ? controlWithId<zCheckBox>(pane, number) : nullptr;
        if (box == nullptr) {
            return false;
        }
        // A greyed box takes no click.
        if (box->isEnabled()) {
            box->check(box->check() == 0);
            box->notify(zNotifyEvt::clicked);
        }
    } else if (action == "lineending") {
        zComboBoxStatic* combo = pane.aLineEndings();
        choose(combo, combo->find(bString(value)));
    } else if (action == "encoding") {
        if (!fParseInt(value, number)) {
            return false;
        }
        choose(pane.aCharEncoding(), number);
    } else {
        return false;
    }
    return true;
}

void printCombo(const zComboBoxStatic& combo) {
    std::string entries;
    for (int row = 0; row < combo.count(); ++row) {
        entries += (row == 0 ? "" : "|") + fShown(combo.textAt(row));
    }
    std::printf("combo %d = %d: %s\n", combo.id(), combo.selection(), entries.c_str());
}

// One line per control; a label made just before a field is the field's.
void printPane(const OptionPane& pane) {
    const std::vector<zControl*>& controls = pane.aControls();
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const zControl* control = controls[at];
        const bool labelsField =
            at + 1 < controls.size() && dynamic_cast<const zEditLine*>(controls[at + 1]) != nullptr;
        if (const auto* field = dynamic_cast<const zEditLine*>(control)) {
            const std::string label = at > 0 ? labelOf(*controls[at - 1]) : std::string();
            std::printf("edit %s = %s\n", label.c_str(), fShownFile(field->fileText()).c_str());
        } else if (const auto* box = dynamic_cast<const zCheckBox*>(control)) {
            std::printf("check %d %s = %d%s\n", box->id(), labelOf(*box).c_str(), box->check(),
                        box->isEnabled() ? "" : " disabled");
        } else if (const auto* combo = dynamic_cast<const zComboBoxStatic*>(control)) {
            printCombo(*combo);
        } else if (dynamic_cast<const zStaticText*>(control) != nullptr && !labelsField) {
            std::printf("text %s\n", labelOf(*control).c_str());
        } else if (const auto* button = dynamic_cast<const zPushButton*>(control)) {
            if (isGroup(*button)) {
                std::printf("group %s\n", labelOf(*button).c_str());
            } else {
                std::printf("button %d %s\n", button->id(), labelOf(*button).c_str());
            }
        }
    }
}

}  // namespace

int fOptions(int argc, char** argv) {
    WindowOptions options;
    if (!fParseWindowOptions(argc, argv, options) || options.rest.empty()) {
        return kUsage;
    }
    WindowRun run(options);
    // Changing folders rebuilds the tree with the scan step, through the engine.
    framepEnableEngine();
    WProject* window = fOpenProjectWindow(run.aMain(), options.rest[0]);
    if (window == nullptr) {
        return 1;
    }
    OptionPane& pane = *window->aOptionPane();
    for (std::size_t at = 1; at < options.rest.size(); ++at) {
        if (!runAction(pane, run, options.rest, at)) {
            return kUsage;
        }
    }
    printPane(pane);
    std::printf("modified %d\n", window->aProject().aModified() ? 1 : 0);
    return 0;
}

}  // namespace guiprobe
