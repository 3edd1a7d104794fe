/*
 * Makes the Qt widget for a dialog item and gives uniform access to its text and check state.
 * zpMakeControlWidget finds the maker for the item's class code, then applies the geometry,
 * enabling and focus rules the classes share. The makers connect Qt signals to deliver, which
 * looks up the widget's zControl at that moment and notifies it; a widget without one stays
 * silent. Radio buttons join the group remembered on their dialog, so zpStartRadioGroup has to be
 * called before the first button of each further group.
 */
#include "qt/zpControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "qt/zpApp.h"
#include "qt/zpWindow.h"
#include "zControl.h"
#include "zFormDialog.h"

namespace {

// Delivers notification `code` of `widget` to its control; then, for a push button click the
// control did not handle, the form's own handling of the button's id.
void deliver(QWidget* widget, int code) {
    // The handler run by notify may close the dialog and destroy this widget. The id and the
    // dialog are therefore taken before the call, and the QPointer turns null if the widget is
    // deleted meanwhile.
    const QPointer<QWidget> alive(widget);
    auto* control = dynamic_cast<zControl*>(zpOwner(widget));
    if (control == nullptr) {
        return;
    }
    const int id = control->id();
    zpWindowRef dialog(control->parent());
    const bool pushButton = qobject_cast<QPushButton*>(widget) != nullptr;
    const int handled = control->notify(code);
    // Zero from notify means the control left the click unhandled. The form then gets it by id,
    // provided the widget still exists and the parent really is a form.
    if (handled == 0 && pushButton && code == zNotifyEvt::clicked && alive != nullptr) {
        if (auto* form = dynamic_cast<zFormDialog*>(dialog.get())) {
            form->buttonClicked(id);
        }
    }
}

// A check box or radio button takes a click anywhere in its rectangle, as a dialog's button
// does, not only on its box and label: a record gives it the whole width of its row.
template <class Button>
class WholeButton : public zpForwarding<Button> {
  public:
    using zpForwarding<Button>::zpForwarding;

  protected:
    bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }
};

// A check box or radio button that the program checks: a click notifies and changes nothing.
template <class Button>
class ManualButton : public WholeButton<Button> {
  public:
    using WholeButton<Button>::WholeButton;

  protected:
    // Qt calls this for a click before it emits clicked. Doing nothing here keeps the state as it
    // was while the notification still goes out, and the program can set the state with
    // zpSetChecked, which does not pass through here.
    void nextCheckState() override {}
};

// A line that takes no more text than fits in it (an edit line without ES_AUTOHSCROLL).
class FittingLine : public zpForwarding<QLineEdit> {
  public:
    explicit FittingLine(QWidget* parent) : zpForwarding<QLineEdit>(parent) {
        // textEdited reports the user's edits and not setText, so putting the accepted text back
        // does not run this handler again.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (fits(text)) {
                accepted_ = text;
            } else {
                // The cursor steps back over the refused character: x typed into "abcd" after b
                // leaves the cursor at 3 in "abxcd", and it returns to 2, between b and c. A
                // refused paste can leave it beyond the end of the shorter text, hence the upper
                // bound.
                const int cursor = std::max(0, cursorPosition() - 1);
                setText(accepted_);
                setCursorPosition(std::min(cursor, static_cast<int>(accepted_.size())));
            }
        });
        // Text set by the program arrives here and not in textEdited. Without this, a refused edit
        // would bring back the text from before the program's change.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (fits(text)) {
                accepted_ = text;
            }
        });
    }

  private:
    bool fits(const QString& text) const {
        const QMargins margins = textMargins() + contentsMargins();
        // Qt keeps a little room on each side of the text inside the frame.
        const int room = width() - margins.left() - margins.right() - 8;
        return fontMetrics().horizontalAdvance(text) <= room;
    }
    // The last text that fit, which a refused edit returns to.
    QString accepted_;
};

