// zDialogFrame: a dialog window owned by another window (or by none). It is shown modeless, or
// run modally until its code ends it or the user closes it.
#pragma once

#include "zWindow.h"

class zDialogFrame : public zWindow {
  public:
    // The answer of a modal run that the user ended by closing the dialog.
    static constexpr int closed = 2;

    zDialogFrame(zWindow* owner, zSizer* sizer, unsigned style, const bString& caption);

    // Runs the dialog modally and gives the answer it ended with. While a modal handler is set
    // (tests), the handler runs in place of the user.
    int modal();
    // Ends a modal run with `answer` and hides the dialog.
    void endDlg(int answer);
    // Hides the dialog.
    virtual void shutdown();
    bool isModalRunning() const { return running_; }

  protected:
    // For dialogs that make their own toolkit window (zpDialogWidget) and attach it.
    zDialogFrame(zWindow* owner, zSizer* sizer, unsigned style, Deferred);

  private:
    friend struct zpDialogAccess;
    bool running_ = false;
    bool ended_ = false;
    int answer_ = closed;
};
