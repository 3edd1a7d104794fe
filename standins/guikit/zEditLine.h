// Edit controls (class 0x81): zEditLine, one line, and zEditBox, several (ES_MULTILINE). Texts
// are display text, or file text through setFileText/fileText. ES_READONLY makes the text
// read-only; without ES_AUTOHSCROLL a line takes no more than fits in it and a box wraps its
// lines at its width.
#pragma once

#include "zControl.h"

class zEditLine : public zControl {
  public:
    zEditLine(zWindow* dialog, int id) : zControl(dialog, id) {}
    // Bound to `storage`: shows its text from now on and stores the edited text into it when
    // the dialog is accepted, never when it is cancelled.
    zEditLine(zWindow* dialog, int id, bString* storage);
    // The same for a path: the text is shown and stored as file text (setFileText, fileText),
    // so the bytes of a name come back as they were whatever the display can show.
    enum class Text { display, file };
    zEditLine(zWindow* dialog, int id, bString* storage, Text kind);
    zEditLine(zWindow* parent, const zRect& exterior, unsigned style, int id);

    // Notification change on every change of the text, by the user or the program;
    // focusGained and focusLost when the line gains and loses the focus; editingFinished when
    // the user commits the text (Return, or the focus leaving the line).
    template <class T>
    void setNotifyChange(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::change, target, handler);
    }
    template <class T>
    void setNotifyFocus(T* target, int (T::*handler)(zNotifyEvt*)) {
        setNotify(zNotifyEvt::focusGained, target, handler);
        setNotify(zNotifyEvt::focusLost, target, handler);
    }
    void setReadOnly(bool on = true);
    bool isReadOnly() const;
    void selectAll();
};

class zEditBox : public zEditLine {
  public:
    zEditBox(zWindow* dialog, int id) : zEditLine(dialog, id) {}
    zEditBox(zWindow* dialog, int id, bString* storage) : zEditLine(dialog, id, storage) {}
    // Made with ES_MULTILINE added to `style`.
    zEditBox(zWindow* parent, const zRect& exterior, unsigned style, int id);
    // Shows the first line.
    void scrollToFirstLine();
};
