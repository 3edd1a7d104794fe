// zTabCtrl: a row of tabs, each with an id of the program's choosing (ids need not be
// consecutive) and a label in display text. The control only reports the choice: the program
// shows and hides what belongs to each tab.
#pragma once

#include "zControl.h"

class zTabCtrl : public zControl {
  public:
    zTabCtrl(zWindow* dialog, int id) : zControl(dialog, id) {}
    zTabCtrl(zWindow* parent, const zRect& exterior, unsigned style = 0, int id = -1);

    // Notification selChange when the user selects a tab.
    template <class T>
    void setNotifySelChange(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::selChange, target, handler);
    }
    // Appends a tab; the first one added is selected.
    void addTab(int tabId, const bString& label);
    void clear();
    int count() const;
    // The selected tab's id (-1 with no tabs), position from 0 (-1 with no tabs) and label.
    int selectedId() const;
    int selectedIndex() const;
    bString selectedLabel() const;
    // Select by id or by position; false when there is no such tab. No notification.
    bool selectTab(int tabId);
    bool selectTabAt(int index);
};
