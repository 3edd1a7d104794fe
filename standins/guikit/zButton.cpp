/*
 * Gives push buttons, check boxes and radio buttons their state by casting the widget behind the
 * control to the Qt button class. An unbound control has no widget, so the cast yields null and
 * queries answer false or 0. A check box with storage also registers a transfer that writes its
 * state back later.
 */
#include "zButton.h"

#include <QAbstractButton>
#include <QPushButton>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"

namespace {

QAbstractButton* buttonOf(const zWindow* window) {
    return qobject_cast<QAbstractButton*>(zpWidget(window));
}

}  // namespace

zPushButton::zPushButton(zWindow* parent, const zRect& exterior, unsigned style, int id,
                         const bString& label)
    : zControl(parent, zpControlItem(ZI_CLASS_BUTTON, nullptr, style, id, label), exterior) {}

void zPushButton::setDefault(bool on) {
    if (auto* button = qobject_cast<QPushButton*>(zpWidget(this))) {
        button->setDefault(on);
    }
}

bool zPushButton::isDefault() const {
    const auto* button = qobject_cast<const QPushButton*>(zpWidget(this));
    return button != nullptr && button->isDefault();
}

void zPushButton::click() {
    if (QAbstractButton* button = buttonOf(this)) {
        // Qt ignores click() on a disabled button, so no notification comes from one.
        button->click();
    }
}

zCheckBox::zCheckBox(zWindow* dialog, int id, int* storage) : zControl(dialog, id) {
    QAbstractButton* button = buttonOf(this);
    if (button == nullptr || storage == nullptr) {
        return;
    }
    // Any non-zero value shows as checked, but the transfer writes back 1 or 0: a stored 5 left
    // checked becomes 1.
    check(*storage != 0);
    // The transfer captures the Qt button, not this object, so it does not depend on the zCheckBox
    // still existing. The QPointer turns null when the button is destroyed, and the variable is
    // then left as it was. `storage` itself must stay valid for as long as transfers can run.
    const QPointer<QAbstractButton> alive(button);
    ziAddTransfer(dialog, [alive, storage] {
        if (alive != nullptr) {
            *storage = alive->isChecked() ? 1 : 0;
        }
    });
}

zCheckBox::zCheckBox(zWindow* parent, const zRect& exterior, unsigned style, int id,
                     const bString& label)
    : zControl(parent, zpControlItem(ZI_CLASS_BUTTON, nullptr, style, id, label), exterior) {}

int zCheckBox::check() const {
    const QAbstractButton* button = buttonOf(this);
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void zCheckBox::check(bool on) {
    zpSetChecked(zpWidget(this), on);
}

int zRadioButton::check() const {
    const QAbstractButton* button = buttonOf(this);
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void zRadioButton::check(bool on) {
    zpSetChecked(zpWidget(this), on);
}
