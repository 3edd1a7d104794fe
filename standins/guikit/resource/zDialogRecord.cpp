/*
 * Turns a raw dialog record, found through the resource lookup, into a `ziDialogTemplate` whose
 * items keep the record's order.
 */
#include "zDialogRecord.h"

#include <algorithm>

namespace {

bString textOf(const char* text) {
    return text != nullptr ? bString(text) : bString();
}

}  // namespace

bool ziReadDialog(const zResId& id, ziDialogTemplate& dialog) {
    const auto* record = reinterpret_cast<const ziSdialog*>(ziLockResource(id, zResKindDialog));
    if (record == nullptr) {
        return false;
    }
    // Starting from a fresh value means items already in a reused `dialog` are replaced, not added
    // to.
    ziDialogTemplate read;
    read.id = record->id;
    read.style = record->style & ~WS_VISIBLE;
    read.x = record->x;
    read.y = record->y;
    read.width = std::max(0, record->width);
    read.height = std::max(0, record->height);
    read.title = textOf(record->title);
    read.face = textOf(record->face);
    read.pointSize = record->pointSize;
    read.menu = record->menu;
    // Both fields must be 0 to end the array: a kit control such as "zTabCtrl" has class code 0
    // but a class name, so reading goes on past it.
    for (const ziSdialogItem* item = record->items;
         item != nullptr && (item->classCode != 0 || item->className != nullptr); ++item) {
        ziDialogControl control;
        control.classCode = item->classCode;
        control.className = textOf(item->className);
        control.id = item->id;
        control.text = textOf(item->text);
        control.style = item->style;
        control.x = item->x;
        control.y = item->y;
        control.width = std::max(0, item->width);
        control.height = std::max(0, item->height);
        read.items.push_back(std::move(control));
    }
    dialog = std::move(read);
    return true;
}
