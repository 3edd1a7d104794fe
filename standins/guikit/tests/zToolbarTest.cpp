// Toolbars: buttons showing cells of a strip, their tool tips, the commands they send and
// their greying; the status line's field.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <string>

#include "KitFrame.h"
#include "KitTestTable.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zSizer.h"
#include "zStatusLineEZ.h"
#include "zToolbar.h"

namespace {

// The program's main toolbar: x, command, strip cell.
struct Tool {
    // Left edge of the button, which spans x to x + 24 across and 7 to 30 down.
    int x;
    int command;
    int cell;
    const char* tip;
};
// The order matters: the test pairs entry i with the i-th button found. Cells do not follow that
// order (577 shows cell 4 and 578 cell 3), so a toolbar that took cells by position would fail.
const Tool kTools[] = {
    {3, 568, 0, "New"},
    {29, 569, 1, "Open"},
    {55, 571, 2, "Save"},
    {89, 577, 4, "Regenerate the entire project"},
    {115, 578, 3, "Regenerate the selected file only"},
    {141, 579, 5, "Delete all generated files"},
    {167, 580, 6, "View the generation log"},
    {201, 591, 10, "Help Contents"},
};
// Each pair joins a command to the number of its tip's string, and {0, 0} closes the list.
// Commands 587 to 589 have tips here but no button on this toolbar.
const zToolTipEntry kTips[] = {{568, 2118}, {569, 2119}, {571, 2120}, {577, 2131},
                               {578, 2132}, {579, 2133}, {580, 2134}, {591, 2138},
                               {587, 2135}, {588, 2136}, {589, 2137}, {0, 0}};

// Builds the toolbar from kTools but does not show it. The caller shows it and deletes it.
zToolbar* mainTools(zWindow* parent) {
    auto* tools = new zToolbar(parent);
    tools->setBitmap(new zBitmap(zResId(kitTestStrip)));
    for (const Tool& tool : kTools) {
        // Right and bottom are exclusive: x = 3 gives {3, 7, 27, 30}, a button 24 wide and 23
        // high.
        tools->addButton(tool.command, zRect{tool.x, 7, tool.x + 24, 30}, tool.cell);
    }
    tools->setToolTip(new zToolTip(kTips));
    return tools;
}

// A window that records the commands that reach its hook.
class Holder : public zWindow {
  public:
    Holder() : zWindow(nullptr) {}
    // Returning 0 leaves the command unhandled. Nothing is bound on this window, so the log holds
    // the hook's entry alone.
    int command(zCommandEvt* event) override {
        log += "hook " + std::to_string(event->cmd()) + ";";
        return 0;
    }
    std::string log;
};

// Samples what the button really paints, at its centre, where the cell's image lies. The result
// can be compared directly with colourOf.
QColor middleOf(QWidget* button) {
    const QImage shown = button->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

QColor colourOf(int cell) {
    const zColor colour = kitTestCellColour(cell);
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

TEST(zToolbar, ButtonsShowTheirCellsAndTipsAndSendTheirCommands) {
    KitFrame frame;
    // Every button's command gets a handler, so a click must log both the hook and the handler.
    frame.bindAll({568, 569, 571, 577, 578, 579, 580, 591});
    // The buttons end at 30 and start at 7, so the margin's expected height is 30 + 7 = 37.
    zToolbar* tools = mainTools(frame.topMargin());
    tools->show();
    frame.topMargin()->show();
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));

    // The margin frame is as high as the buttons with the space above them repeated below.
    EXPECT_EQ(frame.topMargin()->exterior().height(), 37);
    EXPECT_EQ(tools->exterior().width(), frame.topMargin()->exterior().width());

    // The children are expected in the order the buttons were added, which lets index i stand for
    // kTools[i] below.
    const QList<QToolButton*> buttons = zKitTest::widget(tools)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const Tool& tool = kTools[i];
        QToolButton* button = buttons[i];
        SCOPED_TRACE(tool.command);
        EXPECT_EQ(button->geometry(), QRect(tool.x, 7, 24, 23));
        EXPECT_EQ(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), colourOf(tool.cell));
        // The icon check above shows that the right cell was cut from the strip; this one shows
        // that it is also drawn.
        EXPECT_EQ(middleOf(button), colourOf(tool.cell));
        EXPECT_EQ(button->toolTip().toStdString(), tool.tip);

