#include "zMenuRecord.h"

#include <cstdio>

std::vector<ziMenuEntry> ziReadMenu(const zResId& id) {
    std::vector<ziMenuEntry> menu;
    const auto* entry = reinterpret_cast<const ziSmenuItem*>(ziLockResource(id, zResKindMenu));
    if (entry == nullptr) {
        std::fprintf(stderr, "Error: unable to find menu resource %x\n",
                     static_cast<unsigned>(id.id()));
        return menu;
    }
    // The drop-downs open around the entry being read, innermost last. An open drop-down's
    // parent list grows only after it closes, so the pointers stay valid.
    std::vector<std::vector<ziMenuEntry>*> open{&menu};
    // The table compiler ends every menu with its end mark.
    for (; entry->kind != ZI_MENU_END; ++entry) {
        ziMenuEntry read;
        switch (entry->kind) {
            case ZI_MENU_ITEM:
                read.command = entry->command;
                read.text = entry->text != nullptr ? bString(entry->text) : bString();
                open.back()->push_back(std::move(read));
                break;
            case ZI_MENU_SEPARATOR:
                read.kind = ziMenuEntry::Kind::separator;
                open.back()->push_back(std::move(read));
                break;
            case ZI_MENU_POPUP:
                read.kind = ziMenuEntry::Kind::dropDown;
                read.text = entry->text != nullptr ? bString(entry->text) : bString();
                open.back()->push_back(std::move(read));
                open.push_back(&open.back()->back().entries);
                break;
            case ZI_MENU_POPUP_END:
                if (open.size() > 1) {
                    open.pop_back();
                }
                break;
            default:
                std::fprintf(stderr, "Error: reading menu resource, invalid menuitem type %d\n",
                             entry->kind);
                break;
        }
    }
    return menu;
}
