// On the X display: a question box with Yes, No and Cancel, and its screenshot
// (kit-message.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <filesystem>

#include "zApp.h"
#include "zKitTest.h"
#include "zMessage.h"

// The modal handler plays the user: it runs while the zMessage constructor has the box open,
// collects the button labels and the picture, and answers Cancel. Both results are kept in locals
// outside the handler, so they can be checked after the box has closed.
TEST(KitMessage, QuestionBoxOnTheDisplay) {
    std::string shot;
    QStringList labels;
    zApp::setModalHandler([&](zModalRun& run) {
        EXPECT_EQ(QGuiApplication::platformName().toStdString(), "xcb");
        QWidget* box = zKitTest::widget(run);
        EXPECT_TRUE(zKitTest::waitShown(box));
        EXPECT_EQ(run.caption, "Velmora Publisher");
        for (QAbstractButton* button : static_cast<QMessageBox*>(box)->buttons()) {
            labels << button->text();
        }
        shot = zKitTest::screenshot(box, "kit-message");
        // The value returned here becomes the box's answer, which isCancel reports below.
        return zMessage::cancel;
    });
    zMessage box(nullptr, "Do you want to save the changes to\nmanual.vdt?", "Velmora Publisher",
                 0x23);
    // The handler refers to this test's locals, so it must not stay installed after the test ends.
    zApp::setModalHandler(nullptr);
    EXPECT_TRUE(box.isCancel());
    EXPECT_EQ(labels, (QStringList{"Yes", "No", "Cancel"}));
    ASSERT_FALSE(shot.empty());
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}
