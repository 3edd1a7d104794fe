/*
 * Edits copies of six stored options in a modal form. The constructor reads the options into
 * members, then creates controls that are given those members' addresses, so the reading has to
 * come first. Radio groups work in control ids, not option values: radioOfOption maps a value to
 * an id on the way in, and fViewSetting and fClickSetting map it back for the caller. Nothing here
 * stores an option.
 */
#include "DPreferences.h"

#include <cstddef>
#include <iterator>

#include "WMain.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "bzDirSelForm.h"
#include "files/bFile.h"
#include "zButton.h"
#include "zEditLine.h"
#include "zPicture.h"
#include "zRadioController.h"

namespace {

// The radio buttons by the option value they stand for: the value is the index.
constexpr int kViewerRadios[] = {DPreferences::windowsViewerRadio,
                                 DPreferences::explorerViewerRadio,
                                 DPreferences::netscapeViewerRadio};
constexpr int kClickRadios[] = {DPreferences::viewOnClickRadio,
                                DPreferences::propertiesOnClickRadio};

// The radio of option `name`'s value; the first one for a value without a radio.
template <std::size_t N>
int radioOfOption(const char* name, const int (&radios)[N]) {
    // With kViewerRadios, a stored 1 gives radios[1], id 193; a stored 7 or -1 gives radios[0], id
    // 192.
    bInt value;
    bAppInfo().fGetOption(name, value);
    const int index = value.aValue();
    return index >= 0 && static_cast<std::size_t>(index) < N ? radios[index] : radios[0];
}

// The absolute name of folder option `name`, as the file system names it.
bString folderText(const char* name) {
    bFile folder;
    bAppInfo().fGetOption(name, folder);
    bString shown;
    return folder.fDisplayAbsoluteName(shown);
}

int intOption(const char* name) {
    bInt value;
    bAppInfo().fGetOption(name, value);
    return value.aValue();
}

}  // namespace

DPreferences::DPreferences(zWindow* parent, const zResId& id) : zFormDialog(parent, id) {
    setIcon(zIcon(zResId(iconId)));
    viewSetting_ = radioOfOption("defaultviewer", kViewerRadios);
    clickSetting_ = radioOfOption("ondoubleclick", kClickRadios);
    // A non-zero option counts as checked and is held as 1, the value the accessors promise.
    autoLauncher_ = intOption("autolauncher") != 0 ? 1 : 0;
    removeTemps_ = intOption("removetemps") != 0 ? 1 : 0;
    projectDir_ = folderText("projectdir");
    templateDir_ = folderText("templatedir");

    // The viewer radios go into controls_ before the other controls, because controls_.front() is
    // used below to reach windowsViewerRadio.
    for (int radio : kViewerRadios) {
        controls_.push_back(new zRadioButton(this, radio));
    }
    for (int radio : kClickRadios) {
        controls_.push_back(new zRadioButton(this, radio));
    }
    viewRadio_ = std::make_unique<zRadioController>(
        this,
        std::initializer_list<int>{windowsViewerRadio, explorerViewerRadio, netscapeViewerRadio},
        &viewSetting_);
    clickRadio_ = std::make_unique<zRadioController>(
        this, std::initializer_list<int>{viewOnClickRadio, propertiesOnClickRadio}, &clickSetting_);
    // The desktop's file associations are always offered, never chosen by hand.
    controls_.front()->disable();

    controls_.push_back(new zCheckBox(this, launcherCheck, &autoLauncher_));
    controls_.push_back(new zCheckBox(this, removeTempsCheck, &removeTemps_));
    controls_.push_back(new zEditLine(this, projectDirEdit, &projectDir_, zEditLine::Text::file));
    controls_.push_back(new zEditLine(this, templateDirEdit, &templateDir_, zEditLine::Text::file));
    // The browse buttons stay out of controls_, so aControl gives null for their ids.
    auto* browseProject = new zPushButton(this, projectDirBrowse);
    browseProject->setNotifyClicked(this, &DPreferences::clickedBrowseProjectDir);
    auto* browseTemplate = new zPushButton(this, templateDirBrowse);
    browseTemplate->setNotifyClicked(this, &DPreferences::clickedBrowseTemplateDir);
    bindHelp(this, &DPreferences::clickedHelp);
    show();
}

DPreferences::~DPreferences() = default;

// Reverses radioOfOption by looking for the checked id: 194 sits at index 2, so the result is 2.
// An id that is not in the table gives 0.
int DPreferences::fViewSetting() const {
    for (std::size_t value = 0; value < std::size(kViewerRadios); ++value) {
        if (kViewerRadios[value] == viewSetting_) {
            return static_cast<int>(value);
        }
    }
    return 0;
}

int DPreferences::fClickSetting() const {
    return clickSetting_ == propertiesOnClickRadio ? 1 : 0;
}

zControl* DPreferences::aControl(int id) const {
    for (zControl* control : controls_) {
        if (control->id() == id) {
            return control;
        }
    }
    return nullptr;
}

int DPreferences::clickedBrowseProjectDir(zNotifyEvt*) {
    fBrowse(projectDirEdit, projectDirTitle);
    return 0;
}

int DPreferences::clickedBrowseTemplateDir(zNotifyEvt*) {
    fBrowse(templateDirEdit, templateDirTitle);
    return 0;
}

void DPreferences::fBrowse(int edit, int title) {
    // Both callers pass the id of an edit that the constructor put in controls_, so field is not
    // null here; a new caller must keep to that.
    zControl* field = aControl(edit);
    const bFile start(bPathType::eNative, field->fileText(), bString());
    const bzDirSelForm chooser(this, zResId(title).loadStr(), start);
    // When no folder was chosen, the edit keeps its text; the focus is set in both cases.
    if (chooser.aChosen()) {
        bString shown;
        field->setFileText(chooser.aFolder().fDisplayAbsoluteName(shown));
    }
    setFocus();
}

int DPreferences::clickedHelp(zNotifyEvt*) {
    // Without a main window the help click has no effect.
    if (WMain* main = mainWindow()) {
        main->fDisplayHelp("user_guide", "preferences");
    }
    return 0;
}
