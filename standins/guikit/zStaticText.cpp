#include "zStaticText.h"

#include "qt/zpControlItem.h"

zStaticText::zStaticText(zWindow* parent, const zRect& exterior, unsigned style, int id,
                         const bString& text)
    : zControl(parent, zpControlItem(ZI_CLASS_STATIC, nullptr, style, id, text), exterior) {}
