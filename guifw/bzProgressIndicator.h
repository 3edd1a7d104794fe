// bzProgressIndicator: the small modeless dialog that the application object shows during an
// outermost progress run: a fixed text line, the percentage bar and a Cancel button. It never
// learns what is being done; the application object moves, shows, updates and hides it.
#pragma once

#include <memory>

#include "bString.h"
#include "zFormDialog.h"

class zPushButton;
class zStaticText;
class bzpProgressPane;

class bzProgressIndicator : public zFormDialog {
  public:
    // The Cancel button's control id.
    static constexpr int cancelId = 3;

    // The dialog of the framework's own layout, owned by the application's root window: caption
    // bar without system menu, text line, bordered bar and Cancel as the default button. Every
    // child is shown; the dialog is hidden.
    bzProgressIndicator();
    // The dialog of record `id`, owned by `parent`, without text line, bar or handler:
    // UpdatePane and UpdateText then do nothing.
    bzProgressIndicator(zWindow* parent, const zResId& id);
    ~bzProgressIndicator() override;

    // Cancel's click: sets the application object's abort flag, so the running operation ends
    // at its next abort poll, and greys the button until the run closes (shutdown).
    int fAbort(zNotifyEvt* event);
    // Enables Cancel again and hides the dialog.
    void shutdown() override;

    // Sets the bar to `percent` (drawn at once).
    virtual void UpdatePane(int percent);
    // Replaces the text line.
    virtual void UpdateText(const bString& text);

    // Null for a dialog made from a record.
    bzpProgressPane* aBar() const { return bar_.get(); }
    zPushButton* aCancel() const { return cancel_.get(); }
    zStaticText* aTextLine() const { return text_.get(); }

  private:
    std::unique_ptr<zPushButton> cancel_;
    std::unique_ptr<zStaticText> text_;
    std::unique_ptr<bzpProgressPane> bar_;
};
