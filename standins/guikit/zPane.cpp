#include "zPane.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "qt/zpDisplay.h"
#include "qt/zpWindow.h"

namespace {

// The widget a pane draws on: the kit's draw runs with a painter open on it.
class PaneWidget : public zpForwarding<QFrame> {
  public:
    using zpForwarding<QFrame>::zpForwarding;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        if (kitWindow == nullptr) {
            return;
        }
        auto* pane = dynamic_cast<zPane*>(kitWindow->owner);
        if (pane == nullptr) {
            return;
        }
        Depth depth(this);
        QPainter painter(this);
        zpDisplay* display = pane->display()->toolkitDisplay();
        display->painter = &painter;
        display->area = event->rect();
        painter.setFont(display->current());
        const QRect area = event->rect();
        zDrawEvt draw(zRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
        kitWindow->owner->draw(&draw);
        display->painter = nullptr;
        display->area = QRect();
    }
};

// The event a pane control posts to itself to bring its canvas up to date.
QEvent::Type settleEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The outside of a pane control: its canvas is the size the pane prefers, and never smaller
// than what shows.
class PaneArea : public QScrollArea {
  public:
    PaneArea(QWidget* parent, zPaneControl* pane) : QScrollArea(parent), pane_(pane) {
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
    }
    void fit() {
        if (widget() == nullptr) {
            return;
        }
        const zDimension wanted = pane_->getPreferredSize();
        const QSize shown = viewport()->size();
        widget()->resize(std::max(wanted.width, shown.width()),
                         std::max(wanted.height, shown.height()));
        applySteps();
    }

    // Sizes the canvas (and, when asked, scrolls to its end) at the next pass of the event loop,
    // once for all the requests made until then, or earlier when settle is called.
    void fitSoon(bool toEnd) {
        fitPending_ = true;
        endPending_ = endPending_ || toEnd;
        if (!posted_) {
            posted_ = true;
            QCoreApplication::postEvent(this, new QEvent(settleEvent()));
        }
    }
    // Carries out a pending fitSoon now.
    void settle() {
        if (!fitPending_) {
            return;
        }
        fitPending_ = false;
        fit();
        if (endPending_) {
            endPending_ = false;
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        }
    }

    // The toolkit sets its own steps whenever it updates the scroll bars (on every resize of
    // the area or the canvas): the pane's scroller steps are put back each time.
    void applySteps() {
        const zPaneScroller* scroller = pane_->scroller();
        if (scroller == nullptr) {
            return;
        }
        horizontalScrollBar()->setSingleStep(std::max(1, scroller->lineX()));
        verticalScrollBar()->setSingleStep(std::max(1, scroller->lineY()));
        horizontalScrollBar()->setPageStep(std::max(1, scroller->pageX()));
        verticalScrollBar()->setPageStep(std::max(1, scroller->pageY()));
    }

    bool event(QEvent* event) override {
        if (event->type() == settleEvent()) {
            posted_ = false;
            settle();
            return true;
        }
        const bool handled = QScrollArea::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange) {
            applySteps();
        }
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool handled = QScrollArea::eventFilter(watched, event);
        if (watched == widget() && event->type() == QEvent::Resize) {
            applySteps();
        }
        return handled;
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fit();
    }

    // The area is what takes the focus when the pane is given it: the pane's focus handler
    // hears of it.
    void focusInEvent(QFocusEvent* event) override {
        QScrollArea::focusInEvent(event);
        zFocusEvt gained(true);
        pane_->focus(&gained);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QScrollArea::focusOutEvent(event);
        zFocusEvt lost(false);
        pane_->focus(&lost);
    }

  private:
    zPaneControl* pane_;
    bool fitPending_ = false;
    bool endPending_ = false;
    bool posted_ = false;
};

// The pane control's area with any pending fit carried out, so that what it reports is current;
// null when the pane has no area.
PaneArea* settledArea(const zWindow* pane) {
    auto* area = dynamic_cast<PaneArea*>(zpWidget(pane));
    if (area != nullptr) {
        area->settle();
    }
    return area;
}

PaneWidget* makeCanvas(QWidget* parent, unsigned style) {
    auto* canvas = new PaneWidget(parent);
    if ((style & WS_BORDER) != 0) {
        canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
        canvas->setLineWidth(1);
    }
    return canvas;
}

}  // namespace

zPane::zPane(zWindow* parent, zSizer* sizer, unsigned style, int id)
    : zWindow(parent, sizer, style, id, Deferred::widget), display_(std::make_unique<zDisplay>()) {
    attachCanvas();
}

zPane::zPane(zWindow* parent, zSizer* sizer, unsigned style, int id, Unattached)
    : zWindow(parent, sizer, style, id, Deferred::widget), display_(std::make_unique<zDisplay>()) {}

void zPane::attachCanvas() {
    toolkitWindow()->attach(makeCanvas(zpInterior(parent()), style()));
    adoptCanvas();
}

void zPane::adoptCanvas() {
    display_->toolkitDisplay()->widget = zpInterior(this);
}

zPane::~zPane() = default;

void zPane::drawNow() {
    if (QWidget* canvas = zpInterior(this)) {
        canvas->repaint();
    }
}

zPaneControl::zPaneControl(zWindow* parent, zSizer* sizer, unsigned style, int id)
    : zPane(parent, sizer, style, id, Unattached::widget) {
    auto* area = new PaneArea(zpInterior(parent), this);
    area->setHorizontalScrollBarPolicy((style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    PaneWidget* canvas = makeCanvas(nullptr, 0);
    area->setWidget(canvas);
    toolkitWindow()->attach(area, canvas);
    adoptCanvas();
    // The canvas shows with the area.
    canvas->show();
}

zPaneControl::~zPaneControl() = default;

zDimension zPaneControl::getPreferredSize() {
    return visibleSize();
}

void zPaneControl::setScroller(zPaneScroller* scroller) {
    scroller_.reset(scroller);
    if (auto* area = dynamic_cast<PaneArea*>(zpWidget(this))) {
        area->applySteps();
    }
}

void zPaneControl::updateExtent() {
    if (PaneArea* area = settledArea(this)) {
        area->fit();
    }
}

void zPaneControl::updateExtentSoon(bool scrollToEnd) {
    if (auto* area = dynamic_cast<PaneArea*>(zpWidget(this))) {
        area->fitSoon(scrollToEnd);
    }
}

zPoint zPaneControl::scrollPos() const {
    const PaneArea* area = settledArea(this);
    return area != nullptr
               ? zPoint{area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()}
               : zPoint{};
}

void zPaneControl::setScrollPos(zPoint position) {
    if (PaneArea* area = settledArea(this)) {
        area->horizontalScrollBar()->setValue(position.x);
        area->verticalScrollBar()->setValue(position.y);
    }
}

zDimension zPaneControl::visibleSize() const {
    const PaneArea* area = settledArea(this);
    return area != nullptr ? zDimension{area->viewport()->width(), area->viewport()->height()}
                           : zDimension{};
}

int zPane::printSetup(zPrinterDisplay*, zPrintJob*) {
    return 0;
}

int zPane::print(zPrinterDisplay*, const zRect&) {
    return 0;
}

int zPane::morePages() {
    return 0;
}

int zPane::printCleanup() {
    return 0;
}
