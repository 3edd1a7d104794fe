/*
 * Shows the generation log and turns its three commands into calls on the log pane. The
 * constructor builds the toolbar and the pane, binds the command ids to the handlers and then
 * shows the window. Save and print go to the pane, and a false result brings up a message box,
 * while closing goes through the base dialog.
 */
#include "DConvertLog.h"

#include "WMessage.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzFileForms.h"
#include "bzFontSpec.h"
#include "bzLogPane.h"
#include "resourceIds.h"
#include "tbConvertLogToolbar.h"
#include "zPicture.h"
#include "zSizer.h"

namespace {

constexpr const char* kPrintTitle = "Velmora Publisher Generation Log";

// The pane's font: its default face, 12 points, regular, any family, fixed pitch.
bzFontSpec paneFont() {
    return bzFontSpec(bString(), 120, 400, 0, 1);
}

}  // namespace

DConvertLog::DConvertLog(zWindow* parent, const zResId& id) : zFormDialog(parent, id) {
    setIcon(zIcon(zResId(iconId)));
    toolbar_ =
        std::make_unique<tbConvertLogToolbar>(this, new zGravSizer(zGravSizer::top, toolbarBand));
    // The fill sizer gives the pane the area the toolbar's top band leaves, so the toolbar is
    // created first.
    pane_ = std::make_unique<bzLogPane>(
        this, new zGravSizer(zGravSizer::fill, 0,
                             zInsets{paneInsetLeftRight, paneInsetTopBottom, paneInsetLeftRight,
                                     paneInsetTopBottom}));
    pane_->fSetFont(paneFont());
    bindCommand(resid::kCmdFileSaveAs, this, &DConvertLog::cmdFileSaveAs);
    bindCommand(resid::kCmdLogPrint, this, &DConvertLog::cmdFilePrint);
    bindCommand(resid::kCmdFileClose, this, &DConvertLog::cmdFileClose);
    toolbar_->show();
    pane_->show();
    show();
}

DConvertLog::~DConvertLog() = default;

int DConvertLog::cmdFileSaveAs(zCommandEvt*) {
    const bString textFiles = zResId(resid::kStrTextFilesFilter).loadStr();
    const bString allFiles = zResId(resid::kStrAllFilesFilter).loadStr();
    // The array holds pointers into the two strings loaded above, so these are named locals that
    // live until the form returns; nullptr ends the label and pattern pairs.
    const char* const filters[] = {textFiles.data(), "*.txt", allFiles.data(), "*.*", nullptr};
    bFile chosen;
    if (!bzFileSaveAsForm(this, filters, zResId(resid::kStrSaveLogTitle).loadStr(), "*.txt",
                          bFile(), chosen)) {
        // A cancelled form is no failure: nothing is saved and no message appears.
        return 0;
    }
    bString error;
    if (!pane_->fSave(chosen, error)) {
        fShowMessage(saveFailedMessage, chosen.aAbsPath());
    }
    return 0;
}

int DConvertLog::cmdFilePrint(zCommandEvt*) {
    bString error;
    if (!pane_->fPrint(kPrintTitle, error)) {
        fShowMessage(printFailedMessage, bString());
    }
    return 0;
}

int DConvertLog::cmdFileClose(zCommandEvt*) {
    close();
    return 0;
}

int DConvertLog::kill(zEvent*) {
    return 0;
}

void DConvertLog::fShowMessage(int id, const bString& argument) {
    WShowFileMessage(this, static_cast<unsigned>(id), argument, WWarningOk);
}
