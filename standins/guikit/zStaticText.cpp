/*
 * Makes a static text control and ties its mnemonic to another control through QLabel's buddy; a
 * widget that is not a QLabel is left alone.
 */
#include "zStaticText.h"

#include <QLabel>

#include "qt/zpControlItem.h"
#include "qt/zpWindow.h"

zStaticText::zStaticText(zWindow* parent, const zRect& exterior, unsigned style, int id,
                         const bString& text)
    : zControl(parent, zpControlItem(ZI_CLASS_STATIC, nullptr, style, id, text), exterior) {}

void zStaticText::setBuddy(zWindow* control) {
    if (auto* label = qobject_cast<QLabel*>(zpWidget(this))) {
        label->setBuddy(zpWidget(control));
    }
}