        // Cleared for each button, so the log compared below comes from this one click.
        frame.log.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(frame.log, "hook " + std::to_string(tool.command) + ";handler " +
                                 std::to_string(tool.command) + ";");
    }

    // The tip shows when the pointer rests on a button.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), buttons[3]->mapToGlobal(QPoint(5, 5)));
    // The event is sent directly, so the test need not wait for a resting pointer. The tip may
    // still appear a little later, hence the retrying check that follows.
    QCoreApplication::sendEvent(buttons[3], &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Regenerate the entire project"));
    QToolTip::hideText();

    // Greyed, a button shows its cell greyed and sends nothing.
    tools->enableButton(571, false);
    EXPECT_FALSE(tools->isButtonEnabled(571));
    EXPECT_TRUE(tools->isButtonEnabled(568));
    // 575 has no button here, and an unknown command counts as not enabled.
    EXPECT_FALSE(tools->isButtonEnabled(575));
    // Only a difference from the plain colour is required; the exact shade of grey is left open.
    EXPECT_NE(middleOf(buttons[2]), colourOf(2));
    frame.log.clear();
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(frame.log, "");
    // Without a second argument the call enables, and the original colour must return in full.
    tools->enableButton(571);
    EXPECT_EQ(middleOf(buttons[2]), colourOf(2));
    delete tools;
}

TEST(zToolbar, AToolbarInAWindowSendsToThatWindow) {
    // The generation log's toolbar: a band 38 high at the top of its window, 16 by 15 images.
    Holder window;
    // The sizer fixes the band at 38 high, whatever the buttons measure: they end at 30.
    auto* tools = new zToolbar(&window, new zGravSizer(zGravSizer::top, 38));
    // The given dimension sets the image size, which the buttons report as their icon size.
    tools->setBitmap(new zBitmap(zResId(kitTestStrip)), zDimension{16, 15});
    tools->addButton(572, zRect{9, 8, 33, 30}, 0);
    // This button starts at 32 while the first ends at 33, so they share one column. The click
    // below lands in the middle, clear of the overlap.
    tools->addButton(605, zRect{32, 8, 56, 30}, 1);
    tools->show();
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&window)));
    EXPECT_EQ(tools->exterior().height(), 38);
    const QList<QToolButton*> buttons = zKitTest::widget(tools)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->iconSize(), QSize(16, 15));
    // No tool tip table was set on this toolbar, so its buttons carry no tip.
    EXPECT_TRUE(buttons[0]->toolTip().isEmpty());
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(window.log, "hook 605;");
    delete tools;
}

TEST(zStatusLineEZ, FieldZeroShowsItsTextUnlessMenuHelpStandsInIts) {
    KitFrame frame;
    auto* status = new zStatusLineEZ(frame.bottomMargin(), 0x8100);
    status->show();
    frame.bottomMargin()->show();
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    const QLabel* field = zKitTest::widget(status)->findChild<QLabel*>();
    ASSERT_NE(field, nullptr);
    EXPECT_GT(frame.bottomMargin()->exterior().height(), 0);

    // Display text, with ISO-8859-1's 0x80-0x9F as Windows-1252.
    status->setFieldText(0, "Tabellen \x96 die");
    EXPECT_EQ(field->text(), QString::fromUtf8("Tabellen – die"));
    // The line has no field 1: the text is dropped without an error, and reading the field back
    // gives an empty string.
    status->setFieldText(1, "no such field");
    EXPECT_EQ(std::string(status->fieldText(1).data()), "");
    status->showHelp("Open an existing project");
    EXPECT_EQ(field->text(), QStringLiteral("Open an existing project"));
    // While help is showing, a new field text is stored but not drawn. Ending the help then shows
    // this latest text, not the one from before the help.
    status->setFieldText(0, "Scanning");
    EXPECT_EQ(field->text(), QStringLiteral("Open an existing project"));
    status->endHelp();
    EXPECT_EQ(field->text(), QStringLiteral("Scanning"));

    // A text longer than the line is cut with an ellipsis; the window keeps its width.
    const int width = zKitTest::widget(&frame)->width();
    const std::string longText(2000, 'x');
    status->setFieldText(0, longText.c_str());
    // Lets pending layout work run first; a label asking for more room would widen the window only
    // then.
    QCoreApplication::processEvents();
    EXPECT_EQ(zKitTest::widget(&frame)->width(), width);
    EXPECT_LT(field->text().size(), 2000);
    EXPECT_TRUE(field->text().endsWith(QChar(0x2026)));
    // shownText gives the whole text, although the label holds a version cut to fit.
    EXPECT_EQ(status->shownText(), bString(longText.c_str()));
    status->setFieldText(0, "Done");
    EXPECT_EQ(field->text(), QStringLiteral("Done"));
    delete status;
}
