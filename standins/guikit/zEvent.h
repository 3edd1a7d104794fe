// The events the kit hands to a window's handlers. A handler returns an int: what it means is
// given with each handler (zWindow).
#pragma once

#include "zGeometry.h"

class zWindow;

class zEvent {
  public:
    virtual ~zEvent() = default;
};

// A command: a menu item, an accelerator or a tool button sends its id.
class zCommandEvt : public zEvent {
  public:
    explicit zCommandEvt(int id) : id_(id) {}
    int cmd() const { return id_; }

  private:
    int id_;
};

// A control's notification to the window that bound a handler to it.
class zNotifyEvt : public zEvent {
  public:
    enum Code {
        clicked = 1,
        selChange = 2,
        doubleClick = 3,
        change = 4,
        thumbPos = 5,
        thumbTrack = 6,
        focusGained = 7,
        focusLost = 8,
        // An edit line's text was committed: Return was pressed or the focus left the line.
        editingFinished = 9
    };
    zNotifyEvt(zWindow* control, int id, int code) : control_(control), id_(id), code_(code) {}
    zWindow* control() const { return control_; }
    int id() const { return id_; }
    int code() const { return code_; }

  private:
    zWindow* control_;
    int id_;
    int code_;
};

class zMouseClickEvt : public zEvent {
  public:
    // Buttons count from 1 (left), 2 (middle), 3 (right).
    zMouseClickEvt(int button, zPoint position, bool doubleClick)
        : button_(button), position_(position), doubleClick_(doubleClick) {}
    int button() const { return button_; }
    zPoint pos() const { return position_; }
    bool isDoubleClick() const { return doubleClick_; }
    bool isButtonDown(int button) const { return button_ == button; }

  private:
    int button_;
    zPoint position_;
    bool doubleClick_;
};

// The area of the window to repaint, in its interior coordinates.
class zDrawEvt : public zEvent {
  public:
    explicit zDrawEvt(zRect area) : area_(area) {}
    zRect area() const { return area_; }

  private:
    zRect area_;
};

class zFocusEvt : public zEvent {
  public:
    explicit zFocusEvt(bool gained) : gained_(gained) {}
    bool gainFocus() const { return gained_; }

  private:
    bool gained_;
};

class zSizeEvt : public zEvent {
  public:
    explicit zSizeEvt(zDimension size) : size_(size) {}
    int width() const { return size_.width; }
    int height() const { return size_.height; }

  private:
    zDimension size_;
};

// A key, named by its X keysym (0xff0d Return, 0xff1b Escape, 0xffbe F1, a Latin-1 character
// by its code), with the modifiers held.
class zKeyEvt : public zEvent {
  public:
    enum Keysym : unsigned { keyReturn = 0xff0d, keyEscape = 0xff1b };
    enum Modifier { shift = 1, control = 4, alt = 8 };
    explicit zKeyEvt(unsigned keysym, int modifiers = 0) : keysym_(keysym), modifiers_(modifiers) {}
    unsigned ch() const { return keysym_; }
    int modifiers() const { return modifiers_; }

  private:
    unsigned keysym_;
    int modifiers_;
};