Qt::ScrollBarPolicy verticalPolicy(unsigned style) {
    return (style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

// The group is made when the first radio button needs it and is then found again through the
// dialog's property. The dialog is its Qt parent, so a group that is no longer the current one
// lives on until the dialog goes.
QButtonGroup* currentGroup(QWidget* dialog) {
    QVariant group = dialog->property("zpRadioGroup");
    auto* current = qobject_cast<QButtonGroup*>(group.value<QObject*>());
    if (current == nullptr) {
        current = new QButtonGroup(dialog);
        dialog->setProperty("zpRadioGroup", QVariant::fromValue<QObject*>(current));
    }
    return current;
}

QWidget* makeButton(const ziSdialogItem& item, QWidget* parent) {
    const QString label = zpFromDisplay(item.text != nullptr ? bString(item.text) : bString());
    const unsigned type = item.style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    switch (type) {
        case BS_CHECKBOX:
        case BS_3STATE:
            button = new ManualButton<QCheckBox>(parent);
            break;
        case BS_AUTOCHECKBOX:
        case BS_AUTO3STATE:
            button = new WholeButton<QCheckBox>(parent);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            QRadioButton* radio =
                type == BS_RADIOBUTTON
                    ? static_cast<QRadioButton*>(new ManualButton<QRadioButton>(parent))
                    : new WholeButton<QRadioButton>(parent);
            // Groups follow WS_GROUP, not the parent widget.
            radio->setAutoExclusive(false);
            currentGroup(parent)->addButton(radio);
            button = radio;
            break;
        }
        case BS_GROUPBOX: {
            auto* box = new zpForwarding<QGroupBox>(label, parent);
            box->setFocusPolicy(Qt::NoFocus);
            // A group box only frames the controls inside its rectangle: it lies below them,
            // whichever record comes first, so that they are drawn over it and take the clicks.
            box->lower();
            // A QGroupBox is not a QAbstractButton, so it leaves here with its title already set
            // and without a click notification.
            return box;
        }
        // Any type not named above becomes a push button; BS_DEFPUSHBUTTON also makes it the
        // default one.
        default: {
            auto* push = new zpForwarding<QPushButton>(parent);
            push->setDefault(type == BS_DEFPUSHBUTTON);
            button = push;
            break;
        }
    }
    button->setText(label);
    // clicked comes from a click and not from setChecked, so a state set through zpSetChecked
    // sends no notification.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { deliver(button, zNotifyEvt::clicked); });
    return button;
}

QWidget* makeEdit(const ziSdialogItem& item, QWidget* parent) {
    const QString text = zpFromDisplay(item.text != nullptr ? bString(item.text) : bString());
    const bool readOnly = (item.style & ES_READONLY) != 0;
    // ES_AUTOHSCROLL acts differently in the two kinds of edit: in a multiline box it turns
    // wrapping off, in a single line it lets the text run past the width, where FittingLine would
    // refuse it.
    if ((item.style & ES_MULTILINE) != 0) {
        auto* box = new zpForwarding<QPlainTextEdit>(parent);
        box->setPlainText(text);
        box->setReadOnly(readOnly);
        box->setLineWrapMode((item.style & ES_AUTOHSCROLL) != 0 ? QPlainTextEdit::NoWrap
                                                                : QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(verticalPolicy(item.style));
        box->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
        // Tab moves the focus on, as in every other control of a dialog.
        box->setTabChangesFocus(true);
        QObject::connect(box, &QPlainTextEdit::textChanged, box,
                         [box] { deliver(box, zNotifyEvt::change); });
        return box;
    }
    QLineEdit* line = (item.style & ES_AUTOHSCROLL) != 0 ? new zpForwarding<QLineEdit>(parent)
                                                         : new FittingLine(parent);
    // The first text is set before the signals are connected, so making the control sends no
    // change notification. Later setText calls do send one unless the caller blocks signals.
    line->setText(text);
    line->setReadOnly(readOnly);
    QObject::connect(line, &QLineEdit::textChanged, line,
                     [line] { deliver(line, zNotifyEvt::change); });
    QObject::connect(line, &QLineEdit::editingFinished, line,
                     [line] { deliver(line, zNotifyEvt::editingFinished); });
    return line;
}

// How a static text's type lays out its text; any other type is laid out as SS_LEFT.
struct StaticLayout {
    // Compared with the item's style after masking with SS_TYPEMASK, so other style bits do not
    // matter.
    unsigned type;
    Qt::Alignment alignment;
    // When false, lines break only where the text itself has a break.
    bool wrap;
};

const StaticLayout kStaticLayouts[] = {
    {SS_CENTER, Qt::AlignTop | Qt::AlignHCenter, true},
    {SS_RIGHT, Qt::AlignTop | Qt::AlignRight, true},
    {SS_SIMPLE, Qt::AlignTop | Qt::AlignLeft, false},
    {SS_LEFTNOWORDWRAP, Qt::AlignTop | Qt::AlignLeft, false},
};

QWidget* makeStatic(const ziSdialogItem& item, QWidget* parent) {
    auto* label = new zpForwarding<QLabel>(parent);
    // Record texts are plain: markup in a translated label is shown, never interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setText(zpFromDisplay(item.text != nullptr ? bString(item.text) : bString()));
    // This default stays in place when no row matches. An SS_RIGHT item takes its row and is
    // wrapped at the top right.
    StaticLayout layout{SS_LEFT, Qt::AlignTop | Qt::AlignLeft, true};
    for (const StaticLayout& known : kStaticLayouts) {
        if ((item.style & SS_TYPEMASK) == known.type) {
            layout = known;
        }
    }
    label->setWordWrap(layout.wrap);
    label->setAlignment(layout.alignment);
    return label;
}

QWidget* makeList(const ziSdialogItem& item, QWidget* parent) {
    auto* list = new zpForwarding<QListWidget>(parent);
    // LBS_DISABLENOSCROLL keeps the bar in view even when the rows fit, and wins over a missing
    // WS_VSCROLL.
    list->setVerticalScrollBarPolicy((item.style & LBS_DISABLENOSCROLL) != 0
                                         ? Qt::ScrollBarAlwaysOn
                                         : verticalPolicy(item.style));
    // The sort style is recorded as a property; Qt's own sorting is not turned on here.
    list->setProperty("zpSorted", (item.style & LBS_SORT) != 0);
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [list] { deliver(list, zNotifyEvt::selChange); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list] { deliver(list, zNotifyEvt::doubleClick); });
    return list;
}

QWidget* makeScrollBar(const ziSdialogItem& item, QWidget* parent) {
    auto* bar = new zpForwarding<QScrollBar>(
        (item.style & SBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal, parent);
    QObject::connect(bar, &QScrollBar::sliderMoved, bar,
                     [bar] { deliver(bar, zNotifyEvt::thumbTrack); });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar,
                     [bar] { deliver(bar, zNotifyEvt::thumbPos); });
    // Steps and pages move the thumb too; the program's own setting is quiet (signals blocked).
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar] {
        // During a drag sliderMoved already reports each position, and the release reports the
        // final one. Skipping value changes while the slider is down keeps thumbPos from being
        // sent along the way.
        if (!bar->isSliderDown()) {
            deliver(bar, zNotifyEvt::thumbPos);
        }
    });
    return bar;
}

