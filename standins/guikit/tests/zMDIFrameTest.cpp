// The MDI frame and its children: the Window drop-down and the children's ids, activation
// reported through the command hook, close requests, the MDI operations, where new children
// go, and what goes when the frame goes.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "KitFrame.h"
#include "zApp.h"
#include "zFontSpec.h"
#include "zKitTest.h"
#include "zPicture.h"
#include "zSizer.h"

namespace {

// The Window drop-down's entries: "-" for separators, else text and command.
std::vector<std::string> windowEntries(const KitFrame& frame) {
    const QMenu* window = zKitTest::menuBar(&frame)->actions()[2]->menu();
    std::vector<std::string> entries;
    for (const QAction* entry : window->actions()) {
        entries.push_back(entry->isSeparator() ? "-"
                                               : entry->text().toStdString() + " " +
                                                     std::to_string(zKitTest::command(entry)) +
                                                     (entry->isChecked() ? " *" : ""));
    }
    return entries;
}

QMdiSubWindow* subWindow(const zMDIChildFrame* child) {
    return static_cast<QMdiSubWindow*>(zKitTest::widget(child));
}

// A child that calls the hook of the application's root window from its destructor, as a
// program's document window does to update the enabling.
class ReportingChild : public KitChild {
  public:
    using KitChild::KitChild;
    ~ReportingChild() override { sawRoot = app->rootWindow() != nullptr; }
    static inline bool sawRoot = true;
};

}  // namespace

TEST(zMDIAppFrame, TheWindowDropDownListsTheChildrenWithIdsFromTheFirst) {
    KitFrame frame;
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    EXPECT_EQ(windowEntries(frame),
              (std::vector<std::string>{"&Cascade 563", "&Tile 564", "Arrange &Icons 565"}));
    auto* alpha = new KitChild(&frame, "Alpha");
    alpha->show();
    auto* beta = new KitChild(&frame, "Beta & Gamma");
    beta->show();
    EXPECT_EQ(windowEntries(frame),
              (std::vector<std::string>{"&Cascade 563", "&Tile 564", "Arrange &Icons 565", "-",
                                        "&1 Alpha 1000", "&2 Beta && Gamma 1001 *"}));
    EXPECT_EQ(alpha->id(), 1000);
    EXPECT_EQ(beta->id(), 1001);
    EXPECT_EQ(frame.mdiChildren(), (std::vector<zMDIChildFrame*>{alpha, beta}));
    EXPECT_EQ(frame.activeChild(), beta);

    // An entry's command goes through the hook; taken by nobody, it activates its child.
    frame.log.clear();
    zKitTest::menuItem(zKitTest::menuBar(&frame), 1000)->trigger();
    EXPECT_EQ(frame.log, "hook 1000;hook;");
    EXPECT_EQ(frame.activeChild(), alpha);
    EXPECT_TRUE(alpha->isActive());
    EXPECT_FALSE(beta->isActive());
    EXPECT_EQ(windowEntries(frame).back(), "&2 Beta && Gamma 1001");

    // The fixed items are the program's commands.
    frame.log.clear();
    frame.bindAll({563});
    zKitTest::menuItem(zKitTest::menuBar(&frame), 563)->trigger();
    EXPECT_EQ(frame.log, "hook 563;handler 563;");

    // A caption that changes changes its entry.
    alpha->setText("Manual");
    EXPECT_EQ(windowEntries(frame)[4], "&1 Manual 1000 *");
}

TEST(zMDIAppFrame, ActivationChangesRunTheHookWithNoEvent) {
    KitFrame frame;
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    EXPECT_EQ(frame.activeChild(), nullptr);
    auto* alpha = new KitChild(&frame, "Alpha");
    EXPECT_EQ(frame.log, "");
    alpha->show();
    EXPECT_EQ(frame.log, "hook;");
    EXPECT_EQ(frame.activeChild(), alpha);
    auto* beta = new KitChild(&frame, "Beta");
    beta->show();
    EXPECT_EQ(frame.log, "hook;hook;");

    // The user activates a child through the toolkit; activating the active one changes
    // nothing.
    frame.log.clear();
    zKitTest::widget(&frame)->findChild<QMdiArea*>()->setActiveSubWindow(subWindow(alpha));
    EXPECT_EQ(frame.activeChild(), alpha);
    alpha->activate();
    EXPECT_EQ(frame.log, "hook;");
}

