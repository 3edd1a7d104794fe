#include "ClickCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <algorithm>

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

// Where a user clicks a control: its middle; for a tab control, the middle of its current tab
// (the pages' controls lie over the rest of its rectangle).
QPoint clickPoint(const QWidget* control) {
    if (const auto* tabs = qobject_cast<const QTabBar*>(control);
        tabs != nullptr && tabs->count() > 0) {
        return tabs->tabRect(std::max(0, tabs->currentIndex())).center();
    }
    return control->rect().center();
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
    // OK and Cancel end the dialog: they come last, so that it is shown again at most once.
    std::stable_partition(controls.begin(), controls.end(), [](const QPointer<QWidget>& control) {
        const int id = zKitTest::controlId(control);
        return id != 1 && id != 2;
    });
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
        const QPoint centre = control->mapTo(top, clickPoint(control));
        // A button must also take the click as one: a check box or radio button anywhere in
        // its rectangle, as a dialog's buttons do.
        bool clicked = false;
        auto* button = qobject_cast<QAbstractButton*>(control.data());
        QMetaObject::Connection heard;
        if (button != nullptr) {
            heard =
                QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
        }
        watch.takePressed();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
        QObject::disconnect(heard);
        QWidget* pressed = watch.takePressed();
        if (control != nullptr && pressed != control && !control->isAncestorOf(pressed)) {
            faults.push_back(describe(control) + " at its centre: the press reached " +
                             describe(pressed));
        } else if (button != nullptr && !clicked) {
            faults.push_back(describe(control) + " at its centre: pressed, but not clicked");
        }
        closePopups();
    }
    return faults;
}
