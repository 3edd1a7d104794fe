#include "ClickCheck.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "zKitTest.h"

namespace {

// Notes the first widget a mouse press is delivered to.
class PressWatch : public QObject {
  public:
    PressWatch() { qApp->installEventFilter(this); }
    ~PressWatch() override { qApp->removeEventFilter(this); }
    PressWatch(const PressWatch&) = delete;
    PressWatch& operator=(const PressWatch&) = delete;

    QWidget* takePressed() {
        QWidget* pressed = pressed_.data();
        pressed_ = nullptr;
        seen_ = false;
        return pressed;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && !seen_ && watched->isWidgetType()) {
            seen_ = true;
            pressed_ = static_cast<QWidget*>(watched);
        }
        return false;
    }

  private:
    QPointer<QWidget> pressed_;
    bool seen_ = false;
};

std::string describe(const QWidget* widget) {
    if (widget == nullptr) {
        return "nothing";
    }
    std::string text = widget->metaObject()->className();
    if (const int id = zKitTest::controlId(widget); id != 0) {
        text += " " + std::to_string(id);
    }
    return text;
}

void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        QCoreApplication::processEvents();
    }
}

}  // namespace

std::vector<std::string> unclickableControls(QWidget* holder) {
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (zKitTest::controlId(child) != 0 && qobject_cast<QGroupBox*>(child) == nullptr) {
            controls.emplace_back(child);
        }
    }
    std::vector<std::string> faults;
    PressWatch watch;
    for (const QPointer<QWidget>& control : controls) {
        QWidget* top = holder->window();
        if (!top->isVisible()) {
            top->show();
            zKitTest::waitShown(top);
        }
        if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
            continue;
        }
        const QPoint centre = control->mapTo(top, control->rect().center());
        watch.takePressed();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
        QWidget* pressed = watch.takePressed();
        if (control != nullptr && pressed != control && !control->isAncestorOf(pressed)) {
            faults.push_back(describe(control) + " at its centre: the press reached " +
                             describe(pressed));
        }
        closePopups();
    }
    return faults;
}
