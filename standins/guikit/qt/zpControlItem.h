// The item a control made in code is made from, as a record's item would give it.
#pragma once

#include "bString.h"
#include "zResourceRecords.h"

inline ziSdialogItem zpControlItem(int classCode, const char* className, unsigned style, int id,
                                   const bString& text) {
    ziSdialogItem item{};
    item.classCode = classCode;
    item.className = className;
    item.id = id;
    item.text = text.data();
    item.style = style;
    return item;
}
