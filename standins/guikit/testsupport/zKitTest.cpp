/*
 * Reaches through the kit's internal qt/ headers to hand tests the real widgets, menu entries and
 * control numbers, and drives those widgets with Qt events. The lookups are thin calls that keep
 * no state. clickThroughWindowSystem and a successful waitShown run the pending events before they
 * return, while postPress leaves its events queued. pdfPages and screenshot stand apart, working
 * on a file's bytes and on a widget's pixels.
 */
#include "zKitTest.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "qt/zpControls.h"
#include "qt/zpMenu.h"
#include "qt/zpWindow.h"

namespace zKitTest {

QWidget* widget(const zWindow* window) {
    return zpWidget(window);
}

QWidget* widget(const zModalRun& run) {
    // The cast is unchecked: toolkitWindow must hold a pointer stored as a QWidget.
    return static_cast<QWidget*>(run.toolkitWindow);
}

QMenuBar* menuBar(const zWindow* window) {
    QWidget* shown = zpWidget(window);
    // Searches direct children only, so the menu bar of a window nested inside is not taken for
    // this one's.
    return shown != nullptr ? shown->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)
                            : nullptr;
}

int command(const QAction* entry) {
    return zpMenu::commandOf(entry);
}

QAction* menuItem(const QWidget* menu, int wanted) {
    return zpMenu::itemOf(menu, wanted);
}

QWidget* control(const zWindow* dialog, int id) {
    return zpControlWidget(dialog, id);
}

int controlId(const QWidget* shown) {
    const zWindow* owner = zpOwner(shown);
    return owner != nullptr ? owner->id() : 0;
}

void clickThroughWindowSystem(QWidget* target) {
    QWidget* top = target->window();
    // Goes to the QWindow rather than the widget, so the top-level window must already have its
    // native window. The target's centre is mapped into that window's coordinates.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(top, target->rect().center()));
    QCoreApplication::processEvents();
}

void postPress(QWindow* window, QPoint at) {
    // Posted events must be on the heap, since Qt deletes them after delivery. The release names
    // the left button as its cause but reports no button still held.
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonPress, at, window->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonRelease, at, window->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

bool waitShown(QWidget* shown) {
    // Null is accepted and gives false, so a failed lookup can be passed straight in. False also
    // means that the wait timed out.
    if (shown == nullptr || !QTest::qWaitForWindowExposed(shown)) {
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

int pdfPages(const std::string& pdf) {
    int count = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        // The search also finds "/Type /Pages", the page tree's nodes, so those twelve characters
        // are compared and left out. One such node and two pages give three hits and a count of 2.
        count += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    return count;
}

std::string screenshot(QWidget* shot, const std::string& name) {
    if (shot == nullptr) {
        return {};
    }
    const QString folder = QStringLiteral(PAGESMITH_BINARY_DIR "/screenshots");
    if (!QDir().mkpath(folder)) {
        return {};
    }
    const QPixmap contents = shot->grab();
    QImage image = contents.toImage();
    if (shot->isWindow()) {
        constexpr int kBar = 24;
        // The bar adds to the height and covers nothing: contents of 300 by 200 become 300 by 224.
        QImage framed(contents.width(), contents.height() + kBar, QImage::Format_RGB32);
        framed.fill(QColor(0x3c, 0x5a, 0x82));
        QPainter painter(&framed);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, 0, contents.width() - 16, kBar), Qt::AlignVCenter | Qt::AlignLeft,
                         shot->windowTitle());
        painter.drawImage(0, kBar, image);
        // Painting must end before the image is copied and saved.
        painter.end();
        image = framed;
    }
    const QString path =
        folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
    return image.save(path, "PNG") ? path.toStdString() : std::string();
}

}  // namespace zKitTest