QWidget* makeCombo(const ziSdialogItem& item, QWidget* parent) {
    auto* combo = new zpForwarding<QComboBox>(parent);
    // The whole mask is compared because the style shares bits: with the usual Windows values,
    // CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3, so testing for a nonzero result would make an
    // editable combo a plain list.
    const bool list = (item.style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    combo->setEditable(!list);
    // Otherwise Qt would add typed text to the list when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (!list && item.text != nullptr) {
        combo->setEditText(zpFromDisplay(bString(item.text)));
    }
    // activated follows a choice by the user, not an index set by the program.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo] { deliver(combo, zNotifyEvt::selChange); });
    return combo;
}

struct ControlClass {
    int code;
    QWidget* (*make)(const ziSdialogItem&, QWidget*);
};

const ControlClass kClasses[] = {
    {ZI_CLASS_BUTTON, makeButton},       {ZI_CLASS_EDIT, makeEdit},
    {ZI_CLASS_STATIC, makeStatic},       {ZI_CLASS_LISTBOX, makeList},
    {ZI_CLASS_SCROLLBAR, makeScrollBar}, {ZI_CLASS_COMBOBOX, makeCombo},
};

}  // namespace

QWidget* zpMakeControlWidget(const ziSdialogItem& item, const QRect& exterior, QWidget* parent) {
    QWidget* made = nullptr;
    for (const ControlClass& kind : kClasses) {
        if (kind.code == item.classCode) {
            made = kind.make(item, parent);
        }
    }
    // A class code without a row in the table still gets a plain widget, so the caller always has
    // one to place; zpReplaceControlWidget can exchange it later.
    if (made == nullptr) {
        made = new zpForwarding<QWidget>(parent);
    }
    QRect at = exterior;
    // A combo box's record height includes its dropped list; the closed box is one line high.
    if (const auto* combo = qobject_cast<QComboBox*>(made)) {
        // With a size hint of 24, a record height of 120 becomes 24, while a height of 12 stays
        // 12.
        at.setHeight(std::min(at.height(), combo->sizeHint().height()));
    }
    made->setGeometry(at);
    made->setEnabled((item.style & WS_DISABLED) == 0);
    // Tab reaches the controls with WS_TABSTOP, in the order they were made; a click still
    // gives the others the focus.
    if (made->focusPolicy() != Qt::NoFocus) {
        made->setFocusPolicy((item.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return made;
}

// Only the remembered group is forgotten: the buttons already made stay exclusive among
// themselves, and the next radio button starts a new group.
void zpStartRadioGroup(QWidget* dialog) {
    if (dialog != nullptr) {
        dialog->setProperty("zpRadioGroup", QVariant());
    }
}

QWidget* zpControlWidget(const zWindow* dialog, int id) {
    if (dialog == nullptr) {
        return nullptr;
    }
    // Children without a widget are passed over, and where several share an id the first one wins.
    // The result is null when none matches.
    for (const zWindow* child : dialog->toolkitWindow()->children) {
        if (child->id() == id && zpWidget(child) != nullptr) {
            return zpWidget(child);
        }
    }
    return nullptr;
}

void zpSetChecked(QWidget* widget, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) {
        return;
    }
    QButtonGroup* group = button->group();
    // An exclusive group keeps its checked button checked: unchecking goes around it.
    const bool exclusive = group != nullptr && group->exclusive();
    // Only unchecking needs this. Checking a button in an exclusive group makes Qt uncheck the one
    // that was on.
    if (exclusive && !on) {
        group->setExclusive(false);
    }
    button->setChecked(on);
    if (exclusive && !on) {
        group->setExclusive(true);
    }
}

void zpSetWidgetText(QWidget* widget, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A combo box that is a plain list keeps its selection: text cannot be set on it here,
        // though zpWidgetText still reads its current row.
        if (combo->isEditable()) {
            combo->setEditText(text);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else {
        widget->setWindowTitle(text);
    }
}

QString zpWidgetText(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
        return box->toPlainText();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    return widget->windowTitle();
}

// The control must already have a widget, and the new one must share its parent, since stackUnder
// works between siblings. Position, enabled state, stacking and visibility are all read from the
// old widget before it is deleted.
void zpReplaceControlWidget(zWindow* control, QWidget* made) {
    QWidget* plain = zpWidget(control);
    made->setGeometry(plain->geometry());
    made->setEnabled(plain->isEnabled());
    made->stackUnder(plain);
    // isHidden is asked instead of isVisible because a control in a dialog that is not on screen
    // is not visible, yet may still have to appear with it.
    const bool shown = !plain->isHidden();
    // The pointer is cleared before the delete so that the control does not refer to a destroyed
    // widget until attach gives it the new one.
    control->toolkitWindow()->widget = nullptr;
    delete plain;
    control->toolkitWindow()->attach(made);
    made->setVisible(shown);
}
