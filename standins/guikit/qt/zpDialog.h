// The toolkit side of dialogs: the widget of a dialog frame, which tells its window when the
// user closed it and lets the window take Escape.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <functional>

#include "qt/zpWindow.h"

class zpDialogWidget : public zpForwarding<QDialog> {
  public:
    using zpForwarding<QDialog>::zpForwarding;

    // Escape, when set; otherwise Escape closes the dialog as the close button does.
    std::function<void()> onEscape;
    // Called when the user closed the dialog, before it hides.
    std::function<void()> onClosed;

    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
