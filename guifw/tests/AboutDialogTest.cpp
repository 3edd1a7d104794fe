// The about box and splash on the offscreen platform: the texts' places over the picture, the
// dialog's size and place, the picture missing from the table, and a click that hides it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "GuiTestApp.h"
#include "bzAboutDialog.h"
#include "bzpBmpPane.h"
#include "zApp.h"
#include "zKitTest.h"

namespace {

bool hasWhiteInside(const QImage& image, const zRect& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(bzAboutDialog, WritesTheVersionAndNoticeOverThePicture) {
    CountingApp counting("7.0.4");
    bzAboutDialog dialog(true);
    bzpBmpPane* pane = dialog.aPicture();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(dialog.text(), "Copyright Notice");
    EXPECT_EQ(pane->aPictureSize(), (zDimension{529, 352}));
    EXPECT_EQ(bzpBmpPane::sfVersionText(), "Version 7.0.4");

    const zRect version = pane->fVersionBox();
    EXPECT_EQ(version.left, 200);
    EXPECT_EQ(version.top, 174);
    const zRect notice = pane->fNoticeBox();
    EXPECT_EQ(notice.right, 499);
    EXPECT_EQ(notice.top, 285);
    EXPECT_GT(version.height(), notice.height()) << "14 points over 9";

    // Centred on the screen by integer division of what is left over, with the decoration the
    // window system reports before the dialog shows.
    const zDimension screen = app->screenSize();
    const zRect outside = dialog.exterior();
    EXPECT_EQ(outside.left, (screen.width - outside.width()) / 2);
    EXPECT_EQ(outside.top, (screen.height - outside.height()) / 2);

    dialog.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&dialog)));
    EXPECT_EQ(dialog.interior(), (zRect{0, 0, 529, 352}));
    const QImage image = zKitTest::widget(pane)->grab().toImage();
    EXPECT_TRUE(hasWhiteInside(image, version));
    EXPECT_TRUE(hasWhiteInside(image, notice));

    EXPECT_EQ(dialog.kill(nullptr), 0);
}

TEST(bzAboutDialog, WithoutTheTextsAndTheirPictureIsEmpty) {
    bzAboutDialog dialog(false);
    EXPECT_EQ(dialog.aPicture()->aPictureSize(), (zDimension{0, 0}));
    EXPECT_EQ(dialog.interior().width(), 0);
    EXPECT_EQ(dialog.interior().height(), 0);

    zWindow parent(nullptr);
    parent.resize(60, 40);
    bzpBmpPane pane(&parent, nullptr, false);
    pane.move(zRect{0, 0, 60, 40});
    pane.show();
    parent.show();
    QWidget* shown = zKitTest::widget(&pane);
    QImage image(shown->size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    shown->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(image.pixel(59, 39), QColor(Qt::green).rgb());
}

TEST(bzAboutDialog, AClickOnThePictureHidesIt) {
    bzAboutDialog splash(true);
    splash.show();
    ASSERT_TRUE(zKitTest::waitShown(zKitTest::widget(&splash)));
    QTest::mouseClick(zKitTest::widget(splash.aPicture()), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(splash.isVisible());
    splash.shutdown();
    EXPECT_FALSE(splash.isVisible()) << "hiding it again changes nothing";

    // Run as the about box, the click ends the modal run.
    zKitTest::HandlerScope handler([&](zModalRun& run) {
        EXPECT_EQ(run.window, &splash);
        QTest::mouseClick(zKitTest::widget(splash.aPicture()), Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_FALSE(splash.isVisible());
        return zModalRun::closeRequest;
    });
    EXPECT_EQ(splash.modal(), zDialogFrame::closed);
}
