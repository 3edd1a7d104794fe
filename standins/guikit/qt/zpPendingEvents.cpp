/*
 * Runs the event loop once with a filter on the application object that drops user input aimed
 * outside one exempt widget. Each event type is looked up in a table that gives its reach;
 * restricted events are then traced from their target, a toolkit window or an object within a
 * widget, to the widget they would land on. Dropped input is lost, not kept for later.
 */
#include "qt/zpPendingEvents.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

enum class Reach { any, exemptOnly, exemptWindowOnly };

// Types without a row pass freely, mouse moves and button releases among them.
Reach reachOf(QEvent::Type type) {
    static const struct {
        QEvent::Type type;
        Reach reach;
    } kReach[] = {
        {QEvent::MouseButtonPress, Reach::exemptOnly},
        {QEvent::MouseButtonDblClick, Reach::exemptOnly},
        {QEvent::Wheel, Reach::exemptOnly},
        {QEvent::KeyPress, Reach::exemptWindowOnly},
        {QEvent::KeyRelease, Reach::exemptWindowOnly},
        {QEvent::ShortcutOverride, Reach::exemptWindowOnly},
        {QEvent::Shortcut, Reach::exemptWindowOnly},
        {QEvent::Close, Reach::exemptWindowOnly},
    };
    for (const auto& entry : kReach) {
        if (entry.type == type) {
            return entry.reach;
        }
    }
    return Reach::any;
}

// The top-level widget that a toolkit window shows.
QWidget* widgetOfWindow(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            return widget;
        }
    }
    return nullptr;
}

// Where a mouse event aimed at a toolkit window lands: the widget under the pointer.
QWidget* mouseTarget(const QWindow* window, QEvent* event) {
    QWidget* top = widgetOfWindow(window);
    if (top == nullptr) {
        return nullptr;
    }
    QPointF at;
    if (event->type() == QEvent::Wheel) {
        at = static_cast<QWheelEvent*>(event)->position();
    } else {
        at = static_cast<QMouseEvent*>(event)->position();
    }
    // childAt gives null where no child covers the point; the event then belongs to the top-level
    // widget itself.
    QWidget* under = top->childAt(at.toPoint());
    return under != nullptr ? under : top;
}

// Shortcuts arrive at the action or shortcut object, which belongs to a widget.
QWidget* owningWidget(QObject* target) {
    for (QObject* object = target; object != nullptr; object = object->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return widget;
        }
    }
    return nullptr;
}

class PendingFilter : public QObject {
  public:
    explicit PendingFilter(QWidget* exempt) : exempt_(exempt) {}

    bool eventFilter(QObject* target, QEvent* event) override {
        const Reach reach = reachOf(event->type());
        if (reach == Reach::any || passes(target, event, reach)) {
            return false;
        }
        // A close request that is dropped must not count as accepted, or the window would
        // close all the same.
        event->ignore();
        return true;
    }

  private:
    bool passes(QObject* target, QEvent* event, Reach reach) const {
        // The exempt widget may be null from the start or be deleted by an event delivered during
        // the pass; from then on all restricted input is dropped.
        if (exempt_ == nullptr) {
            return false;
        }
        auto* window = qobject_cast<QWindow*>(target);
        QWidget* widget = owningWidget(target);
        if (reach == Reach::exemptOnly) {
            // An event can be seen twice, first at the toolkit window and then at the widget. At
            // the window the landing place has to be worked out from the pointer's position.
            QWidget* landing = window != nullptr ? mouseTarget(window, event) : widget;
            return landing != nullptr && (landing == exempt_ || exempt_->isAncestorOf(landing));
        }
        // Keys go to whichever widget has the focus, so the whole window of the exempt widget is
        // let through, not just the widget.
        QWidget* exemptWindow = exempt_->window();
        if (window != nullptr) {
            return window == exemptWindow->windowHandle();
        }
        // A shortcut whose object has no widget among its parents cannot be placed and is dropped.
        return widget != nullptr && widget->window() == exemptWindow;
    }

    QPointer<QWidget> exempt_;
};

}  // namespace

void zpDispatchPending(QWidget* exempt) {
    PendingFilter filter(exempt);
    QCoreApplication::instance()->installEventFilter(&filter);
    // Without a flag to wait for more events, this returns once nothing is pending. Timers and
    // socket input are held back, so their handlers do not run in the middle of the caller's
    // operation.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(&filter);
}
