/*
 * Builds a progress dialog, in code or from a dialog record, and passes percentages and texts on
 * to its child controls. The record constructor leaves all three child pointers null, so each
 * method that uses a child tests it first. A click on Cancel and the closing of the run work as a
 * pair through the button's enabled state.
 */
#include "bzProgressIndicator.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzpProgressPane.h"
#include "resourceIds.h"
#include "zApp.h"
#include "zButton.h"
#include "zStaticText.h"

namespace {

// Strings of the built-in table and of every language module.

// The layout in dialog units (left, top, right, bottom).
constexpr zRect dialogUnits{15, 28, 15 + 137, 28 + 55};
constexpr zRect textUnits{10, 8, 10 + 74, 8 + 10};
constexpr zRect barUnits{10, 20, 10 + 116, 20 + 10};
// Child rectangles count from the dialog's own corner: Cancel spans 70 to 130 across and 36 to 50
// down, within the dialog's 137 by 55.
constexpr zRect cancelUnits{70, 36, 70 + 60, 36 + 14};

zWindow* progressRootWindow() {
    return app != nullptr ? app->rootWindow() : nullptr;
}

}  // namespace

bzProgressIndicator::bzProgressIndicator()
    : zFormDialog(progressRootWindow(), zResId(resid::kStrProgressCaption).loadStr(), dialogUnits,
                  WS_POPUP | WS_CAPTION) {
    const zRect place = pixels(dialogUnits);
    move(place.left, place.top);

    text_ = std::make_unique<zStaticText>(this, pixels(textUnits), WS_CHILD | WS_VISIBLE | SS_LEFT,
                                          -1, zResId(resid::kStrPleaseWait).loadStr());

    // The bar gets no sizer, so it is placed and shown by hand; the two controls take their
    // rectangle and WS_VISIBLE in their constructors.
    bar_ = std::make_unique<bzpProgressPane>(this, nullptr, WS_BORDER);
    bar_->move(pixels(barUnits));
    bar_->show();

    cancel_ = std::make_unique<zPushButton>(this, pixels(cancelUnits),
                                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                            cancelId, zResId(resid::kStrCancel).loadStr());
    cancel_->setNotifyClicked(this, &bzProgressIndicator::fAbort);
}

bzProgressIndicator::bzProgressIndicator(zWindow* parent, const zResId& id)
    : zFormDialog(parent, id) {}

// Defaulted here because unique_ptr needs the complete child types to delete them, and the header
// only declares them.
bzProgressIndicator::~bzProgressIndicator() = default;

int bzProgressIndicator::fAbort(zNotifyEvt*) {
    if (bAppExists()) {
        bAppInfo().fSetAbort(true);
    }
    if (cancel_ != nullptr) {
        cancel_->disable();
    }
    return 0;
}

void bzProgressIndicator::shutdown() {
    if (cancel_ != nullptr) {
        cancel_->enable();
    }
    zFormDialog::shutdown();
}

// An equal percentage ends inside value(); a changed one is drawn and then runs the abort poll.
void bzProgressIndicator::UpdatePane(int percent) {
    if (bar_ != nullptr) {
        bar_->value(percent);
    }
}

void bzProgressIndicator::UpdateText(const bString& text) {
    if (text_ != nullptr) {
        text_->setText(text);
    }
}
