// zWindow: a window of the kit, top-level or a child of another. The program's object owns
// the window; deleting it removes the window from the screen. A window made inside another is
// a child laid out in its parent's interior; one without a parent is a top-level window.
//
// Texts are display text (zTextCodec). A window whose text can be a path also takes and gives
// file text.
#pragma once

#include "bString.h"
#include "zEvH.h"
#include "zEvent.h"
#include "zGeometry.h"

class zSizer;
class zFontSpec;
class zIcon;
class zCursor;
struct zpWindow;

class zWindow : public zEvH {
  public:
    // A window with `parent` (null: top-level). The window owns `sizer`, which places it in
    // its parent's interior whenever the parent changes size. `style` is kept for the kit's
    // controls (WS_ bits and their own). Made hidden.
    explicit zWindow(zWindow* parent, zSizer* sizer = nullptr, unsigned style = 0, int id = 0);
    ~zWindow() override;

    zWindow* parent() const;
    int id() const;
    unsigned style() const;
    // Takes over `sizer` in place of the one the window had (null: none) and places the window
    // by it at once; a window made at a rectangle can so follow its parent's size.
    void setSizer(zSizer* sizer);

    void show();
    void hide();
    bool isVisible() const;
    // Shows a top-level window for the user to work in: restored when it was minimised (to the
    // size it had, maximised when it was), above the other windows and active, with the input
    // focus. For a child window the same as show().
    void showActive();

    // Geometry is the exterior (frame included for a top-level window; in the parent's
    // interior coordinates for a child). The interior is the area inside, from (0, 0).
    void move(int x, int y);
    void move(const zRect& exterior);
    void resize(int width, int height);
    zRect exterior() const;
    zRect interior() const;
    // The size the window asks for to show its label or contents whole, in the toolkit's style
    // and the window's font: a check box's box and text, a push button's frame and label, a
    // static text's lines.
    zDimension naturalSize() const;
    // A top-level window's place as the window system keeps it: the position and size of the
    // window inside the frame that the window manager draws around it (a frame that is unknown
    // until the window first shows framed). A window given the placement it had comes back to
    // the same place and size, whether or not it shows yet. For a child window the exterior.
    zRect placement() const;
    void setPlacement(const zRect& placement);

    // The caption of a top-level window, the label or contents of a control.
    void setText(const bString& text);
    bString text() const;
    void setFileText(const bString& text);
    bString fileText() const;

    void setFont(const zFontSpec& font);
    void setIcon(const zIcon& icon);
    void setBackground(zColor colour);
    void enable(bool on = true);
    void disable() { enable(false); }
    bool isEnabled() const;
    void setFocus();
    bool hasFocus() const;
    // Null gives the window its parent's cursor back.
    void setCursor(const zCursor* cursor);
    // Asks for a repaint (draw) of the whole interior.
    void invalidate();

    // Asks the window to close, as its close button does: kill decides. True when it closed.
    bool close();
    // Delivers a command: the window's command hook first; unless it returns non-zero, the
    // handler bound to the id. Gives the result of whichever ran last.
    int sendCommand(int id);

    // Handlers. kill: 0 lets the window close, 1 keeps it open. draw: 1 when the window
    // painted itself. The others: 0 unless the window handled the event. mouseButtonDown runs
    // after the kit's own handling of the press; the default sends a double click to
    // doubleClick.
    virtual int kill(zEvent* event);
    virtual int command(zCommandEvt* event);
    virtual int draw(zDrawEvt* event);
    virtual int size(zSizeEvt* event);
    virtual int focus(zFocusEvt* event);
    virtual int mouseButtonDown(zMouseClickEvt* event);
    virtual int doubleClick(zMouseClickEvt* event);

    // The kit's own state of the window.
    zpWindow* toolkitWindow() const { return window_; }

  protected:
    // For the kit's dialogs and controls, which make a toolkit window of their own kind and
    // attach it in their constructors.
    enum class Deferred { widget };
    zWindow(zWindow* parent, zSizer* sizer, unsigned style, int id, Deferred);

  private:
    zpWindow* window_;
};