TEST(zMDIAppFrame, AGrantedCloseDeletesTheChildAndRenumbersTheOthers) {
    KitFrame frame;
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    bool alphaGone = false;
    auto* alpha = new KitChild(&frame, "Alpha", &alphaGone);
    alpha->show();
    auto* beta = new KitChild(&frame, "Beta");
    beta->show();
    alpha->activate();

    alpha->keepOpen = 1;
    EXPECT_FALSE(alpha->close());
    EXPECT_EQ(alpha->kills, 1);
    EXPECT_TRUE(alpha->isVisible());

    alpha->keepOpen = 0;
    frame.log.clear();
    EXPECT_TRUE(alpha->close());
    // Gone from the frame at once; deleted once the close request has been handled.
    EXPECT_EQ(frame.mdiChildren(), (std::vector<zMDIChildFrame*>{beta}));
    EXPECT_EQ(frame.activeChild(), beta);
    EXPECT_EQ(frame.log, "hook;");
    EXPECT_FALSE(alphaGone);
    QTRY_VERIFY(alphaGone);
    EXPECT_EQ(beta->id(), 1000);
    EXPECT_EQ(windowEntries(frame).back(), "&1 Beta 1000 *");

    // The close button of the toolkit's title bar asks the same.
    bool betaGone = false;
    auto* gamma = new KitChild(&frame, "Gamma", &betaGone);
    gamma->show();
    subWindow(gamma)->close();
    QTRY_VERIFY(betaGone);
    EXPECT_EQ(frame.mdiChildren(), (std::vector<zMDIChildFrame*>{beta}));

    // A child the program deletes leaves the same way.
    delete beta;
    EXPECT_TRUE(frame.mdiChildren().empty());
    EXPECT_EQ(frame.activeChild(), nullptr);
    EXPECT_EQ(windowEntries(frame).size(), 3u);
}

TEST(zMDIAppFrame, DeletingTheFrameDeletesItsChildrenAfterItStopsBeingTheRoot) {
    bool alphaGone = false, betaGone = false, closingGone = false;
    {
        auto frame = std::make_unique<KitFrame>();
        app->setRootWindow(frame.get());
        (new ReportingChild(frame.get(), "Alpha", &alphaGone))->show();
        (new KitChild(frame.get(), "Beta", &betaGone))->show();
        // A child whose close was granted but which the kit has not deleted yet.
        auto* closing = new KitChild(frame.get(), "Closing", &closingGone);
        closing->show();
        closing->close();
        frame.reset();
        EXPECT_EQ(app->rootWindow(), nullptr);
    }
    EXPECT_TRUE(alphaGone);
    EXPECT_TRUE(betaGone);
    EXPECT_TRUE(closingGone);
    EXPECT_FALSE(ReportingChild::sawRoot);
    QCoreApplication::processEvents();
}

