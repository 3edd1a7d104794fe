/*
 * Measures, without drawing anything, whether the texts of a window's controls can be read whole.
 * unreadableLabels walks the window's descendants and collect turns each supported control into
 * Label values: the text, the room the style leaves for it and the flags it is drawn with. check
 * then holds every Label against its font, its room, the widgets around it and its neighbours, and
 * adds one line for each fault. All of this reads the current geometry, style and fonts, so the
 * window has to be laid out before the call.
 */
#include "LabelCheck.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextLayout>

#include "zKitTest.h"

namespace {

// The dialog face at 8 points is 11 pixels high on a 96 dpi screen; below 9 pixels a label
// stops being comfortably readable.
constexpr int kSmallestPixelSize = 9;

// A text as a control draws it: in `room` (the control's coordinates) with `flags` (alignment,
// wrapping, and Qt::TextShowMnemonic where "&" marks a mnemonic).
struct Label {
    // Not owned: labels last for one call of unreadableLabels, and the controls must outlive it.
    const QWidget* control;
    QString text;
    QRect room;
    int flags;
    const char* kind;
};

// The doubled "&&" is parked as \x01 first, so that removing the single marks can't take it too.
// "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save & Close".
QString withoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// For checks that look at the characters themselves. The measuring in check passes the raw text
// instead, because there the flag makes Qt leave out the marks.
QString shownText(const Label& label) {
    return (label.flags & Qt::TextShowMnemonic) != 0 ? withoutMnemonic(label.text) : label.text;
}

// Kit controls carry their record id (-1 for labels the program never addresses); the
// toolkit's own parts (a notebook's buttons, a table's heading) carry none.
bool isKitControl(const QWidget* widget) {
    return zKitTest::controlId(widget) != 0;
}

// Gives, for example, push button 2 "Abbrechen". The text keeps its "&" marks, and parts of the
// toolkit are named by kind alone.
std::string describe(const Label& label) {
    QString name = QString::fromLatin1(label.kind);
    if (isKitControl(label.control)) {
        name += QStringLiteral(" %1").arg(zKitTest::controlId(label.control));
    }
    return (name + QStringLiteral(" \"") + label.text + QStringLiteral("\"")).toStdString();
}

// Fills in the option a style needs to say where a button's contents go, so the room follows the
// current style and not fixed margins.
void addButton(const QAbstractButton* button, std::vector<Label>& labels) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A button that is neither check box, radio button nor push button keeps these values and is
    // measured like a push button.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    const char* kind = "push button";
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
        kind = "check box";
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
        kind = "radio button";
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        // A style may set space aside for the frame of a default button, which leaves less for the
        // text, so both features have to be passed on.
        if (push->autoDefault() || push->isDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
    }
    const int align = contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter;
    labels.push_back({button, button->text(),
                      button->style()->subElementRect(contents, &option, button),
                      align | Qt::TextShowMnemonic, kind});
}

// The style works out the title's rectangle from these fields, so each that affects its place has
// to be set before subControlRect is asked.
void addGroupBox(const QGroupBox* box, std::vector<Label>& labels) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat()) {
        option.features |= QStyleOptionFrame::Flat;
    }
    labels.push_back(
        {box, box->title(),
         box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box),
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, "group box"});
}

void addStatic(const QLabel* label, std::vector<Label>& labels) {
    int flags = static_cast<int>(label->alignment());
    // With wrapping, a long text grows down instead of across, so it shows up in check as too high
    // rather than too wide.
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    // A label shows its mnemonic only when it labels another control.
    if (label->buddy() != nullptr) {
        flags |= Qt::TextShowMnemonic;
    }
    // The margin goes off all four sides: a margin of 2 turns 100 by 20 into 96 by 16.
    const int margin = label->margin();
    labels.push_back({label, label->text(),
                      label->contentsRect().adjusted(margin, margin, -margin, -margin), flags,
                      "static text"});
}

