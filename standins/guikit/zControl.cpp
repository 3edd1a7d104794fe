/*
 * Binds program objects to the widgets a dialog built from its record, makes controls in code, and
 * routes notifications to bound handlers. Binding works by handover: ziTakeOverControl moves the
 * widget from the record's control to the new object, and the caller deletes the emptied one.
 * Transfers collect on the top-level window and are run together by ziRunTransfers.
 */
#include "zControl.h"

#include <QPointer>
#include <algorithm>

#include "qt/zpApp.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"
#include "zFormDialog.h"

zWindow* ziTakeOverControl(zWindow* taker, zWindow* dialog, int id) {
    if (dialog == nullptr) {
        return nullptr;
    }
    auto& children = dialog->toolkitWindow()->children;
    // The taker carries the same id and may already be among the children, so it is excluded.
    // madeFromRecord is not copied to the taker, so a second binding to the same id finds nothing
    // and stays unbound.
    const auto made = std::find_if(children.begin(), children.end(), [&](zWindow* child) {
        return child != taker && child->id() == id && child->toolkitWindow()->madeFromRecord;
    });
    if (made == children.end()) {
        return nullptr;
    }
    zWindow* from = *made;
    zpWindow* source = from->toolkitWindow();
    zpWindow* target = taker->toolkitWindow();
    target->widget = source->widget;
    target->client = source->client;
    target->style = source->style;
    // Widgets that forward events hold a pointer to their kit window; it must move to the taker,
    // as the caller deletes `from` soon after.
    for (QWidget* part : {source->widget.data(), source->client.data()}) {
        if (auto* forwarded = dynamic_cast<zpForwardedWidget*>(part)) {
            forwarded->kitWindow = target;
        }
    }
    // Cleared so that deleting `from` cannot reach the widget the taker now holds.
    source->widget = nullptr;
    source->client = nullptr;
    // The taker gives up its own entry and takes the place of `from`, which keeps the record's
    // order: A, from, C, taker becomes A, taker, C. The erase can invalidate `made`, so `from` is
    // searched for again.
    children.erase(std::remove(children.begin(), children.end(), taker), children.end());
    *std::find(children.begin(), children.end(), from) = taker;
    source->parent = nullptr;
    return from;
}

zControl::zControl(zWindow* dialog, int id) : zWindow(dialog, nullptr, 0, id, Deferred::widget) {
    zWindow* made = ziTakeOverControl(this, dialog, id);
    // A null or non-zControl result fails the cast and leaves class code 0 and an empty class
    // name. The values are copied before `made` is deleted.
    if (const auto* control = dynamic_cast<const zControl*>(made)) {
        classCode_ = control->classCode_;
        className_ = control->className_;
    }
    delete made;
}

zControl::zControl(zWindow* parent, const ziSdialogItem& item, const zRect& exterior)
    : zWindow(parent, nullptr, item.style, item.id, Deferred::widget),
      classCode_(item.classCode),
      className_(item.className != nullptr ? bString(item.className) : bString()) {
    const QRect at(exterior.left, exterior.top, exterior.width(), exterior.height());
    QWidget* made = zpMakeControlWidget(item, at, zpInterior(parent));
    const bool shown = (item.style & WS_VISIBLE) != 0;
    toolkitWindow()->attach(made);
    // attach hides what it is given: a control shows as its style says.
    made->setVisible(shown);
}

bool zControl::isBound() const {
    return zpWidget(this) != nullptr;
}

int zControl::notify(int code) {
    const auto found = notifications_.find(code);
    if (found == notifications_.end()) {
        return 0;
    }
    // The handler may rebind; run a copy.
    const NotifyHandler handler = found->second;
    zNotifyEvt event(this, id(), code);
    return handler(&event);
}

int zControl::focus(zFocusEvt* event) {
    return notify(event->gainFocus() ? zNotifyEvt::focusGained : zNotifyEvt::focusLost);
}

// The top-level window stores the transfers of the controls inside it, pages included.
void ziAddTransfer(zWindow* dialog, std::function<void()> transfer) {
    if (zWindow* top = zpTopLevel(dialog)) {
        top->toolkitWindow()->transfers.push_back(std::move(transfer));
    }
}

// Reads the list of `dialog` itself, which must not be null, whereas ziAddTransfer files under the
// top-level window, so pass that window here. Transfers run in the order they were bound and stay
// listed, so a second call stores again.
void ziRunTransfers(zWindow* dialog) {
    // A copy: a store may run the program's code, which may bind more.
    const auto transfers = dialog->toolkitWindow()->transfers;
    for (const auto& transfer : transfers) {
        transfer();
    }
}
