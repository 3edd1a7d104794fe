/*
 * Turns a dialog record into live controls. The constructor reads the record and prepares the
 * conversion from dialog units to pixels for its font; size() and buildControls() both measure
 * through that. Each item becomes a kit class control or a RecordControl and is marked as made
 * from the record, so that the program can later take it over by id.
 */
#include "zDialogReader.h"

#include <QLabel>
#include <QWidget>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"
#include "zControl.h"
#include "zControlClasses.h"

namespace {

// A control made from an item, until the program binds it.
class RecordControl : public zControl {
  public:
    RecordControl(zWindow* parent, const ziSdialogItem& item, const zRect& exterior)
        : zControl(parent, item, exterior) {}
};

zWindow* makeControl(zWindow* dialog, const ziDialogControl& control, const zRect& exterior) {
    ziSdialogItem item = zpControlItem(
        control.classCode, control.className.isNull() ? nullptr : control.className.data(),
        control.style, control.id, control.text);
    // Class code 0 means the item names its class. An unregistered name, or a maker that returns
    // null, falls through to a RecordControl.
    if (control.classCode == 0) {
        if (zControlMaker maker = ziFindControlClass(item.className)) {
            // Makers expect pixels, so the converted rectangle goes into the item.
            item.x = exterior.left;
            item.y = exterior.top;
            item.width = exterior.width();
            item.height = exterior.height();
            if (zWindow* made = maker(dialog, item)) {
                // The enabled and visible states are applied here for controls from a maker; a
                // RecordControl sets its visibility in zControl's constructor.
                made->enable((control.style & WS_DISABLED) == 0);
                if ((control.style & WS_VISIBLE) != 0) {
                    made->show();
                }
                return made;
            }
        }
    }
    return new RecordControl(dialog, item, exterior);
}

// Whether a label's text marks a mnemonic: an "&" before a character other than "&".
bool hasMnemonic(const QLabel* label) {
    const QString text = label->text();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return true;
            }
            // Steps over the second "&" of an escaped pair: "A&&B" has no mnemonic, while in
            // "&&&Name" the third "&" marks the N.
            ++i;
        }
    }
    return false;
}

}  // namespace

ziDialogReader::ziDialogReader(const zResId& id) {
    found_ = ziReadDialog(id, dialog_);
    // Made even when the record was not found, so size() and buildControls() can use it without a
    // check.
    units_ = std::make_unique<ziDialogUnits>(dialog_.face, dialog_.pointSize);
}

zDimension ziDialogReader::size() const {
    const zRect interior = units_->pixels(0, 0, dialog_.width, dialog_.height);
    return zDimension{interior.width(), interior.height()};
}

void ziDialogReader::buildControls(zWindow* dialog) const {
    QWidget* interior = zpInterior(dialog);
    zpStartRadioGroup(interior);
    // A static text's mnemonic ("&Name") moves the focus to the next control that takes it.
    QLabel* labelling = nullptr;
    for (const ziDialogControl& control : dialog_.items) {
        // The item with WS_GROUP belongs to the group it opens, so the group starts before its
        // control is made.
        if ((control.style & WS_GROUP) != 0) {
            zpStartRadioGroup(interior);
        }
        const zRect exterior = units_->pixels(control.x, control.y, control.width, control.height);
        zWindow* made = makeControl(dialog, control, exterior);
        // Without this mark ziTakeOverControl would not find the control, and binding by id would
        // fail.
        made->toolkitWindow()->madeFromRecord = true;
        QWidget* widget = zpWidget(made);
        // The label waits past controls that take no focus: with "&Name", a picture and an edit
        // field, the edit field becomes the buddy. Another mnemonic label met while waiting
        // replaces the first. This test precedes the label test, so a label is never made its own
        // buddy.
        if (labelling != nullptr && widget != nullptr && widget->focusPolicy() != Qt::NoFocus) {
            labelling->setBuddy(widget);
            labelling = nullptr;
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && hasMnemonic(label)) {
            labelling = label;
        }
    }
    zpStartRadioGroup(interior);
}
