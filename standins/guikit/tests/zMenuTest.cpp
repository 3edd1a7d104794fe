// Menus from records: what a record reads as (its errors included), the frame's menu bar with
// the Window drop-down, the command hook before a drop-down opens, pop-up menus and menu help
// in the status line.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "KitFrame.h"
#include "KitTestTable.h"
#include "zApp.h"
#include "zKitTest.h"
#include "zMenu.h"
#include "zMenuRecord.h"
#include "zStatusLineEZ.h"

namespace {

// A menu's entries as one line: items as "command:text", separators as "-", drop-downs as
// "text[...]".
std::string outline(const std::vector<ziMenuEntry>& entries) {
    std::string line;
    for (const ziMenuEntry& entry : entries) {
        if (!line.empty()) {
            line += ' ';
        }
        switch (entry.kind) {
            case ziMenuEntry::Kind::item:
                line += std::to_string(entry.command) + ":" + std::string(entry.text.data());
                break;
            case ziMenuEntry::Kind::separator:
                line += "-";
                break;
            case ziMenuEntry::Kind::dropDown:
                line += std::string(entry.text.data()) + "[" + outline(entry.entries) + "]";
                break;
        }
    }
    return line;
}

// What a menu shows: "-" for separators, else the entry's text and command.
std::vector<std::string> shown(const QMenu* menu) {
    std::vector<std::string> entries;
    for (const QAction* entry : menu->actions()) {
        entries.push_back(entry->isSeparator() ? "-"
                                               : entry->text().toStdString() + " " +
                                                     std::to_string(zKitTest::command(entry)));
    }
    return entries;
}

// A window that records the commands a pop-up menu sends it.
class PopupOwner : public zWindow {
  public:
    PopupOwner() : zWindow(nullptr) {}
    int command(zCommandEvt* event) override {
        log += "hook " + std::to_string(event->cmd()) + ";";
        return hookTakes;
    }
    int handler(zCommandEvt* event) {
        log += "handler " + std::to_string(event->cmd()) + ";";
        return 0;
    }
    std::string log;
    int hookTakes = 0;
};

}  // namespace

TEST(zMenuRecord, ReadsItemsSeparatorsAndNestedDropDowns) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestWindowMenu))),
              "563:&Cascade 564:&Tile 565:Arrange &Icons");
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestLogMenu))),
              "&File[572:&Save As... 605:&Print... - 570:&Close]");
    // A drop-down end with none open ends nothing; nested drop-downs close in order.
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestMenuNested))),
              "&Outer[704:&Before &Inner[705:&Deep] 706:&After] 707:&Top");
    // The end mark first: nothing after it is read.
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestMenuEmpty))), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(zMenuRecord, ReportsUnknownEntriesAndMissingMenus) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestMenuBadKind))), "701:&First 702:&Second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: reading menu resource, invalid menuitem type 7\n");

    testing::internal::CaptureStderr();
    const zMenu missing{zResId(999)};
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: unable to find menu resource 3e7\n");

    testing::internal::CaptureStderr();
    EXPECT_TRUE(zMenu(zResId(-1)).isEmpty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: unable to find menu resource ffffffff\n");
}

// Items taken out before the menu shows go with the separators they would leave doubled or at
// an end; the record itself stays as it is.
TEST(zMenu, RemovedItemsTakeTheirLeftOverSeparatorsWithThem) {
    KitFrame frame;
    auto* bar = new zMenu(zResId(kitTestMenuBar));
    for (int command : {592, 593, 594, 999}) {
        bar->removeItem(command);
    }
    EXPECT_FALSE(bar->hasItem(593));
    EXPECT_TRUE(bar->hasItem(595));
    frame.setMenu(bar);
    QMenuBar* shownBar = zKitTest::menuBar(&frame);
    ASSERT_NE(shownBar, nullptr);
    EXPECT_EQ(shown(shownBar->actions().back()->menu()),
              (std::vector<std::string>{"&Contents\tF1 591", "-", "&About... 595"}));

    zMenu log{zResId(kitTestLogMenu)};
    log.removeItem(570);
    EXPECT_FALSE(log.hasItem(570));
    EXPECT_EQ(outline(ziReadMenu(zResId(kitTestLogMenu))),
              "&File[572:&Save As... 605:&Print... - 570:&Close]");
}

