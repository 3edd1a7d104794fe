/*
 * Gives the kit's windows their behaviour on top of Qt widgets. A zWindow holds a zpWindow with
 * its widget, parent, children and sizer; construction registers it with the parent, and attach
 * then ties in the widget and has the parent lay out its children. Calls on a window go to that
 * widget and do nothing, or give an empty result, while there is none. In the other direction a
 * widget leads back to its window through kitWindow, which the destructor clears. Commands go to
 * the window's hook and then to the handler bound to the id.
 */
#include "zWindow.h"

#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "qt/zpApp.h"
#include "qt/zpFont.h"
#include "qt/zpPicture.h"
#include "qt/zpWindow.h"
#include "zApp.h"
#include "zPicture.h"

namespace {

using zpPlainWidget = zpForwarding<QWidget>;

}  // namespace

// Called once the widget is made, with the window already among its parent's children. The widget
// is stored first, because the layout at the end moves this window through it.
void zpWindow::attach(QWidget* made, QWidget* madeClient) {
    widget = made;
    client = madeClient;
    for (QWidget* part : {made, madeClient}) {
        if (auto* forwarded = dynamic_cast<zpForwardedWidget*>(part)) {
            forwarded->kitWindow = this;
        }
    }
    // Qt shows a parent's children along with it unless they were hidden explicitly, so this keeps
    // a new child hidden until its own show().
    made->hide();
    if (parent != nullptr) {
        zpWindow* holder = parent->toolkitWindow();
        if (holder->margin) {
            // A margin frame stacks what it holds; each part takes the height it asks for.
            if (QLayout* column = holder->interiorWidget()->layout()) {
                column->addWidget(made);
            }
        }
        holder->layoutChildren();
    }
}

// Children are placed in the order they were made. Each sizer gets the full interior and the same
// `remaining` rectangle, which starts out as the full interior. A child without a sizer stays
// where it is.
void zpWindow::layoutChildren() {
    const QWidget* inside = interiorWidget();
    if (inside == nullptr) {
        return;
    }
    const QRect area = inside->rect();
    const zRect interior{0, 0, area.width(), area.height()};
    zRect remaining = interior;
    for (zWindow* child : children) {
        zpWindow* placed = child->toolkitWindow();
        if (placed->sizer != nullptr) {
            child->move(placed->sizer->place(interior, remaining));
        }
    }
}

QWidget* zpWidget(const zWindow* window) {
    return window != nullptr ? window->toolkitWindow()->widget.data() : nullptr;
}

QWidget* zpInterior(const zWindow* window) {
    return window != nullptr ? window->toolkitWindow()->interiorWidget() : nullptr;
}

// The client widget when it is one of the kit's forwarding widgets, otherwise the window's main
// widget. The destructor uses it to find the widget whose handlers may be running.
QWidget* zpAnchor(const zWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    const zpWindow* kit = window->toolkitWindow();
    QWidget* client = kit->client.data();
    return dynamic_cast<zpForwardedWidget*>(client) != nullptr ? client : kit->widget.data();
}

zWindow* zpTopLevel(zWindow* window) {
    while (window != nullptr && window->parent() != nullptr) {
        window = window->parent();
    }
    return window;
}

// Climbs out of margin frames, so a toolbar in the margin frame of an MDI frame reaches the MDI
// frame. It stops at the first window that is not a margin, or at a margin without a parent.
zWindow* zpCommandTarget(zWindow* parent) {
    while (parent != nullptr && parent->toolkitWindow()->margin && parent->parent() != nullptr) {
        parent = parent->parent();
    }
    return parent;
}

// Null for a null widget, for one that is not the kit's, and for one whose window has already been
// destroyed.
zWindow* zpOwner(const QWidget* widget) {
    const auto* forwarded = dynamic_cast<const zpForwardedWidget*>(widget);
    return forwarded != nullptr && forwarded->kitWindow != nullptr ? forwarded->kitWindow->owner
                                                                   : nullptr;
}

// Leaves the window without a widget; the derived constructor must make one and pass it to attach.
// The parent lists the window from here on, so a layout in between can meet it, and moving it then
// does nothing.
zWindow::zWindow(zWindow* parent, zSizer* sizer, unsigned style, int id, Deferred)
    : window_(new zpWindow) {
    window_->owner = this;
    window_->parent = parent;
    window_->id = id;
    window_->style = style;
    window_->sizer.reset(sizer);
    zpToolkit();
    if (parent != nullptr) {
        parent->window_->children.push_back(this);
    }
}

zWindow::zWindow(zWindow* parent, zSizer* sizer, unsigned style, int id)
    : zWindow(parent, sizer, style, id, Deferred::widget) {
    window_->attach(new zpPlainWidget(zpInterior(parent)));
}

