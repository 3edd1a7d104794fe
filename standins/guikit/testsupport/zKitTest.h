// Support for tests of the kit and of the windows built on it: the toolkit widgets behind the
// kit's objects, waiting for a window to show, counting its paints, and screenshots.
#pragma once

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <ostream>
#include <string>

#include "zApp.h"
#include "zModal.h"
#include "zWindow.h"

namespace zKitTest {

// Sets the modal handler for a scope: every modal run inside calls it (zModal.h).
class HandlerScope {
  public:
    explicit HandlerScope(zModalHandler handler) { zApp::setModalHandler(std::move(handler)); }
    ~HandlerScope() { zApp::setModalHandler(nullptr); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// The widget of a window, or of the box or dialog a modal run shows.
QWidget* widget(const zWindow* window);
QWidget* widget(const zModalRun& run);

// The menu bar of a window that has one; null otherwise.
QMenuBar* menuBar(const zWindow* window);
// The command a menu entry sends; 0 for separators and drop-down titles.
int command(const QAction* entry);
// The entry of a menu bar or menu (or of their drop-downs) that sends `command`; null when
// there is none.
QAction* menuItem(const QWidget* menu, int command);

// The widget of control `id` of a dialog or page; null when it has none.
QWidget* control(const zWindow* dialog, int id);
// The id of the control whose widget `widget` is; 0 for a widget of no control.
int controlId(const QWidget* widget);
// Clicks the middle of `widget` through the window system, where modality applies (a window
// that another modal window blocks gets nothing).
void clickThroughWindowSystem(QWidget* widget);

// Queues a left-button press and release at `at` (in the window's coordinates) for `window`,
// as the window system would: they arrive at the next pass over the pending events.
void postPress(QWindow* window, QPoint at);

// Shows nothing new: waits until the window is on the screen and painted.
bool waitShown(QWidget* widget);

// The pages of a PDF file's bytes: its page objects ("/Type /Page" not followed by "s").
int pdfPages(const std::string& pdf);

// Counts the paint events of the widgets it is installed on as their event filter.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// Writes `<build dir>/screenshots/NAME.png` and gives its path (empty on failure). A top-level
// window gets a plain title bar with its caption above its contents, since the test display
// runs no window manager to draw one.
std::string screenshot(QWidget* widget, const std::string& name);

}  // namespace zKitTest

// Readable failures for the kit's geometry.
inline void PrintTo(const zRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const zPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const zDimension& d, std::ostream* out) {
    *out << d.width << " by " << d.height;
}
