#include "qt/zpAccelerators.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "qt/zpKeys.h"
#include "qt/zpWindow.h"
#include "zApp.h"

zpAccelerators::zpAccelerators(ziAccelTable table) : table_(std::move(table)) {
    QCoreApplication::instance()->installEventFilter(this);
}

zpAccelerators::~zpAccelerators() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool zpAccelerators::eventFilter(QObject* target, QEvent* event) {
    if (event->type() != QEvent::KeyPress || app == nullptr) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(target);
    zWindow* root = app->rootWindow();
    const QWidget* rootWidget = zpWidget(root);
    if (widget == nullptr || rootWidget == nullptr || widget->window() != rootWidget) {
        return false;
    }
    // A key the focus widget leaves to its parents passes here again; it matches the same rows
    // each time, so only the first delivery can send a command.
    const auto* key = static_cast<const QKeyEvent*>(event);
    const std::optional<int> command =
        table_.commandFor(zpKeysym(*key), zpAccelModifiers(key->modifiers()));
    if (!command) {
        return false;
    }
    root->sendCommand(*command);
    return true;
}
