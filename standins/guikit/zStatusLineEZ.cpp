/*
 * Shows one text field in a QStatusBar, with menu help laid over it. Field and help text are
 * stored apart, and each change goes through refresh, which hands the one that applies to the
 * label. The label keeps the full text and cuts it again at each resize. The line registers itself
 * with its top-level window when made and withdraws when destroyed.
 */
#include "zStatusLineEZ.h"

#include <QLabel>
#include <QStatusBar>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"

namespace {

// The field's text, cut with an ellipsis where the line is too narrow for it: a long text never
// widens the window that holds the line.
class FieldLabel : public QLabel {
  public:
    explicit FieldLabel(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        // The ignored width policy and the zero width hints below work together: the layout alone
        // decides the width, whatever the text.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setFullText(const QString& text) {
        // The uncut text is kept because the label's own text may already be shortened; a wider
        // line can then show more of it.
        full_ = text;
        setToolTip(text);
        fit();
    }
    const QString& fullText() const { return full_; }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }
    QSize sizeHint() const override { return QSize(0, QLabel::sizeHint().height()); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

  private:
    void fit() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width())); }

    QString full_;
};

class StatusWidget : public zpForwarding<QStatusBar> {
  public:
    explicit StatusWidget(QWidget* parent) : zpForwarding<QStatusBar>(parent) {
        label = new FieldLabel(this);
        // The stretch of 1 gives the label the free width, which its hint of 0 does not ask for.
        addWidget(label, 1);
    }
    FieldLabel* label;
};

FieldLabel* labelOf(const zWindow* line) {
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
        // Cleared only while it still names this line: one made later in the same window has taken
        // the place over.
        holder_->toolkitWindow()->statusLine = nullptr;
    }
}

void zStatusLineEZ::setFieldText(int field, const bString& text) {
    if (field != 0) {
        return;
    }
    // Stored during menu help too; it then appears when endHelp runs.
    field_ = text;
    refresh();
}

bString zStatusLineEZ::fieldText(int field) const {
    return field == 0 ? field_ : bString();
}

bString zStatusLineEZ::shownText() const {
    // The flag decides, not the text, so an empty help string still hides the field.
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
    if (FieldLabel* label = labelOf(this)) {
        label->setFullText(zpFromDisplay(shownText()));
    }
}