TEST(zMDIAppFrame, CascadeTileAndArrangeIcons) {
    KitFrame frame;
    frame.resize(800, 600);
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    const QMdiArea* area = zKitTest::widget(&frame)->findChild<QMdiArea*>();
    std::vector<KitChild*> children;
    for (const char* caption : {"One", "Two", "Three"}) {
        children.push_back(new KitChild(&frame, caption));
        children.back()->show();
    }
    // A new child takes three quarters of the area.
    EXPECT_EQ(subWindow(children[0])->size(), area->viewport()->size() * 3 / 4);

    frame.tile();
    const QRect one = subWindow(children[0])->geometry();
    const QRect two = subWindow(children[1])->geometry();
    const QRect three = subWindow(children[2])->geometry();
    EXPECT_FALSE(one.intersects(two));
    EXPECT_FALSE(two.intersects(three));
    EXPECT_TRUE(area->viewport()->rect().contains(one.united(two).united(three)));

    frame.cascade();
    EXPECT_LT(subWindow(children[0])->y(), subWindow(children[1])->y());
    EXPECT_LT(subWindow(children[1])->y(), subWindow(children[2])->y());

    // Minimised children anywhere line up along the bottom, left to right, in the order made;
    // the one left alone keeps its place.
    subWindow(children[2])->showMinimized();
    subWindow(children[0])->showMinimized();
    subWindow(children[2])->move(40, 10);
    subWindow(children[0])->move(200, 30);
    const QPoint untouched = subWindow(children[1])->pos();
    frame.arrangeIcons();
    const QRect first = subWindow(children[0])->geometry();
    const QRect last = subWindow(children[2])->geometry();
    const int bottom = area->viewport()->height();
    EXPECT_EQ(first.topLeft(), QPoint(0, bottom - first.height()));
    EXPECT_EQ(last.topLeft(), QPoint(first.width(), bottom - last.height()));
    EXPECT_EQ(subWindow(children[1])->pos(), untouched);

    // Activated from the Window drop-down, a minimised child comes back.
    children[0]->activate();
    EXPECT_FALSE(subWindow(children[0])->isMinimized());
}

// New children cascade from the area's top left, each a title bar lower than the one before
// and wholly inside the area, starting again at the top where the next would reach outside.
TEST(zMDIAppFrame, NewChildrenCascadeInsideTheArea) {
    KitFrame frame;
    frame.resize(700, 500);
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    const QMdiArea* area = zKitTest::widget(&frame)->findChild<QMdiArea*>();
    const QRect inside = area->viewport()->rect();
    QRect before;
    int restarts = 0;
    for (int i = 0; i < 12; ++i) {
        auto* child = new KitChild(&frame, "Child");
        child->show();
        const QRect placed = subWindow(child)->geometry();
        EXPECT_TRUE(inside.contains(placed)) << i;
        if (i == 0 || placed.topLeft() == QPoint(0, 0)) {
            EXPECT_EQ(placed.topLeft(), QPoint(0, 0)) << i;
            restarts += i > 0 ? 1 : 0;
        } else {
            EXPECT_GT(placed.x(), before.x()) << i;
            EXPECT_EQ(placed.y() - before.y(), placed.x() - before.x()) << i;
        }
        before = placed;
    }
    EXPECT_GE(restarts, 1);
}

TEST(zMDIChildFrame, ItsCaptionIconBackgroundFontAndInterior) {
    KitFrame frame;
    frame.resize(640, 480);
    frame.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&frame)));
    auto* child = new KitChild(&frame, "Untitled");
    const auto pane = std::make_unique<zWindow>(child, new zSizeWithParent);
    pane->show();
    child->setFileText("/tmp/guide.vdt");
    child->setIcon(zIcon(zResId(kitTestIcon)));
    child->setBackground(zColor{192, 192, 192});
    child->setFont(zFontSpec("Helv", 120));
    child->resize(300, 200);
    child->show();
    QTest::qWait(20);

    QMdiSubWindow* sub = subWindow(child);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("/tmp/guide.vdt"));
    EXPECT_EQ(std::string(child->fileText().data()), "/tmp/guide.vdt");
    EXPECT_FALSE(sub->windowIcon().isNull());
    EXPECT_EQ(sub->widget()->font().pointSize(), 12);
    // The interior is the part inside the title bar and border, and holds the child's windows.
    const zRect inside = child->interior();
    EXPECT_EQ(inside.width(), sub->widget()->width());
    EXPECT_LT(inside.height(), child->exterior().height());
    EXPECT_EQ(pane->exterior(), inside);
    const QImage shown = sub->widget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(192, 192, 192));
}
