// zMenu: a menu built from a menu record (kind 4). The same menu serves as a window's menu bar
// (its top-level drop-downs become the bar's menus), as one drop-down inserted into a bar (the
// MDI frame's Window menu), or as a pop-up menu shown at the pointer (a record of one drop-down
// pops up that drop-down's entries).
//
// Labels are display text: "&" marks the mnemonic, and the text after a tab is shown as the
// shortcut at the right; it binds nothing (the accelerator table does, zApp::loadAccelerator).
// A command chosen goes to the window that holds the menu: its command hook, then the handler
// it bound to the id. While an item is highlighted, the status line of that window's top-level
// window (zStatusLineEZ) shows the string whose id is the item's command.
#pragma once

#include <memory>
#include <vector>

#include "bString.h"
#include "zResource.h"

class zWindow;
struct zpMenu;

class zMenu {
  public:
    // The menu of record `id` of the table in force; errors in the record are printed on
    // standard error (ziReadMenu).
    explicit zMenu(const zResId& id);
    ~zMenu();
    zMenu(const zMenu&) = delete;
    zMenu& operator=(const zMenu&) = delete;

    bool isEmpty() const;
    // Whether an item anywhere in the menu sends `command`.
    bool hasItem(int command) const;
    // Takes every item that sends `command` out of the menu, and with it a separator that would
    // be left at the top or bottom of its drop-down or next to another. For a menu not yet shown
    // in any form (a window's menu bar is made when the window takes the menu).
    void removeItem(int command);

    // Greys (false) or enables (true) every item that sends `command`. A greyed item can be
    // neither chosen nor highlighted into sending anything.
    void enableItem(int command, bool on = true);
    // False also when no item sends `command`.
    bool isItemEnabled(int command) const;

    // Shows the menu as a pop-up at the pointer for `owner` and waits for the user's choice,
    // which goes to `owner`'s command hook, then to the handler bound to it. Gives the command
    // chosen, 0 when the menu was dismissed.
    int popup(zWindow* owner);

    zpMenu* toolkitMenu() const { return menu_.get(); }

  private:
    std::unique_ptr<zpMenu> menu_;
};

// What a window's menu bar shows, as the kit holds it: each drop-down's label and its entries in
// order, labels as display text with their "&" and tab. A separator has command 0.
struct zMenuBarEntry {
    bool separator = false;
    int command = 0;
    bool enabled = true;
    bString label;
};
struct zMenuBarDropDown {
    bString label;
    std::vector<zMenuBarEntry> entries;
};
// Empty for a window without a menu bar.
std::vector<zMenuBarDropDown> zMenuBarContents(const zWindow* window);
