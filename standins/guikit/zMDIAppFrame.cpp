/*
 * Builds a main window whose interior is a column of top margin, MDI area and bottom margin, and
 * keeps track of the child frames in it. The shared state is a zpMdiFrame: the children in the
 * order they were added, those leaving, the active one and the menu entries made for them.
 * Children come and go through add(), leave() and forget(), while Qt reports activations through
 * activated(). A change of the active child ends in setActive(), which renews the window menu and
 * tells the frame's command hook with a null event.
 */
#include "zMDIAppFrame.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/zpApp.h"
#include "qt/zpMdi.h"
#include "qt/zpMenu.h"
#include "zApp.h"
#include "zMDIChildFrame.h"
#include "zResourceRecords.h"

namespace {

using FrameWidget = zpForwarding<QMainWindow>;

// A margin frame: a kit window whose children stack in a column, as high as they ask to be.
zWindow* makeMargin(zMDIAppFrame* frame, QBoxLayout* column) {
    auto* margin = new zWindow(frame);
    margin->toolkitWindow()->margin = true;
    QWidget* widget = zpWidget(margin);
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(widget);
    return margin;
}

QMainWindow* mainWindowOf(const zMDIAppFrame* frame) {
    // The cast holds because the constructor attaches a QMainWindow; a null widget stays null, and
    // the callers test for it.
    return static_cast<QMainWindow*>(zpWidget(frame));
}

}  // namespace

