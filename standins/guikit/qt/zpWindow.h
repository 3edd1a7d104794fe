// The toolkit side of a zWindow: its widget, its sizer, its children in the order they were
// made, and the forwarding of the widget's events to the window's handlers.
#pragma once

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "zSizer.h"
#include "zWindow.h"

struct zpWindow {
    zWindow* owner = nullptr;
    zWindow* parent = nullptr;
    int id = 0;
    unsigned style = 0;
    QPointer<QWidget> widget;
    std::unique_ptr<zSizer> sizer;
    std::vector<zWindow*> children;

    // Gives the window its widget, made by the window's class (a zpForwarding widget).
    void attach(QWidget* made);
    // Places the children that have sizers in the widget's interior, in the order made.
    void layoutChildren();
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

// The window of a widget the kit made; null for any other widget.
zWindow* zpOwner(const QWidget* widget);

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
