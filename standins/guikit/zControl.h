// zControl: the base of the kit's controls. A control is either taken over from the dialog that
// made it from its record (bound by id: `zPushButton(this, id)`), or made in code inside a
// parent at a rectangle in pixels, with a style and an id, exactly as a record's item would make
// it. Either way it keeps its id, its text and its class.
//
// Notifications go to handlers the program binds on the control, by code (zNotifyEvt). A handler
// returns non-zero when it handled the notification: for a push button of a form that stops the
// form's own handling of OK, Cancel and Help.
//
// A control's object is owned by the program or by the dialog it is in: a form, page, notebook
// or wizard deletes the controls still inside it when it goes.
#pragma once

#include <functional>
#include <map>

#include "zResourceRecords.h"
#include "zWindow.h"

class zControl : public zWindow {
  public:
    using NotifyHandler = std::function<int(zNotifyEvt*)>;

    // The class ordinal (ZI_CLASS_*) or 0 for a kit class named by className().
    int classCode() const { return classCode_; }
    const bString& className() const { return className_; }
    // False when the dialog had no control with the id this object was bound to: such a
    // control shows nothing and every operation on it does nothing.
    bool isBound() const;

    // Binds `handler` of `target` to notification `code`; a second binding replaces the first.
    template <class T>
    void setNotify(int code, T* target, int (T::*handler)(zNotifyEvt*)) {
        notifications_[code] = [target, handler](zNotifyEvt* event) {
            return (target->*handler)(event);
        };
    }
    void setNotify(int code, NotifyHandler handler) { notifications_[code] = std::move(handler); }

    // Runs the handler bound to `code`; 0 when none is.
    int notify(int code);

    // Reports focus changes as notifications focusGained and focusLost.
    int focus(zFocusEvt* event) override;

  protected:
    // Takes over control `id` of `dialog` (made from its record or in code).
    zControl(zWindow* dialog, int id);
    // Makes a control of `item`'s class and style in `parent`, at `exterior` (pixels).
    zControl(zWindow* parent, const ziSdialogItem& item, const zRect& exterior);

  private:
    int classCode_ = 0;
    bString className_;
    std::map<int, NotifyHandler> notifications_;
};
