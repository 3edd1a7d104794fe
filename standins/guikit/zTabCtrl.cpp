/*
 * Backs a row of tabs with a QTabBar whose per-tab data holds the program's id. The bar's
 * currentChanged becomes a selChange notification on the owning control. Methods that change the
 * bar block its signals first, so their own changes are not reported. Selecting by id scans for
 * the position and then selects by position.
 */
#include "zTabCtrl.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"
#include "zControlClasses.h"

namespace {

// Each tab carries its id as its data.
class TabBar : public zpForwarding<QTabBar> {
  public:
    explicit TabBar(QWidget* parent) : zpForwarding<QTabBar>(parent) {
        setDrawBase(true);
        setExpanding(false);
        connect(this, &QTabBar::currentChanged, this, [this] {
            // The owner is looked up at each signal; without a zControl as owner nothing is
            // reported.
            if (auto* control = dynamic_cast<zControl*>(zpOwner(this))) {
                control->notify(zNotifyEvt::selChange);
            }
        });
    }
};

QTabBar* tabsOf(const zWindow* window) {
    return qobject_cast<QTabBar*>(zpWidget(window));
}

zWindow* makeTabCtrl(zWindow* parent, const ziSdialogItem& item) {
    // The record gives a position and a size, the control takes edges: x 10 and width 50 give a
    // right edge of 60.
    return new zTabCtrl(parent, zRect{item.x, item.y, item.x + item.width, item.y + item.height},
                        item.style, item.id);
}

}  // namespace

zControlMaker ziTabCtrlMaker() {
    return makeTabCtrl;
}

zTabCtrl::zTabCtrl(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zControl(parent, zpControlItem(0, "zTabCtrl", style, id, bString()), exterior) {
    // The widget the base class made supplies the parent; the tab bar then takes its place.
    auto* tabs = new TabBar(zpWidget(this)->parentWidget());
    // With WS_TABSTOP the row takes the focus by the Tab key or a click, without it by a click
    // only.
    tabs->setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    zpReplaceControlWidget(this, tabs);
}

void zTabCtrl::addTab(int tabId, const bString& label) {
    if (QTabBar* tabs = tabsOf(this)) {
        // QTabBar makes the first tab current as it is added, and would signal that before the tab
        // has its id.
        const QSignalBlocker quiet(tabs);
        const int index = tabs->addTab(zpFromDisplay(label));
        tabs->setTabData(index, tabId);
    }
}

void zTabCtrl::clear() {
    if (QTabBar* tabs = tabsOf(this)) {
        // Removing the current tab changes the current index, so the signals stay blocked until
        // the row is empty.
        const QSignalBlocker quiet(tabs);
        while (tabs->count() > 0) {
            tabs->removeTab(0);
        }
    }
}

int zTabCtrl::count() const {
    const QTabBar* tabs = tabsOf(this);
    return tabs != nullptr ? tabs->count() : 0;
}

// A tab whose own id is -1 reads the same as no selection here; selectedIndex tells the two apart.
int zTabCtrl::selectedId() const {
    const QTabBar* tabs = tabsOf(this);
    return tabs != nullptr && tabs->currentIndex() >= 0
               ? tabs->tabData(tabs->currentIndex()).toInt()
               : -1;
}

int zTabCtrl::selectedIndex() const {
    const QTabBar* tabs = tabsOf(this);
    return tabs != nullptr ? tabs->currentIndex() : -1;
}

bString zTabCtrl::selectedLabel() const {
    const QTabBar* tabs = tabsOf(this);
    return tabs != nullptr && tabs->currentIndex() >= 0
               ? zpToDisplay(tabs->tabText(tabs->currentIndex()))
               : bString();
}

bool zTabCtrl::selectTab(int tabId) {
    if (QTabBar* tabs = tabsOf(this)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // With duplicate ids the first tab from the left in index order is taken.
            if (tabs->tabData(i).toInt() == tabId) {
                return selectTabAt(i);
            }
        }
    }
    return false;
}

bool zTabCtrl::selectTabAt(int index) {
    QTabBar* tabs = tabsOf(this);
    // Checked here so that a bad position is reported as false instead of being passed to the bar.
    if (tabs == nullptr || index < 0 || index >= tabs->count()) {
        return false;
    }
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(index);
    return true;
}