void addTabs(const QTabBar* bar, std::vector<Label>& labels) {
    // The tab's room around its text, as the bar sizes a tab.
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    for (int tab = 0; tab < bar->count(); ++tab) {
        labels.push_back({bar, bar->tabText(tab), bar->tabRect(tab).adjusted(space, 0, -space, 0),
                          Qt::AlignCenter | Qt::TextShowMnemonic, "tab"});
    }
}

void addComboEntries(const QComboBox* combo, std::vector<Label>& labels) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    // The field doesn't depend on the entry, so one rectangle serves them all. The entries get no
    // mnemonic flag, and an "&" in them counts as a drawn character.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // Any entry may be the chosen one the closed box shows.
    for (int entry = 0; entry < combo->count(); ++entry) {
        labels.push_back(
            {combo, combo->itemText(entry), field, Qt::AlignLeft | Qt::AlignVCenter, "combo box"});
    }
}

void addHeadings(const QHeaderView* heading, std::vector<Label>& labels) {
    const int margin = heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
    for (int section = 0; section < heading->count(); ++section) {
        // A hidden section shows no text, and without a model there is none to ask for.
        if (heading->isSectionHidden(section) || heading->model() == nullptr) {
            continue;
        }
        const QString text =
            heading->model()->headerData(section, heading->orientation()).toString();
        // Sections run along the heading: a horizontal one takes position and size from the
        // section and its height from the heading, a vertical one the other way round.
        const QRect room = heading->orientation() == Qt::Horizontal
                               ? QRect(heading->sectionViewportPosition(section), 0,
                                       heading->sectionSize(section), heading->height())
                               : QRect(0, heading->sectionViewportPosition(section),
                                       heading->width(), heading->sectionSize(section));
        labels.push_back({heading, text, room.adjusted(margin, 0, -margin, 0), Qt::AlignCenter,
                          "table heading"});
    }
}

void addMenuTitles(const QMenuBar* bar, std::vector<Label>& labels) {
    for (QAction* entry : bar->actions()) {
        if (!entry->isSeparator() && entry->isVisible()) {
            labels.push_back({bar, entry->text(), bar->actionGeometry(entry),
                              Qt::AlignCenter | Qt::TextShowMnemonic, "menu"});
        }
    }
}

// Doesn't go into children, since unreadableLabels hands over each descendant itself; a table's
// heading arrives that way. Widgets of other types, such as edit fields, add no label and so are
// not checked.
void collect(const QWidget* widget, std::vector<Label>& labels) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        addButton(button, labels);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        addGroupBox(box, labels);
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        addStatic(label, labels);
    } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
        addTabs(bar, labels);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        addComboEntries(combo, labels);
    } else if (const auto* heading = qobject_cast<const QHeaderView*>(widget)) {
        addHeadings(heading, labels);
    } else if (const auto* menus = qobject_cast<const QMenuBar*>(widget)) {
        addMenuTitles(menus, labels);
    }
}

// Whether the font shows every character: a character no font has is drawn as glyph 0, the
// empty box.
bool hasEveryGlyph(const QString& text, const QFont& font) {
    // Line breaks and tabs only place the text, so they become spaces and can't be taken for
    // missing characters.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    QTextLayout layout(line, font);
    layout.beginLayout();
    // No width is set, so this one line takes the whole text and no character escapes the glyph
    // check.
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) {
                return false;
            }
        }
    }
    return true;
}

