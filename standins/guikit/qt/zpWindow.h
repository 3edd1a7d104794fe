// The toolkit side of a zWindow: its widget, its sizer, its children in the order they were
// made, and the forwarding of the widget's events to the window's handlers.
//
// Most windows are one widget. A window whose outside is drawn by the toolkit (the MDI frame
// with its menu bar, an MDI child inside its title bar) has a client widget besides: the
// interior, where its children live and which its sizers fill.
#pragma once

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "zSizer.h"
#include "zWindow.h"

class zStatusLineEZ;

struct zpWindow {
    zWindow* owner = nullptr;
    zWindow* parent = nullptr;
    int id = 0;
    unsigned style = 0;
    QPointer<QWidget> widget;
    // The interior when the toolkit draws the window's outside; null when it is the widget.
    QPointer<QWidget> client;
    std::unique_ptr<zSizer> sizer;
    std::vector<zWindow*> children;
    // A margin frame of an MDI frame: it lays its children out in a column, and what they send
    // goes to the frame.
    bool margin = false;
    // The status line that shows menu help for this top-level window and what it holds.
    zStatusLineEZ* statusLine = nullptr;
    // Made by the kit from a dialog record's item: the program's binding by id takes it over.
    bool madeFromRecord = false;
    // What a dialog stores into the program's members when it is accepted.
    std::vector<std::function<void()>> transfers;

    // Gives the window its widget and, when it has one, its client widget, made by the window's
    // class. One of the two is a zpForwarding widget.
    void attach(QWidget* made, QWidget* madeClient = nullptr);
    // Places the children that have sizers in the interior, in the order made.
    void layoutChildren();
    // Where children go and what sizers fill.
    QWidget* interiorWidget() const { return client != nullptr ? client.data() : widget.data(); }
};

// What every widget the kit makes for a window carries: its window (null once the window is
// deleted) and how deep the widget is inside its own event handlers, where a deleted window
// leaves its widget to be deleted once the handler has returned.
class zpForwardedWidget {
  public:
    virtual ~zpForwardedWidget() = default;
    zpWindow* kitWindow = nullptr;
    int eventDepth = 0;
};

// The widget of a window (null once the toolkit deleted it).
QWidget* zpWidget(const zWindow* window);
// The widget that holds a window's children: its client widget, or its widget.
QWidget* zpInterior(const zWindow* window);
// The widget that forwards a window's events; zpOwner maps it back to the window.
QWidget* zpAnchor(const zWindow* window);

// The window of a widget the kit made; null for any other widget.
zWindow* zpOwner(const QWidget* widget);

// The text a window shows: a control's label or contents, else the window's caption.
void zpSetWidgetText(QWidget* widget, const QString& text);
QString zpWidgetText(const QWidget* widget);

// A window held weakly through its widget: null once the window or its widget is gone.
class zpWindowRef {
  public:
    zpWindowRef() = default;
    explicit zpWindowRef(const zWindow* window) : anchor_(zpAnchor(window)) {}
    zWindow* get() const { return zpOwner(anchor_.data()); }

  private:
    QPointer<QWidget> anchor_;
};

// The top-level window that holds `window`: following parents to the window without one.
zWindow* zpTopLevel(zWindow* window);
// The window that gets what a control in `parent` sends: the parent, or the frame for a
// margin frame.
zWindow* zpCommandTarget(zWindow* parent);

// A widget class whose events reach its window's handlers. Every widget the kit makes for a
// window is one, so that kill, draw, size, focus and the mouse handlers work on any window.
template <class Base>
class zpForwarding : public Base, public zpForwardedWidget {
  public:
    using Base::Base;

  protected:
    struct Depth {
        explicit Depth(zpForwardedWidget* widget) : widget(widget) { ++widget->eventDepth; }
        ~Depth() { --widget->eventDepth; }
        zpForwardedWidget* widget;
    };

    void closeEvent(QCloseEvent* event) override {
        if (kitWindow != nullptr) {
            Depth depth(this);
            zEvent kill;
            if (kitWindow->owner->kill(&kill) != 0) {
                event->ignore();
                return;
            }
        }
        Base::closeEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        if (kitWindow != nullptr) {
            Depth depth(this);
            const QRect area = event->rect();
            zDrawEvt draw(zRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
            kitWindow->owner->draw(&draw);
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        if (kitWindow != nullptr) {
            Depth depth(this);
            kitWindow->layoutChildren();
            zSizeEvt size(zDimension{event->size().width(), event->size().height()});
            kitWindow->owner->size(&size);
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        deliverFocus(true);
    }

    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        deliverFocus(false);
    }

    void mousePressEvent(QMouseEvent* event) override {
        QPointer<QWidget> self(this);
        Base::mousePressEvent(event);
        if (!inDoubleClick_ && self != nullptr) {
            deliverPress(event, false);
        }
    }

    // Qt's own double-click handling presses again; the window hears of one double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QPointer<QWidget> self(this);
        inDoubleClick_ = true;
        Base::mouseDoubleClickEvent(event);
        if (self == nullptr) {
            return;
        }
        inDoubleClick_ = false;
        deliverPress(event, true);
    }

  private:
    void deliverFocus(bool gained) {
        if (kitWindow != nullptr) {
            Depth depth(this);
            zFocusEvt focus(gained);
            kitWindow->owner->focus(&focus);
        }
    }

    void deliverPress(QMouseEvent* event, bool doubleClick) {
        if (kitWindow == nullptr) {
            return;
        }
        Depth depth(this);
        const int button = event->button() == Qt::LeftButton     ? 1
                           : event->button() == Qt::MiddleButton ? 2
                           : event->button() == Qt::RightButton  ? 3
                                                                 : 0;
        const QPoint at = event->position().toPoint();
        zMouseClickEvt press(button, zPoint{at.x(), at.y()}, doubleClick);
        kitWindow->owner->mouseButtonDown(&press);
    }

    bool inDoubleClick_ = false;
};
