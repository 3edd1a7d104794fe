// zFormDialog: a dialog with controls, built from a dialog record (kind 5) or in code.
//
// From a record, every item becomes a control of its class and style, in item order, which is
// also the tab order; positions and sizes convert from dialog units in the record's face and
// point size. The caption is the record's title; a menu record becomes the dialog's menu bar,
// whose commands go to the dialog's own command hook and handlers; a sizing frame
// (WS_THICKFRAME) makes the dialog resizable. The dialog is hidden until its code shows it.
//
// Push buttons 1 (OK) and 2 (Cancel) end the dialog as accepted or cancelled, and 998 (Help)
// calls the help handler, unless a handler bound on the button handled the click (returned
// non-zero). Escape is a click on control 2, so a dialog without one ignores it; closing the
// window cancels. Accepting stores the values of storage-bound controls into the program's
// members; cancelling stores nothing.
#pragma once

#include <functional>
#include <memory>

#include "zDialogFrame.h"
#include "zResource.h"

class ziDialogUnits;
class zMenu;

class zFormDialog : public zDialogFrame {
  public:
    // modal() gives these when the dialog was accepted or cancelled.
    static constexpr int accepted = 1;
    static constexpr int cancelled = 2;
    // The Help button's id.
    static constexpr int helpId = 998;

    // The dialog of record `id`, owned by `parent`. A missing record gives an empty dialog.
    zFormDialog(zWindow* parent, const zResId& id);
    // A dialog built in code: `caption`, the interior `units` (dialog units of the kit's dialog
    // font) and `style` (without WS_SYSMENU the dialog has no close button).
    zFormDialog(zWindow* parent, const bString& caption, const zRect& units, unsigned style);
    ~zFormDialog() override;

    // Pixels of a rectangle in this dialog's units.
    zRect pixels(const zRect& units) const;
    // The record's menu made into the menu bar; null without one.
    zMenu* menu() const;

    // Binds the handler Help (998) calls.
    template <class T>
    void bindHelp(T* target, int (T::*handler)(zNotifyEvt*)) {
        help_ = [target, handler](zNotifyEvt* event) { return (target->*handler)(event); };
    }

    // Ends the dialog as accepted (storing the bound values) or cancelled, and hides it.
    void endOk();
    void endCancel();
    // Whether the last end was an acceptance.
    bool completed() const { return completed_; }

    // Shows the dialog modeless but keeps input from every other window while it shows, also
    // from a modal dialog already running; shutdown() ends that.
    void showBlocking();
    void shutdown() override;

    // The kit's handling of a click on push button `id` after the button's own handler.
    void buttonClicked(int id);
    // Escape: a click on control 2 when there is one.
    void escapePressed();

  private:
    std::unique_ptr<ziDialogUnits> units_;
    std::unique_ptr<zMenu> menu_;
    std::function<int(zNotifyEvt*)> help_;
    bool completed_ = false;
};
