/*
 * Shows a row of picture buttons that send commands, with tips looked up by command number. The
 * toolbar's Qt widget keeps the list of buttons, and the zToolbar methods reach it through
 * toolbarWidget, doing nothing when there is none. The strip, the tips and the buttons may be set
 * in any order, because each change runs dress over the whole list. A click resolves its target
 * only then and sends the command there.
 */
#include "zToolbar.h"

#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <climits>

#include "qt/zpApp.h"
#include "qt/zpMenu.h"
#include "qt/zpPicture.h"
#include "qt/zpWindow.h"
#include "zPicture.h"

namespace {

// The button is a child of the toolbar widget, which deletes it; this entry only points to it.
struct ToolbarButton {
    int command;
    int cell;
    QToolButton* button;
};

class ToolbarWidget : public zpForwarding<QWidget> {
  public:
    using zpForwarding<QWidget>::zpForwarding;

    // Room for every button, as far from the bottom and right as the first ones are from the
    // top and left.
    QSize sizeHint() const override {
        if (buttons.empty()) {
            return {0, 0};
        }
        int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
        for (const ToolbarButton& entry : buttons) {
            const QRect at = entry.button->geometry();
            left = std::min(left, at.left());
            top = std::min(top, at.top());
            // Uses left plus width because QRect::right() is one pixel less. Buttons of 20 by 20
            // at (4, 2) and (24, 2) give right 44 and bottom 22, so the hint is 48 by 24.
            right = std::max(right, at.left() + at.width());
            bottom = std::max(bottom, at.top() + at.height());
        }
        return {right + left, bottom + top};
    }
    // Width 0 lets a layout make the toolbar narrower than its buttons, while the height stays
    // full.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    std::vector<ToolbarButton> buttons;
};

ToolbarWidget* toolbarWidget(const zWindow* toolbar) {
    // The cast relies on the constructor attaching a ToolbarWidget; a null widget stays null,
    // which callers check.
    return static_cast<ToolbarWidget*>(zpWidget(toolbar));
}

}  // namespace

zToolTip::zToolTip(const zToolTipEntry* table) {
    // The table ends at an entry whose command and text are both 0; a null table gives no entries.
    // Entries are copied, so the array is not needed afterwards.
    for (; table != nullptr && (table->command != 0 || table->text != 0); ++table) {
        entries_.push_back(*table);
    }
}

bString zToolTip::textFor(int command) const {
    for (const zToolTipEntry& entry : entries_) {
        if (entry.command == command) {
            // The first entry for a command wins, and its text is loaded at each call, so dress
            // picks up the resource text anew.
            return zResId(entry.text).loadStr();
        }
    }
    return {};
}

zToolbar::zToolbar(zWindow* parent, zSizer* sizer, unsigned style)
    : zWindow(parent, sizer, style, 0, Deferred::widget) {
    toolkitWindow()->attach(new ToolbarWidget(zpInterior(parent)));
}

zToolbar::~zToolbar() = default;

void zToolbar::setBitmap(zBitmap* strip, zDimension cell) {
    strip_.reset(strip);
    cell_ = cell;
    dress();
}

void zToolbar::setToolTip(zToolTip* tips) {
    tips_.reset(tips);
    dress();
}

void zToolbar::addButton(int command, const zRect& at, int cell) {
    ToolbarWidget* widget = toolbarWidget(this);
    if (widget == nullptr) {
        return;
    }
    auto* button = new QToolButton(widget);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for example in a text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at.left, at.top, at.width(), at.height());
    // What a button sends goes where the toolbar's commands go at the time of the click.
    const zpWindowRef toolbar(this);
    QObject::connect(button, &QToolButton::clicked, [toolbar, command] {
        if (zWindow* self = toolbar.get()) {
            zWindow* target = zpCommandTarget(self->parent());
            // With no target found from the parent, the command goes to the toolbar itself.
            zpSendCommand(zpWindowRef(target != nullptr ? target : self), command);
        }
    });
    widget->buttons.push_back(ToolbarButton{command, cell, button});
    dress();
    // The new button may change sizeHint, so the layout has to ask for it again.
    widget->updateGeometry();
}

void zToolbar::dress() {
    ToolbarWidget* widget = toolbarWidget(this);
    if (widget == nullptr) {
        return;
    }
    for (const ToolbarButton& entry : widget->buttons) {
        // With no strip the picture is empty, and the branch below clears any icon set earlier.
        const zBitmap picture =
            strip_ != nullptr ? strip_->cell(entry.cell, cell_.width, cell_.height) : zBitmap();
        if (const auto cut = picture.toolkitPicture()) {
            entry.button->setIcon(QIcon(QPixmap::fromImage(cut->images.front())));
            entry.button->setIconSize(QSize(cell_.width, cell_.height));
        } else {
            entry.button->setIcon(QIcon());
        }
        entry.button->setToolTip(tips_ != nullptr ? zpFromDisplay(tips_->textFor(entry.command))
                                                  : QString());
    }
}

void zToolbar::enableButton(int command, bool on) {
    if (ToolbarWidget* widget = toolbarWidget(this)) {
        for (const ToolbarButton& entry : widget->buttons) {
            if (entry.command == command) {
                // No early exit: several buttons may share a command, and they are switched
                // together.
                entry.button->setEnabled(on);
            }
        }
    }
}

bool zToolbar::isButtonEnabled(int command) const {
    const ToolbarWidget* widget = toolbarWidget(this);
    if (widget == nullptr) {
        return false;
    }
    for (const ToolbarButton& entry : widget->buttons) {
        if (entry.command == command) {
            // The first button with the command answers for the others; an unknown command counts
            // as disabled.
            return entry.button->isEnabled();
        }
    }
    return false;
}