// Links to this window are cut before its widget goes, and the zpWindow is deleted last because
// the steps before it read from it.
zWindow::~zWindow() {
    if (app != nullptr && app->rootWindow() == this) {
        app->setRootWindow(nullptr);
    }
    // Child objects belong to the program and are not deleted here. With a null parent, their own
    // destructors do not reach into this window's list later.
    for (zWindow* child : window_->children) {
        child->window_->parent = nullptr;
    }
    if (window_->parent != nullptr) {
        auto& siblings = window_->parent->window_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (QWidget* widget = window_->widget.data()) {
        auto* forwarded = dynamic_cast<zpForwardedWidget*>(zpAnchor(this));
        // From here zpOwner gives null for this widget, so a widget that lives on until
        // deleteLater takes effect does not lead to a destroyed window.
        if (forwarded != nullptr) {
            forwarded->kitWindow = nullptr;
        }
        if (forwarded != nullptr && forwarded->eventDepth > 0) {
            // Deleted from inside one of its own handlers: the widget goes when it returns.
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
    delete window_;
}

zWindow* zWindow::parent() const {
    return window_->parent;
}
int zWindow::id() const {
    return window_->id;
}
unsigned zWindow::style() const {
    return window_->style;
}

// The parent lays out all its children again, not just this one. With a null sizer the window
// keeps its present place, since the layout skips it.
void zWindow::setSizer(zSizer* sizer) {
    window_->sizer.reset(sizer);
    if (window_->parent != nullptr) {
        window_->parent->window_->layoutChildren();
    }
}

void zWindow::show() {
    if (QWidget* widget = zpWidget(this)) {
        widget->show();
    }
}

void zWindow::hide() {
    if (QWidget* widget = zpWidget(this)) {
        widget->hide();
    }
}

void zWindow::showActive() {
    QWidget* widget = zpWidget(this);
    if (widget == nullptr) {
        return;
    }
    if (!widget->isWindow()) {
        widget->show();
        return;
    }
    // Clears the minimised bit and leaves the others, so a window that was minimised and maximised
    // comes back maximised.
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

// Qt's answer counts the ancestors: a shown child of a hidden window is not visible.
bool zWindow::isVisible() const {
    const QWidget* widget = zpWidget(this);
    return widget != nullptr && widget->isVisible();
}

void zWindow::move(int x, int y) {
    if (QWidget* widget = zpWidget(this)) {
        widget->move(x, y);
    }
}

void zWindow::move(const zRect& exterior) {
    move(exterior.left, exterior.top);
    resize(exterior.width(), exterior.height());
}

void zWindow::resize(int width, int height) {
    QWidget* widget = zpWidget(this);
    if (widget == nullptr) {
        return;
    }
    // A top-level window's frame is the window system's: the interior gets what is left.
    const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
    // With a frame that adds 8 to the width and 30 to the height, resize(400, 300) gives the
    // widget 392 by 270. A child has no such frame, so its size is used as given. A size smaller
    // than the frame stops at 0.
    widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
}

zRect zWindow::exterior() const {
    const QWidget* widget = zpWidget(this);
    if (widget == nullptr) {
        return {};
    }
    const QRect frame = widget->frameGeometry();
    // Adds the width to the left edge because QRect::right() is one less: left 10 and width 100
    // give right 110, not 109.
    return zRect{frame.left(), frame.top(), frame.left() + frame.width(),
                 frame.top() + frame.height()};
}

zDimension zWindow::naturalSize() const {
    const QWidget* widget = zpWidget(this);
    if (widget == nullptr) {
        return {};
    }
    const QSize hint = widget->sizeHint();
    // Qt's hint is -1 by -1 for a widget with no preference, which becomes 0 by 0 here.
    return zDimension{std::max(0, hint.width()), std::max(0, hint.height())};
}

zRect zWindow::placement() const {
    const QWidget* widget = zpWidget(this);
    if (widget == nullptr || !widget->isWindow()) {
        return exterior();
    }
    // Leaves the frame out, to match setGeometry in setPlacement. If exterior() were saved and
    // restored that way instead, the window would shift and grow by its frame.
    const QRect inside = widget->geometry();
    return zRect{inside.left(), inside.top(), inside.left() + inside.width(),
                 inside.top() + inside.height()};
}

void zWindow::setPlacement(const zRect& placement) {
    QWidget* widget = zpWidget(this);
    if (widget == nullptr || !widget->isWindow()) {
        move(placement);
        return;
    }
    // The window system places the window's inside there and draws the frame around it.
    widget->setGeometry(placement.left, placement.top, std::max(0, placement.width()),
                        std::max(0, placement.height()));
}

zRect zWindow::interior() const {
    const QWidget* widget = zpInterior(this);
    return widget != nullptr ? zRect{0, 0, widget->width(), widget->height()} : zRect{};
}

void zWindow::setText(const bString& text) {
    if (QWidget* widget = zpWidget(this)) {
        zpSetWidgetText(widget, zpFromDisplay(text));
    }
}

bString zWindow::text() const {
    const QWidget* widget = zpWidget(this);
    return widget != nullptr ? zpToDisplay(zpWidgetText(widget)) : bString();
}

void zWindow::setFileText(const bString& text) {
    if (QWidget* widget = zpWidget(this)) {
        zpSetWidgetText(widget, zpFromFile(text));
    }
}

bString zWindow::fileText() const {
    const QWidget* widget = zpWidget(this);
    return widget != nullptr ? zpToFile(zpWidgetText(widget)) : bString();
}

void zWindow::setFont(const zFontSpec& font) {
    if (QWidget* widget = zpWidget(this)) {
        widget->setFont(zpFont(font));
    }
}

void zWindow::setIcon(const zIcon& icon) {
    QWidget* widget = zpWidget(this);
    // A null icon leaves the present one in place.
    if (widget != nullptr && !icon.isNull()) {
        widget->setWindowIcon(icon.toolkitPicture()->icon());
    }
}

void zWindow::setBackground(zColor colour) {
    if (QWidget* widget = zpWidget(this)) {
        QPalette palette = widget->palette();
        // Views and editors fill their contents with the base colour, the rest with the window
        // colour: the window's background is both.
        palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
        palette.setColor(QPalette::Base, QColor(colour.red, colour.green, colour.blue));
        widget->setPalette(palette);
        // Without this a plain child widget does not paint its window colour and its parent shows
        // through.
        widget->setAutoFillBackground(true);
    }
}

void zWindow::enable(bool on) {
    if (QWidget* widget = zpWidget(this)) {
        widget->setEnabled(on);
    }
}

bool zWindow::isEnabled() const {
    const QWidget* widget = zpWidget(this);
    return widget != nullptr && widget->isEnabled();
}

void zWindow::setFocus() {
    if (QWidget* widget = zpWidget(this)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

bool zWindow::hasFocus() const {
    const QWidget* widget = zpWidget(this);
    return widget != nullptr && widget->hasFocus();
}

void zWindow::setCursor(const zCursor* cursor) {
    QWidget* widget = zpWidget(this);
    if (widget == nullptr) {
        return;
    }
    // The first case that fits decides: no cursor gives the parent's back, the watch shape uses
    // Qt's own, and others use their picture with its hot spot. A cursor with neither shape nor
    // picture changes nothing.
    if (cursor == nullptr || cursor->isNull()) {
        widget->unsetCursor();
    } else if (cursor->shape() == zCursor::watch) {
        // Qt's wait cursor is the X cursor font's watch.
        widget->setCursor(Qt::WaitCursor);
    } else if (const auto picture = cursor->toolkitPicture()) {
        widget->setCursor(QCursor(QPixmap::fromImage(picture->images.front()), picture->hotSpot.x,
                                  picture->hotSpot.y));
    }
}

void zWindow::invalidate() {
    if (QWidget* widget = zpWidget(this)) {
        // Schedules the repaint for the event loop, where Qt merges several requests into one;
        // nothing is drawn before this returns.
        widget->update();
    }
}

bool zWindow::close() {
    QWidget* widget = zpWidget(this);
    return widget != nullptr && widget->close();
}

// Both steps get the same event object. A hook that returns 1 ends it with 1; after a hook that
// returns 0, the bound handler's result is given. A hook that deletes this window must return
// non-zero, because the second step still uses the window.
int zWindow::sendCommand(int id) {
    zCommandEvt event(id);
    const int hook = command(&event);
    return hook != 0 ? hook : dispatchCommand(&event);
}

// The defaults return 0, which lets a close go ahead and lets a command pass on to its bound
// handler.
int zWindow::kill(zEvent*) {
    return 0;
}
int zWindow::command(zCommandEvt*) {
    return 0;
}
int zWindow::draw(zDrawEvt*) {
    return 0;
}
int zWindow::size(zSizeEvt*) {
    return 0;
}
int zWindow::focus(zFocusEvt*) {
    return 0;
}

// An override that does not call this one gets no doubleClick from here.
int zWindow::mouseButtonDown(zMouseClickEvt* event) {
    return event->isDoubleClick() ? doubleClick(event) : 0;
}

int zWindow::doubleClick(zMouseClickEvt*) {
    return 0;
}
