// zMDIAppFrame: the main window of a program with several document windows (MDI children,
// zMDIChildFrame) in one area. Around the area: the menu bar, a top and a bottom margin frame
// (for a toolbar and a status line), and a Window drop-down that the frame fills with
// Cascade, Tile and Arrange Icons from a menu record and one entry per child.
//
// Commands from the menu bar, the toolbars in the margin frames and the accelerators go to the
// frame's command hook, then to the handler bound to the id. The hook also runs with no event
// before a drop-down of the menu bar opens and whenever the active child changes, so that what
// it greys follows the program's state: a greyed item sends no command to recompute it on.
#pragma once

#include <memory>
#include <vector>

#include "zWindow.h"

class zMenu;
class zMDIChildFrame;
struct zpMdiFrame;

class zMDIAppFrame : public zWindow {
  public:
    static constexpr int defaultFirstChildId = 1000;

    // A top-level frame (owned by `parent` when there is one) with `style`'s decorations
    // (WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX) and `name` as its toolkit name.
    // `windowMenu`, which the frame takes over, holds the Window drop-down's fixed items (the
    // program binds them: cascade, tile, arrange icons). The children's Window entries send
    // `firstChildId` and the ids after it, in the order the children were made; they are the
    // children's ids too. Made hidden.
    zMDIAppFrame(zWindow* parent, zSizer* sizer, unsigned style, const bString& name,
                 zMenu* windowMenu = nullptr, int firstChildId = defaultFirstChildId);
    // Deletes the children left, then the margin frames and the menus. The frame is no longer
    // the application's root window while its children go.
    ~zMDIAppFrame() override;

    // The menu bar; the frame takes it over and deletes the one before.
    void setMenu(zMenu* menuBar);
    zMenu* menu() const;
    zMenu* windowMenu() const;
    // Gives the frame the Window drop-down's fixed items (taken over; the one before is deleted),
    // for insertWindowMenu to show.
    void setWindowMenu(zMenu* windowMenu);
    // Puts the Window drop-down into the menu bar at `position` (counted from 0; past the end
    // appends) under `label` (display text, "&" before the mnemonic).
    void insertWindowMenu(int position, const bString& label);
    int firstChildId() const;

    // The MDI operations: cascade and tile the children that are not minimised; arrange the
    // minimised ones along the bottom of the area, left to right in the order made.
    void cascade();
    void tile();
    void arrangeIcons();

    // The active child; null when there is none.
    zMDIChildFrame* activeChild() const;
    // The children in the order they were made.
    std::vector<zMDIChildFrame*> mdiChildren() const;

    // The margin frames above and below the area. Each lays out the windows made in it in a
    // column, each as high as it asks to be; hidden until shown.
    zWindow* topMargin() const;
    zWindow* bottomMargin() const;

    zpMdiFrame* toolkitFrame() const { return mdi_.get(); }

  private:
    std::unique_ptr<zpMdiFrame> mdi_;
};
