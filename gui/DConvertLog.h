// DConvertLog: the modeless, resizable generation log window: a toolbar over the log pane, and
// the commands to save the log as text, print it and close the window. Closing only hides it:
// it keeps its lines, and the main window shows it again with everything logged meanwhile.
#pragma once

#include <memory>

#include "resourceIds.h"
#include "zFormDialog.h"

class bzLogPane;
class tbConvertLogToolbar;

class DConvertLog : public zFormDialog {
  public:
    static constexpr int iconId = resid::kIconGenerationLog;
    // The toolbar's band along the top, and the space kept around the pane.
    static constexpr int toolbarBand = 38;
    static constexpr int paneInsetTopBottom = 7;
    static constexpr int paneInsetLeftRight = 5;
    // The message shown when the log could not be saved.
    static constexpr int saveFailedMessage = resid::kMsgCannotSaveLog;
    static constexpr int printFailedMessage = resid::kMsgCannotPrintLog;

    // Builds the window from dialog record `id` and shows it.
    DConvertLog(zWindow* parent, const zResId& id);
    ~DConvertLog() override;

    bzLogPane* aLogPane() const { return pane_.get(); }
    tbConvertLogToolbar* aToolbar() const { return toolbar_.get(); }

    // Asks for a file name and saves the shown lines there as text; a failure is shown.
    int cmdFileSaveAs(zCommandEvt* event);
    int cmdFilePrint(zCommandEvt* event);
    // Closes the window as the window manager's close does.
    int cmdFileClose(zCommandEvt* event);
    // Lets the window close (it hides).
    int kill(zEvent* event) override;

  private:
    // An OK box with message `id`, `argument` filled in.
    void fShowMessage(int id, const bString& argument);

    std::unique_ptr<tbConvertLogToolbar> toolbar_;
    std::unique_ptr<bzLogPane> pane_;
};