// The other controls of the window that a label's text runs into. Group boxes frame the
// controls inside them, so a text inside one runs into nothing; a group box's own title must
// stay clear of every other control.
std::vector<const QWidget*> covering(const Label& label, const QRect& text, const QWidget* window) {
    std::vector<const QWidget*> found;
    const QWidget* parent = label.control->parentWidget();
    if (parent == nullptr || !isKitControl(label.control)) {
        return found;
    }
    // geometry() of a sibling is in the parent's coordinates, so the text has to be moved there: x
    // = 4 in a control at x = 100 becomes 104.
    const QRect inParent = text.translated(label.control->pos());
    const bool title = qobject_cast<const QGroupBox*>(label.control) != nullptr;
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        // Siblings on hidden pages may share the place without harm, so only those shown with the
        // window count.
        if (other == nullptr || other == label.control || !other->isVisibleTo(window) ||
            !isKitControl(other) || (!title && qobject_cast<const QGroupBox*>(other) != nullptr)) {
            continue;
        }
        if (other->geometry().intersects(inParent)) {
            found.push_back(other);
        }
    }
    return found;
}

// Whether `text` (in `control`'s coordinates) shows whole: each widget between the control and
// the window clips what its children draw to its own rectangle.
bool insideEveryParent(const QWidget* control, const QRect& text, const QWidget* window) {
    for (const QWidget* parent = control->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        // The text is mapped afresh to each ancestor, up to and including the window; the test
        // comes before the break so that the window's own edge counts.
        const QRect inParent(control->mapTo(parent, text.topLeft()), text.size());
        if (!parent->rect().contains(inParent)) {
            return false;
        }
        if (parent == window) {
            break;
        }
    }
    return true;
}

void check(const Label& label, const QWidget* window, std::vector<std::string>& faults) {
    // A blank text can't be cut or covered, so its control may be of any size.
    if (shownText(label).trimmed().isEmpty()) {
        return;
    }
    const QFont font = label.control->font();
    // Reporting doesn't stop the checks, so one label can add several lines.
    const auto fault = [&](const QString& what) {
        faults.push_back(describe(label) + ": " + what.toStdString());
    };
    // QFontInfo tells of the font actually found, which may differ from the one the control asked
    // for.
    if (QFontInfo(font).pixelSize() < kSmallestPixelSize) {
        fault(QStringLiteral("drawn %1 pixels high").arg(QFontInfo(font).pixelSize()));
    }
    if (!hasEveryGlyph(shownText(label), font)) {
        fault(QStringLiteral("a character has no glyph in %1").arg(QFontInfo(font).family()));
    }
    // The result lies in the control's coordinates and may reach beyond the room, which the checks
    // below depend on.
    const QRect text = QFontMetrics(font).boundingRect(label.room, label.flags, label.text);
    // Width gets no allowance, while height below gets one pixel: a text 14 high passes in a room
    // of 13 and fails in 12.
    if (text.width() > label.room.width()) {
        fault(QStringLiteral("needs %1 pixels across, has %2")
                  .arg(text.width())
                  .arg(label.room.width()));
    }
    // A pixel of rounding in the dialog units is no cut: the descenders still show.
    if (text.height() > label.room.height() + 1) {
        fault(QStringLiteral("needs %1 pixels down, has %2")
                  .arg(text.height())
                  .arg(label.room.height()));
    }
    // Catches a room that is large enough but partly outside, such as a tab pushed past the end of
    // its bar.
    if (!label.control->rect().contains(label.room)) {
        fault(QStringLiteral("its room runs outside its control"));
    }
    if (!insideEveryParent(label.control, text, window)) {
        fault(QStringLiteral("cut off by the edge of the page or window that holds it"));
    }
    for (const QWidget* other : covering(label, text, window)) {
        fault(QStringLiteral("runs into control %1").arg(zKitTest::controlId(other)));
    }
}

}  // namespace

std::vector<std::string> unreadableLabels(const QWidget* window) {
    std::vector<Label> labels;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Asks whether the widget would show if the window did, so the window itself need not be
        // on the screen, and controls on hidden pages are left out.
        if (widget->isVisibleTo(window)) {
            collect(widget, labels);
        }
    }
    std::vector<std::string> faults;
    for (const Label& label : labels) {
        check(label, window, faults);
    }
    return faults;
}
