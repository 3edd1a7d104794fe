// Accelerators: the table's rows matched against keys pressed in the root window, sent as
// commands through the root window's hook to its handlers.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <string>

#include "KitFrame.h"
#include "KitTestTable.h"
#include "zAccelTable.h"
#include "zApp.h"
#include "zDialogFrame.h"
#include "zKitTest.h"

namespace {

// The frame as the application's root window, shown, with `table` in force.
class RootFrame {
  public:
    explicit RootFrame(int table) {
        app->setRootWindow(&frame);
        app->loadAccelerator(zResId(table));
        frame.show();
        shown = zKitTest::waitShown(zKitTest::widget(&frame));
    }
    ~RootFrame() { app->loadAccelerator(zResId(0)); }

    // Presses a key in the frame and gives what reached its hook and handlers.
    std::string press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        frame.log.clear();
        QTest::keyClick(zKitTest::widget(&frame)->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
        return frame.log;
    }

    KitFrame frame;
    bool shown = false;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

}  // namespace

TEST(zApp, AcceleratorsSendTheirCommandsToTheRootWindow) {
    RootFrame root(kitTestAccelerators);
    ASSERT_TRUE(root.shown);
    root.frame.bindAll({568, 571, 577, 591});

    EXPECT_EQ(root.press(Qt::Key_N, kCtrl | Qt::ShiftModifier), "hook 568;handler 568;");
    EXPECT_EQ(root.press(Qt::Key_F1, Qt::NoModifier), "hook 591;handler 591;");
    // Every modifier a row names must be held; more may be.
    EXPECT_EQ(root.press(Qt::Key_S, kCtrl), "hook 571;handler 571;");
    EXPECT_EQ(root.press(Qt::Key_A, kCtrl | Qt::AltModifier), "hook 577;handler 577;");
    EXPECT_EQ(root.press(Qt::Key_F1, kCtrl), "hook 591;handler 591;");
    EXPECT_EQ(root.press(Qt::Key_N, Qt::NoModifier), "");
    EXPECT_EQ(root.press(Qt::Key_N, Qt::ShiftModifier), "");
    // A row whose command nobody binds reaches the hook alone.
    EXPECT_EQ(root.press(Qt::Key_D, kCtrl), "hook 587;");

    // A key pressed in a window inside the frame counts; one in another window does not.
    auto* child = new KitChild(&root.frame, "Alpha");
    child->show();
    root.frame.log.clear();
    QTest::keyClick(zKitTest::widget(child), Qt::Key_S, kCtrl);
    EXPECT_EQ(root.frame.log, "hook 571;handler 571;");
    zDialogFrame dialog(nullptr, nullptr, 0, "Dialog");
    dialog.show();
    root.frame.log.clear();
    QTest::keyClick(zKitTest::widget(&dialog), Qt::Key_S, kCtrl);
    EXPECT_EQ(root.frame.log, "");
}

TEST(zApp, AcceleratorRowsMatchByCharacterCodeAndVirtualKey) {
    RootFrame root(kitTestAccelCases);
    ASSERT_TRUE(root.shown);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* sent;
    } kCases[] = {
        // A row with command 0 is a row: it sends 0, and the rows after it are read.
        {Qt::Key_X, kCtrl, "hook 0;"},
        {Qt::Key_Y, kCtrl, "hook 710;"},
        // A key code: the keysym of "k".
        {Qt::Key_K, kCtrl, "hook 711;"},
        {Qt::Key_M, Qt::AltModifier, "hook 712;"},
        {Qt::Key_M, kCtrl, ""},
        {Qt::Key_P, kCtrl | Qt::ShiftModifier, "hook 713;"},
        {Qt::Key_P, kCtrl, ""},
        {Qt::Key_Delete, Qt::NoModifier, "hook 714;"},
        {Qt::Key_Insert, kCtrl, "hook 715;"},
        {Qt::Key_Insert, Qt::NoModifier, ""},
        {Qt::Key_Up, Qt::NoModifier, "hook 716;"},
        {Qt::Key_F24, Qt::NoModifier, "hook 717;"},
        {Qt::Key_F25, Qt::NoModifier, ""},
        // The rows after the end row are not read.
        {Qt::Key_R, kCtrl, ""},
        {Qt::Key_Q, kCtrl, ""},
    };
    for (const auto& entry : kCases) {
        EXPECT_EQ(root.press(entry.key, entry.modifiers), entry.sent)
            << QKeySequence(entry.key | entry.modifiers).toString().toStdString();
    }
}

TEST(ziAccelTable, VirtualKeyNames) {
    EXPECT_EQ(ziAccelTable::sfVirtualKeysym("VK_F1"), 0xffbeu);
    EXPECT_EQ(ziAccelTable::sfVirtualKeysym("VK_F24"), 0xffbeu + 23);
    EXPECT_EQ(ziAccelTable::sfVirtualKeysym("VK_DELETE"), 0xffffu);
    for (const char* unknown : {"VK_F0", "VK_F25", "VK_F01", "VK_F1x", "VK_F", "vk_f1", "F1", ""}) {
        EXPECT_EQ(ziAccelTable::sfVirtualKeysym(unknown), 0u) << unknown;
    }
    EXPECT_EQ(ziAccelTable::sfCanonicalKeysym('n'), unsigned('N'));
    EXPECT_EQ(ziAccelTable::sfCanonicalKeysym(0xe4), 0xc4u);
    EXPECT_EQ(ziAccelTable::sfCanonicalKeysym(0xf7), 0xf7u);
    EXPECT_TRUE(ziAccelTable(zResId(999)).isEmpty());
}
