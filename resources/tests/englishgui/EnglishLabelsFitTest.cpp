// Every label of the English dialogs fits its control at the dialog's font: measured with the
// font the kit shows the record's face in, and with the control's size converted from dialog
// units as the kit converts them (a horizontal unit is a quarter of the average width of the
// letters "A" to "Z" and "a" to "z", a vertical unit an eighth of the font's height). Check
// boxes, radio buttons, push buttons and group boxes also need room for their indicator, margin
// or frame, as the toolkit's style gives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>

#include "../dialogs/TableDialogs.h"
#include "qt/zpApp.h"
#include "qt/zpFont.h"
#include "zFontSpec.h"
#include "zResource.h"

namespace {

struct Units {
    double letterWidth = 0;
    double fontHeight = 0;

    int x(int units) const { return static_cast<int>(std::lround(units * letterWidth / 4)); }
    int y(int units) const { return static_cast<int>(std::lround(units * fontHeight / 8)); }
};

Units unitsOf(const QFontMetricsF& metrics) {
    Units units;
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        units.letterWidth += metrics.horizontalAdvance(QChar(letter));
        units.letterWidth += metrics.horizontalAdvance(QChar(letter + (u'a' - u'A')));
    }
    units.letterWidth /= 52;
    units.fontHeight = metrics.height();
    return units;
}

// The label as shown: "&" marks the mnemonic and "&&" stands for "&", unless the control shows
// its text as it is.
QString shown(const ziSdialogItem& item) {
    QString text = QString::fromLatin1(item.text);
    if (item.classCode == ZI_CLASS_STATIC && (item.style & SS_NOPREFIX) != 0) {
        return text;
    }
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Room a control needs besides its text, in pixels: across and down.
QSize decoration(const ziSdialogItem& item) {
    const QStyle* style = QApplication::style();
    if (item.classCode != ZI_CLASS_BUTTON) {
        return {0, 0};
    }
    switch (item.style & BS_TYPEMASK) {
        case BS_AUTOCHECKBOX:
        case BS_CHECKBOX:
            return {style->pixelMetric(QStyle::PM_IndicatorWidth) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                    0};
        case BS_AUTORADIOBUTTON:
        case BS_RADIOBUTTON:
            return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                        style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing),
                    0};
        case BS_GROUPBOX:
            return {2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8, 0};
        default: {
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            return {2 * (frame + style->pixelMetric(QStyle::PM_ButtonMargin) / 2), 2 * frame};
        }
    }
}

bool showsText(const ziSdialogItem& item) {
    return item.className == nullptr &&
           (item.classCode == ZI_CLASS_BUTTON || item.classCode == ZI_CLASS_STATIC) &&
           item.text != nullptr && item.text[0] != '\0';
}

TEST(EnglishLabels, FitTheirControls) {
    zpToolkit();
    for (const TableDialog& dialog : kTableDialogs) {
        const int id = dialog.id;
        const auto* record =
            reinterpret_cast<const ziSdialog*>(zAppFindResource(id, zResKindDialog));
        ASSERT_NE(record, nullptr) << id;
        const QFontMetricsF metrics(zpFont(zFontSpec(record->face, record->pointSize * 10)));
        const Units units = unitsOf(metrics);
        for (const ziSdialogItem* item = record->items;
             item != nullptr && (item->classCode != 0 || item->className != nullptr); ++item) {
            if (!showsText(*item)) {
                continue;
            }
            const QStringList lines = shown(*item).split(QLatin1Char('\n'));
            double width = 0;
            for (const QString& line : lines) {
                width = std::max(width, metrics.horizontalAdvance(line));
            }
            const QSize room = decoration(*item);
            const double height = lines.size() * metrics.height();
            EXPECT_LE(std::ceil(width) + room.width(), units.x(item->width))
                << "dialog " << id << " control " << item->id << " \"" << item->text << "\" needs "
                << std::ceil((std::ceil(width) + room.width()) * 4 / units.letterWidth)
                << " units across";
            EXPECT_LE(std::ceil(height) + room.height(), units.y(item->height) + 1)
                << "dialog " << id << " control " << item->id << " \"" << item->text << "\" needs "
                << std::ceil((height + room.height()) * 8 / units.fontHeight) << " units down";
        }
    }
}

}  // namespace
