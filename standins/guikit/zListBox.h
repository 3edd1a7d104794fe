// Lists: zListBox (class 0x83), zComboBoxStatic (0x85 with CBS_DROPDOWNLIST: a drop-down list)
// and zComboBoxFull (0x85, an editable combo). Entries are display text, or file text through
// addFile and fileTextAt; indexes count from 0 and -1 is no entry. A list box adds at the end
// unless its style has LBS_SORT, which adds in order, case ignored.
//
// Notifications: selChange when the user selects an entry, doubleClick on a list box entry.
#pragma once

#include "zControl.h"

class zListControl : public zControl {
  public:
    template <class T>
    void setNotifySelChange(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::selChange, target, handler);
    }

    // The index given to the entry.
    int add(const bString& text);
    int addFile(const bString& text);
    // Inserts before `index`; past the end appends.
    int insert(const bString& text, int index);
    // False for an index outside the list.
    bool remove(int index);
    void clear();
    int count() const;
    // Empty outside the list.
    bString textAt(int index) const;
    bString fileTextAt(int index) const;
    // The index of the first entry whose text is `text`; -1 when none is.
    int find(const bString& text) const;
    // The selected entry; -1 when none is.
    int selection() const;
    // Selects entry `index`; -1 or an index outside the list selects none. No notification.
    void selection(int index);
    // Selects the entry whose text is `text`; gives its index, -1 (and no selection) when none.
    int selection(const bString& text);

  protected:
    using zControl::zControl;
};

class zListBox : public zListControl {
  public:
    zListBox(zWindow* dialog, int id) : zListControl(dialog, id) {}
    zListBox(zWindow* parent, const zRect& exterior, unsigned style, int id);

    template <class T>
    void setNotifyDoubleClick(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::doubleClick, target, handler);
    }
    // Moves entry `from` to position `to`, keeping it selected when it was; false for an index
    // outside the list.
    bool moveEntry(int from, int to);
};

class zComboBoxStatic : public zListControl {
  public:
    zComboBoxStatic(zWindow* dialog, int id) : zListControl(dialog, id) {}
    // Made with CBS_DROPDOWNLIST added to `style`.
    zComboBoxStatic(zWindow* parent, const zRect& exterior, unsigned style, int id);
};

class zComboBoxFull : public zListControl {
  public:
    zComboBoxFull(zWindow* dialog, int id) : zListControl(dialog, id) {}
    // Made editable: CBS_DROPDOWN in place of any other combo style.
    zComboBoxFull(zWindow* parent, const zRect& exterior, unsigned style, int id);
    // The text of the edit field is the control's text (setText, text).
};