TEST(zMenu, TheFramesBarReadsFileProjectWindowHelp) {
    KitFrame frame;
    QMenuBar* bar = zKitTest::menuBar(&frame);
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (const QAction* title : bar->actions()) {
        titles << title->text();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Project", "&Window", "&Help"}));
    EXPECT_EQ(shown(bar->actions()[0]->menu()),
              (std::vector<std::string>{"&New...\tCtrl+N 568", "&Open...\tCtrl+O 569", "&Close 570",
                                        "-", "&Save\tCtrl+S 571", "Save &As... 572", "-",
                                        "&Preferences... 574", "-", "E&xit 575"}));

    // The label shows "New..." with N as its mnemonic and "Ctrl+N" at the right, as shortcut
    // text only: the item has no shortcut of its own.
    const QAction* create = zKitTest::menuItem(bar, 568);
    ASSERT_NE(create, nullptr);
    const QStringList parts = create->text().split(QLatin1Char('\t'));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(QString(parts[0]).remove(QLatin1Char('&')), QStringLiteral("New..."));
    EXPECT_EQ(QKeySequence::mnemonic(parts[0]), QKeySequence(Qt::ALT | Qt::Key_N));
    EXPECT_EQ(parts[1], QStringLiteral("Ctrl+N"));
    EXPECT_TRUE(create->shortcut().isEmpty());

    frame.bindAll({568});
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    QTest::keyClick(zKitTest::widget(&frame)->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.log, "");

    // Chosen, the item's command goes to the hook, then to its handler.
    zKitTest::menuItem(bar, 568)->trigger();
    EXPECT_EQ(frame.log, "hook 568;handler 568;");
}

TEST(zMenu, TheHookRunsBeforeADropDownOpensAndWhatItGreysShowsGreyed) {
    KitFrame frame;
    frame.greyed = {571, 572};
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    QMenuBar* bar = zKitTest::menuBar(&frame);
    QMenu* file = bar->actions()[0]->menu();
    EXPECT_TRUE(zKitTest::menuItem(bar, 571)->isEnabled());

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[0]).center());
    QTRY_VERIFY(file->isVisible());
    EXPECT_EQ(frame.log, "hook;");
    EXPECT_FALSE(zKitTest::menuItem(bar, 571)->isEnabled());
    EXPECT_FALSE(zKitTest::menuItem(bar, 572)->isEnabled());
    EXPECT_TRUE(zKitTest::menuItem(bar, 568)->isEnabled());
    EXPECT_FALSE(frame.menu()->isItemEnabled(571));
    EXPECT_TRUE(frame.menu()->isItemEnabled(569));
    EXPECT_FALSE(frame.menu()->isItemEnabled(9999));
    file->hide();

    // The Window drop-down is one of the bar's too.
    frame.log.clear();
    QMenu* window = bar->actions()[2]->menu();
    window->popup(QPoint(0, 0));
    QTRY_VERIFY(window->isVisible());
    EXPECT_EQ(frame.log, "hook;");
    window->hide();

    // The program enables again: the item sends once more.
    frame.greyed.clear();
    frame.menu()->enableItem(571);
    EXPECT_TRUE(zKitTest::menuItem(bar, 571)->isEnabled());
}

TEST(zMenu, HighlightedItemsShowTheirStringInTheStatusLine) {
    KitFrame frame;
    auto* status = new zStatusLineEZ(frame.bottomMargin(), 0x8100);
    status->setFieldText(0, "Ready");
    QMenuBar* bar = zKitTest::menuBar(&frame);
    QMenu* file = bar->actions()[0]->menu();
    file->popup(QPoint(0, 0));
    QTRY_VERIFY(file->isVisible());

    zKitTest::menuItem(bar, 568)->hover();
    EXPECT_EQ(std::string(status->shownText().data()), "Create a new project");
    // A command without a string shows an empty line.
    zKitTest::menuItem(bar, 570)->hover();
    EXPECT_EQ(std::string(status->shownText().data()), "");
    EXPECT_EQ(std::string(status->fieldText(0).data()), "Ready");
    file->hide();
    EXPECT_EQ(std::string(status->shownText().data()), "Ready");
    delete status;
}

TEST(zMenu, APopupShowsItsDropDownAndSendsTheChoiceToItsWindow) {
    PopupOwner owner;
    owner.bindCommand(599, &owner, &PopupOwner::handler);
    owner.bindCommand(598, &owner, &PopupOwner::handler);
    zMenu popup{zResId(kitTestPopup)};
    popup.enableItem(598, false);
    popup.enableItem(600, false);

    std::vector<std::string> seen;
    {
        zKitTest::HandlerScope handler([&](zModalRun& run) {
            EXPECT_EQ(run.kind, zModalRun::Kind::popupMenu);
            EXPECT_EQ(run.window, &owner);
            auto* menu = static_cast<QMenu*>(run.toolkitWindow);
            EXPECT_TRUE(menu->isVisible());
            seen = shown(menu);
            EXPECT_FALSE(zKitTest::menuItem(menu, 598)->isEnabled());
            EXPECT_TRUE(zKitTest::menuItem(menu, 599)->isEnabled());
            return 599;
        });
        EXPECT_EQ(popup.popup(&owner), 599);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"&Properties... 598", "-", "&View 599", "-",
                                              "&Generate 600", "-", "&Add... 601", "&Delete... 602",
                                              "&Rearrange... 603"}));
    EXPECT_EQ(owner.log, "hook 599;handler 599;");

    // A greyed item, a command the menu lacks and a dismissed menu send nothing.
    owner.log.clear();
    for (const int answer : {598, 575, 0}) {
        zKitTest::HandlerScope handler([answer](zModalRun&) { return answer; });
        EXPECT_EQ(popup.popup(&owner), 0) << answer;
    }
    EXPECT_EQ(owner.log, "");

    // A hook that takes the command keeps it from the handler.
    owner.hookTakes = 1;
    zKitTest::HandlerScope handler([](zModalRun&) { return 599; });
    EXPECT_EQ(popup.popup(&owner), 599);
    EXPECT_EQ(owner.log, "hook 599;");
}
