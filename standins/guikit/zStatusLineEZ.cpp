#include "zStatusLineEZ.h"

#include <QLabel>
#include <QStatusBar>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"

namespace {

class StatusWidget : public zpForwarding<QStatusBar> {
  public:
    explicit StatusWidget(QWidget* parent) : zpForwarding<QStatusBar>(parent) {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        addWidget(label, 1);
    }
    QLabel* label;
};

QLabel* labelOf(const zWindow* line) {
    auto* widget = static_cast<StatusWidget*>(zpWidget(line));
    return widget != nullptr ? widget->label : nullptr;
}

}  // namespace

zStatusLineEZ::zStatusLineEZ(zWindow* parent, unsigned style)
    : zWindow(parent, nullptr, style, 0, Deferred::widget), holder_(zpTopLevel(parent)) {
    toolkitWindow()->attach(new StatusWidget(zpInterior(parent)));
    if (holder_ != nullptr) {
        holder_->toolkitWindow()->statusLine = this;
    }
}

zStatusLineEZ::~zStatusLineEZ() {
    // The holder may have gone first; its window state goes with it.
    if (holder_ != nullptr && zpTopLevel(this) == holder_ &&
        holder_->toolkitWindow()->statusLine == this) {
        holder_->toolkitWindow()->statusLine = nullptr;
    }
}

void zStatusLineEZ::setFieldText(int field, const bString& text) {
    if (field != 0) {
        return;
    }
    field_ = text;
    refresh();
}

bString zStatusLineEZ::fieldText(int field) const {
    return field == 0 ? field_ : bString();
}

bString zStatusLineEZ::shownText() const {
    return helping_ ? help_ : field_;
}

void zStatusLineEZ::showHelp(const bString& text) {
    help_ = text;
    helping_ = true;
    refresh();
}

void zStatusLineEZ::endHelp() {
    helping_ = false;
    refresh();
}

void zStatusLineEZ::refresh() {
    if (QLabel* label = labelOf(this)) {
        label->setText(zpFromDisplay(shownText()));
    }
}
