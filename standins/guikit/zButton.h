// Buttons: push buttons, check boxes, radio buttons and group boxes (class 0x80 by its BS_
// style). A check box or radio button without the auto style changes its state only when the
// program sets it; a click notifies either way.
#pragma once

#include "zControl.h"

class zPushButton : public zControl {
  public:
    zPushButton(zWindow* dialog, int id) : zControl(dialog, id) {}
    // A push button made in code; BS_DEFPUSHBUTTON in `style` makes it the default one.
    zPushButton(zWindow* parent, const zRect& exterior, unsigned style, int id,
                const bString& label);

    template <class T>
    void setNotifyClicked(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::clicked, target, handler);
    }
    void setDefault(bool on = true);
    bool isDefault() const;
    // Presses the button as a click does.
    void click();
};

class zCheckBox : public zControl {
  public:
    zCheckBox(zWindow* dialog, int id) : zControl(dialog, id) {}
    // Bound to `storage`: shows its value (non-zero checked) from now on and stores the state
    // (1 or 0) into it when the dialog is accepted, never when it is cancelled.
    zCheckBox(zWindow* dialog, int id, int* storage);
    zCheckBox(zWindow* parent, const zRect& exterior, unsigned style, int id, const bString& label);

    template <class T>
    void setNotifyClicked(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::clicked, target, handler);
    }
    // 1 checked, 0 not.
    int check() const;
    void check(bool on);
};

class zRadioButton : public zControl {
  public:
    zRadioButton(zWindow* dialog, int id) : zControl(dialog, id) {}

    template <class T>
    void setNotifyClicked(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::clicked, target, handler);
    }
    int check() const;
    // Checking one radio button unchecks the others of its group.
    void check(bool on);
};