Qt::WindowFlags zpDecorations(unsigned style) {
    static const struct {
        unsigned bits;
        Qt::WindowFlags hints;
    } kHints[] = {
        {WS_CAPTION, Qt::WindowTitleHint},
        {WS_SYSMENU, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
        {WS_MINIMIZEBOX, Qt::WindowMinimizeButtonHint},
        {WS_MAXIMIZEBOX, Qt::WindowMaximizeButtonHint},
    };
    // No style at all leaves the choice to Qt's defaults. Any other style starts from
    // CustomizeWindowHint and gets just the decorations it names.
    if (style == 0) {
        return {};
    }
    Qt::WindowFlags flags = Qt::CustomizeWindowHint;
    for (const auto& entry : kHints) {
        // The whole mask must be present because WS_CAPTION is two bits, 0xC00000 in the published
        // values. A style with only WS_BORDER, 0x800000, shares one of them but gets no title bar.
        if ((style & entry.bits) == entry.bits) {
            flags |= entry.hints;
        }
    }
    return flags;
}

zMDIChildFrame* zpMdiFrame::childOf(const QMdiSubWindow* sub) const {
    for (zMDIChildFrame* child : children) {
        // Without the null test, a child whose widget is gone would match a null `sub`.
        if (sub != nullptr && zpWidget(child) == sub) {
            return child;
        }
    }
    return nullptr;
}

void zpMdiFrame::add(zMDIChildFrame* child) {
    // A child's command id follows from its place in this list, so the entries are rebuilt
    // whenever the list changes. Adding does not make the child active.
    children.push_back(child);
    rebuildWindowEntries();
}

void zpMdiFrame::leave(zMDIChildFrame* child) {
    const auto found = std::find(children.begin(), children.end(), child);
    // A child that has already left is no longer listed, so a second call, or forget() after
    // leave(), changes nothing here.
    if (found == children.end()) {
        return;
    }
    children.erase(found);
    // Kept here until forget(), so that the frame's destructor can still find and delete a child
    // that has left the list but still exists.
    leaving.push_back(child);
    if (closing) {
        return;
    }
    rebuildWindowEntries();
    // `active` still points at the leaving child. That child is out of the list by now, so
    // childOf() cannot choose it again, and with no children left the active one becomes null.
    if (active == child) {
        // The toolkit's next window when it has chosen one, else the one made last.
        zMDIChildFrame* next = area != nullptr ? childOf(area->currentSubWindow()) : nullptr;
        setActive(next != nullptr ? next : children.empty() ? nullptr : children.back());
    }
}

void zpMdiFrame::forget(zMDIChildFrame* child) {
    leave(child);
    leaving.erase(std::remove(leaving.begin(), leaving.end(), child), leaving.end());
}

void zpMdiFrame::activated(QMdiSubWindow* sub) {
    // Qt reports null when no subwindow is active; that is ignored and the last active child stays
    // active.
    if (zMDIChildFrame* child = childOf(sub)) {
        setActive(child);
    }
}

void zpMdiFrame::setActive(zMDIChildFrame* child) {
    if (closing || child == active) {
        return;
    }
    // The new state and the menu entries are in place before the hook runs, so code called from
    // there sees the new active child.
    active = child;
    rebuildWindowEntries();
    owner->command(nullptr);
}

void zpMdiFrame::rebuildWindowEntries() {
    // The pointers turn null when a menu has already deleted its actions, and deleting null does
    // nothing.
    for (const QPointer<QAction>& entry : childEntries) {
        delete entry.data();
    }
    childEntries.clear();
    QMenu* dropDown = windowMenu != nullptr ? windowMenu->toolkitMenu()->dropDown.data() : nullptr;
    for (std::size_t i = 0; i < children.size(); ++i) {
        zMDIChildFrame* child = children[i];
        const int id = firstChildId + static_cast<int>(i);
        // Ids are dealt out anew by position: with a first id of 100, closing the first child
        // turns 101 into 100. This happens even without a drop-down, which is why the loop is not
        // skipped.
        child->toolkitWindow()->id = id;
        if (dropDown == nullptr) {
            continue;
        }
        // The old entries are gone by now, so any action found is the menu's own and gets a line
        // below it. The separator is remembered with the entries and goes with them at the next
        // rebuild.
        if (i == 0 && !dropDown->actions().isEmpty()) {
            childEntries.emplace_back(dropDown->addSeparator());
        }
        // "&1" to "&9" give the first nine entries a digit to choose them by.
        QString title = zpWidget(child)->windowTitle();
        // A single "&" would mark a shortcut letter: "R&D" as second child reads "&2 R&&D". The
        // tenth entry starts with a plain "10".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString number = QString::number(i + 1);
        QAction* entry = dropDown->addAction((i < 9 ? QStringLiteral("&") : QString()) + number +
                                             QLatin1Char(' ') + title);
        entry->setData(id);
        entry->setCheckable(true);
        entry->setChecked(child == active);
        const zpWindowRef frame(owner);
        QObject::connect(entry, &QAction::triggered, [frame, id] {
            auto* target = static_cast<zMDIAppFrame*>(frame.get());
            if (target == nullptr) {
                return;
            }
            // Through the hook and a handler bound to the id, as any command; with neither
            // taking it, the entry's child becomes active.
            zCommandEvt event(id);
            // Each step runs only if the one before did not take the command. A handler bound to
            // the id keeps the entry from activating its child even when it returned zero.
            if (target->command(&event) != 0 || target->dispatchCommand(&event) != 0 ||
                target->hasCommand(id)) {
                return;
            }
            // Listed afresh because the hook or handler may have closed children since the entry
            // was made. Id 103 with a first id of 100 means index 3, and an index now past the end
            // does nothing.
            const std::vector<zMDIChildFrame*> listed = target->mdiChildren();
            const std::size_t index = static_cast<std::size_t>(id - target->firstChildId());
            if (index < listed.size()) {
                listed[index]->activate();
            }
        });
        childEntries.emplace_back(entry);
    }
}

zMDIAppFrame::zMDIAppFrame(zWindow* parent, zSizer* sizer, unsigned style, const bString& name,
                           zMenu* windowMenu, int firstChildId)
    : zWindow(nullptr, sizer, style, 0, Deferred::widget), mdi_(std::make_unique<zpMdiFrame>()) {
    mdi_->owner = this;
    mdi_->firstChildId = firstChildId;
    // The frame takes ownership of the window menu, which shows nowhere until insertWindowMenu()
    // gives it a drop-down.
    mdi_->windowMenu.reset(windowMenu);

    auto* frame = new FrameWidget(zpWidget(parent), Qt::Window | zpDecorations(style));
    frame->setObjectName(zpFromDisplay(name));
    auto* client = new QWidget(frame);
    frame->setCentralWidget(client);
    toolkitWindow()->attach(frame, client);

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mdi_->topMargin.reset(makeMargin(this, column));
    mdi_->area = new QMdiArea(client);
    // The stretch of 1 gives the area all the height that the margins leave.
    column->addWidget(mdi_->area, 1);
    mdi_->bottomMargin.reset(makeMargin(this, column));

    zpMdiFrame* mdi = mdi_.get();
    mdi_->activation = QObject::connect(mdi_->area, &QMdiArea::subWindowActivated,
                                        [mdi](QMdiSubWindow* sub) { mdi->activated(sub); });
}

zMDIAppFrame::~zMDIAppFrame() {
    if (app != nullptr && app->rootWindow() == this) {
        app->setRootWindow(nullptr);
    }
    // Set before any child is deleted: from here on leave() no longer rebuilds the menu and
    // setActive() no longer calls the hook of a frame that is being destroyed.
    mdi_->closing = true;
    // The area outlives this state (the window deletes it), and may still report activations.
    QObject::disconnect(mdi_->activation);
    // Both loops rely on a child's destructor taking it out of the lists; otherwise the same
    // pointer would be deleted again.
    while (!mdi_->children.empty()) {
        delete mdi_->children.back();
    }
    while (!mdi_->leaving.empty()) {
        delete mdi_->leaving.back();
    }
    // Reset by hand so that the margins go before the menus, and while mdi_ is still whole.
    mdi_->topMargin.reset();
    mdi_->bottomMargin.reset();
    mdi_->menu.reset();
    mdi_->windowMenu.reset();
}

void zMDIAppFrame::setMenu(zMenu* menuBar) {
    // Setting the same menu again must stop here, or `previous` would delete the very menu being
    // installed.
    if (menuBar == mdi_->menu.get()) {
        return;
    }
    // The bar before goes once the new one stands in its place.
    const std::unique_ptr<zMenu> previous = std::move(mdi_->menu);
    mdi_->menu.reset(menuBar);
    if (QMainWindow* frame = mainWindowOf(this)) {
        frame->setMenuBar(menuBar != nullptr ? menuBar->toolkitMenu()->makeBar(this, frame)
                                             : nullptr);
    }
}

zMenu* zMDIAppFrame::menu() const {
    return mdi_->menu.get();
}

zMenu* zMDIAppFrame::windowMenu() const {
    return mdi_->windowMenu.get();
}

void zMDIAppFrame::setWindowMenu(zMenu* windowMenu) {
    if (windowMenu != mdi_->windowMenu.get()) {
        // Deletes the menu before and owns the new one. The child entries are not rebuilt here.
        mdi_->windowMenu.reset(windowMenu);
    }
}

void zMDIAppFrame::insertWindowMenu(int position, const bString& label) {
    QMainWindow* frame = mainWindowOf(this);
    QMenuBar* bar = mdi_->menu != nullptr ? mdi_->menu->toolkitMenu()->bar.data() : nullptr;
    // Does nothing until setMenu() has made a bar and a window menu is set, so those come first.
    // The drop-down goes into the current bar only.
    if (frame == nullptr || bar == nullptr || mdi_->windowMenu == nullptr) {
        return;
    }
    QMenu* dropDown = mdi_->windowMenu->toolkitMenu()->makeDropDown(this, label, frame);
    zpMdiFrame* mdi = mdi_.get();
    // The entries before the drop-down opens: the hook may have changed a caption.
    QObject::connect(dropDown, &QMenu::aboutToShow, [mdi] { mdi->rebuildWindowEntries(); });
    const QList<QAction*> titles = bar->actions();
    // With four titles, position 3 inserts before the last one; 4 or -1 gives null, which makes Qt
    // append.
    QAction* before = position >= 0 && position < titles.size() ? titles[position] : nullptr;
    bar->insertMenu(before, dropDown);
    mdi_->rebuildWindowEntries();
}

int zMDIAppFrame::firstChildId() const {
    return mdi_->firstChildId;
}

void zMDIAppFrame::cascade() {
    if (mdi_->area != nullptr) {
        mdi_->area->cascadeSubWindows();
    }
}

void zMDIAppFrame::tile() {
    if (mdi_->area != nullptr) {
        mdi_->area->tileSubWindows();
    }
}

void zMDIAppFrame::arrangeIcons() {
    QMdiArea* area = mdi_->area;
    if (area == nullptr) {
        return;
    }
    // Rows along the bottom, left to right, a new row above when one is full.
    const QRect inside = area->viewport()->rect();
    int x = 0;
    int bottom = inside.height();
    int rowHeight = 0;
    for (zMDIChildFrame* child : mdi_->children) {
        auto* sub = static_cast<QMdiSubWindow*>(zpWidget(child));
        if (sub == nullptr || !sub->isVisible() || !sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
        // In a viewport 500 wide and 400 high, icons of 200 by 30 go to (0, 370) and (200, 370).
        // The third would reach 600, so it starts a row at (0, 340). The test for x > 0 keeps an
        // icon wider than the viewport from leaving an empty row below it.
        if (x > 0 && x + size.width() > inside.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        // The tallest icon sets the row's height, so the row above clears them all.
        rowHeight = std::max(rowHeight, size.height());
    }
}

zMDIChildFrame* zMDIAppFrame::activeChild() const {
    return mdi_->active;
}

std::vector<zMDIChildFrame*> zMDIAppFrame::mdiChildren() const {
    // Gives a copy, so closing children while walking the result does not disturb the walk, though
    // pointers to deleted children remain in it.
    return mdi_->children;
}

zWindow* zMDIAppFrame::topMargin() const {
    return mdi_->topMargin.get();
}

zWindow* zMDIAppFrame::bottomMargin() const {
    return mdi_->bottomMargin.get();
}
