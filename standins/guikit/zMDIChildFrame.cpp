#include "zMDIChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QStyle>
#include <algorithm>

#include "qt/zpApp.h"
#include "qt/zpMdi.h"
#include "qt/zpWindow.h"
#include "zMDIAppFrame.h"

namespace {

// A child's size until the area can say what is fitting.
constexpr QSize kFirstSize(400, 300);

zpMdiFrame* frameOf(const zWindow* child) {
    const auto* frame = static_cast<const zMDIAppFrame*>(child->parent());
    return frame != nullptr ? frame->toolkitFrame() : nullptr;
}

// The child's interior. A granted close request deletes the child, after the request, since
// the program may still be inside one of its handlers.
class ChildContent : public zpForwarding<QWidget> {
  public:
    using zpForwarding<QWidget>::zpForwarding;

  protected:
    void closeEvent(QCloseEvent* event) override {
        zpForwarding<QWidget>::closeEvent(event);
        if (!event->isAccepted() || kitWindow == nullptr) {
            return;
        }
        zWindow* child = kitWindow->owner;
        if (zpMdiFrame* frame = frameOf(child)) {
            frame->leave(static_cast<zMDIChildFrame*>(child));
        }
        const QPointer<QWidget> self(this);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (zWindow* closed = zpOwner(self.data())) {
                    delete closed;
                }
            },
            Qt::QueuedConnection);
    }
};

// The child's outside: the toolkit's sub-window with its title bar.
class ChildWindow : public QMdiSubWindow {
  public:
    using QMdiSubWindow::QMdiSubWindow;

    // Shown by the program (not along with the frame, which shows no child of its own), the
    // child becomes the active one.
    void setVisible(bool visible) override {
        // Minimising hides and shows the window again: that is no showing.
        const bool showing = visible && isHidden() && !isMinimized();
        if (showing && !placed_ && mdiArea() != nullptr) {
            const QSize area = mdiArea()->viewport()->size();
            if (area.width() > 0 && area.height() > 0) {
                placed_ = true;
                // Three quarters of the area, unless the program has sized the child.
                if (size() == kFirstSize) {
                    resize(area * 3 / 4);
                }
                move(cascadePlace(area));
            }
        }
        QMdiSubWindow::setVisible(visible);
        if (showing) {
            if (zMDIChildFrame* child = childOf(this)) {
                child->activate();
            }
        }
    }

    static zMDIChildFrame* childOf(const QMdiSubWindow* sub) {
        return static_cast<zMDIChildFrame*>(zpOwner(sub->widget()));
    }

  private:
    // A new child's place in an area of size `area`: one title bar's height below and to the
    // right of the last child shown, as cascading places them, starting again at the top left
    // where the child would no longer lie wholly inside the area.
    QPoint cascadePlace(QSize area) const {
        int shown = 0;
        for (const QMdiSubWindow* other : mdiArea()->subWindowList()) {
            shown += other != this && other->isVisible() && !other->isMinimized() ? 1 : 0;
        }
        const int step =
            std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        const int fit =
            std::min((area.width() - width()) / step, (area.height() - height()) / step);
        const int place = fit > 0 ? shown % (fit + 1) : 0;
        return QPoint(place * step, place * step);
    }

    // Set once the child was placed in the area, at its first showing.
    bool placed_ = false;
};

}  // namespace

zMDIChildFrame::zMDIChildFrame(zMDIAppFrame* frame, zSizer* sizer, unsigned style,
                               const bString& caption)
    : zWindow(frame, sizer, style, 0, Deferred::widget) {
    // The child lives in the frame's area, not among the windows the frame's sizers place.
    if (frame != nullptr) {
        auto& placed = frame->toolkitWindow()->children;
        placed.erase(std::remove(placed.begin(), placed.end(), this), placed.end());
    }
    zpMdiFrame* mdi = frame != nullptr ? frame->toolkitFrame() : nullptr;
    auto* sub = new ChildWindow(nullptr, zpDecorations(style));
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new ChildContent(sub);
    sub->setWidget(content);
    if (mdi != nullptr && mdi->area != nullptr) {
        mdi->area->addSubWindow(sub);
    }
    sub->resize(kFirstSize);
    toolkitWindow()->attach(sub, content);
    setText(caption);
    if (mdi != nullptr) {
        mdi->add(this);
        QObject::connect(sub, &QWidget::windowTitleChanged, [mdi] { mdi->rebuildWindowEntries(); });
    }
}

zMDIChildFrame::~zMDIChildFrame() {
    // Gone from the frame before its window goes, so that the frame never names it again.
    if (zpMdiFrame* frame = frameOf(this)) {
        frame->forget(this);
    }
}

zMDIAppFrame* zMDIChildFrame::frame() const {
    return static_cast<zMDIAppFrame*>(parent());
}

void zMDIChildFrame::activate() {
    auto* sub = static_cast<QMdiSubWindow*>(zpWidget(this));
    zpMdiFrame* frame = frameOf(this);
    if (sub == nullptr || frame == nullptr) {
        return;
    }
    if (sub->isMinimized()) {
        sub->showNormal();
    }
    if (frame->area != nullptr) {
        frame->area->setActiveSubWindow(sub);
    }
    frame->setActive(this);
}

bool zMDIChildFrame::isActive() const {
    const zpMdiFrame* frame = frameOf(this);
    return frame != nullptr && frame->active == this;
}
