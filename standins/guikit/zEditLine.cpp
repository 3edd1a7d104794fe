/*
 * Wraps a line edit or a multi-line text widget behind one interface, choosing between them by
 * casting the toolkit widget at each call. A control bound to storage shows that text at once and
 * registers a transfer with the dialog, which later writes the edited text back.
 */
#include "zEditLine.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include "qt/zpApp.h"
#include "qt/zpControlItem.h"
#include "qt/zpControls.h"
#include "qt/zpWindow.h"

zEditLine::zEditLine(zWindow* dialog, int id, bString* storage)
    : zEditLine(dialog, id, storage, Text::display) {}

zEditLine::zEditLine(zWindow* dialog, int id, bString* storage, Text kind) : zControl(dialog, id) {
    QWidget* widget = zpWidget(this);
    if (widget == nullptr || storage == nullptr) {
        return;
    }
    const bool file = kind == Text::file;
    if (file) {
        setFileText(*storage);
    } else {
        setText(*storage);
    }
    // The transfer can outlast the widget; QPointer turns null when the widget is deleted, and the
    // storage then keeps its old value. The storage itself is held as a plain pointer, so it must
    // live as long as the transfer can run.
    const QPointer<QWidget> alive(widget);
    ziAddTransfer(dialog, [alive, storage, file] {
        if (alive != nullptr) {
            const QString text = zpWidgetText(alive);
            *storage = file ? zpToFile(text) : zpToDisplay(text);
        }
    });
}

zEditLine::zEditLine(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zControl(parent, zpControlItem(ZI_CLASS_EDIT, nullptr, style, id, bString()), exterior) {}

void zEditLine::setReadOnly(bool on) {
    QWidget* widget = zpWidget(this);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setReadOnly(on);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setReadOnly(on);
    }
}

bool zEditLine::isReadOnly() const {
    const QWidget* widget = zpWidget(this);
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->isReadOnly();
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
        return box->isReadOnly();
    }
    // A control with neither kind of text widget, or with none, counts as editable.
    return false;
}

void zEditLine::selectAll() {
    QWidget* widget = zpWidget(this);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->selectAll();
    }
}

zEditBox::zEditBox(zWindow* parent, const zRect& exterior, unsigned style, int id)
    : zEditLine(parent, exterior, style | ES_MULTILINE, id) {}

void zEditBox::scrollToFirstLine() {
    if (auto* box = qobject_cast<QPlainTextEdit*>(zpWidget(this))) {
        // textCursor() gives a copy, so the move takes effect only through setTextCursor, which
        // also drops any selection.
        QTextCursor start = box->textCursor();
        start.movePosition(QTextCursor::Start);
        box->setTextCursor(start);
        box->verticalScrollBar()->setValue(0);
    }
}
