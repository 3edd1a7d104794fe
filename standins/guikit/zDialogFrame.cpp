/*
 * Runs a dialog modally, either in Qt's own loop or by calling the installed modal handler, and
 * returns the recorded answer. modal() resets the state, then the first of endDlg(), a user's
 * close or the handler's return value sets answer_ and ended_; later ones cannot change it.
 * Rejections arrive through zpDialogWidget, which reports them before Qt hides the window.
 */
#include "zDialogFrame.h"

#include <QDialog>
#include <QEventLoop>

#include "qt/zpApp.h"
#include "qt/zpDialog.h"
#include "qt/zpWindow.h"
#include "zApp.h"

// Gives the toolkit widget access to the frame's private run state. A close counts only during a
// modal run that has no answer yet, so it cannot overwrite one given by endDlg().
struct zpDialogAccess {
    static void closedByUser(zDialogFrame* dialog) {
        if (dialog->running_ && !dialog->ended_) {
            dialog->ended_ = true;
            dialog->answer_ = zDialogFrame::closed;
        }
    }
};

// Escape and the close button both reject.
void zpDialogWidget::reject() {
    if (kitWindow != nullptr) {
        zpDialogAccess::closedByUser(static_cast<zDialogFrame*>(kitWindow->owner));
    }
    if (onClosed) {
        onClosed();
    }
    zpForwarding<QDialog>::reject();
}

void zpDialogWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && onEscape) {
        // Runs a copy, so the callback may replace or clear onEscape while it runs. Returning
        // afterwards keeps the key from QDialog, which would reject the dialog.
        const std::function<void()> escape = onEscape;
        escape();
        return;
    }
    zpForwarding<QDialog>::keyPressEvent(event);
}

zDialogFrame::zDialogFrame(zWindow* owner, zSizer* sizer, unsigned style, const bString& caption)
    : zWindow(nullptr, sizer, style, 0, Deferred::widget) {
    // A dialog is a top-level window of its own that stays above its owner.
    toolkitWindow()->attach(new zpDialogWidget(zpWidget(owner)));
    setText(caption);
}

zDialogFrame::zDialogFrame(zWindow*, zSizer* sizer, unsigned style, Deferred)
    : zWindow(nullptr, sizer, style, 0, Deferred::widget) {}

int zDialogFrame::modal() {
    auto* dialog = static_cast<QDialog*>(zpWidget(this));
    // Null when a subclass used the Deferred constructor and has not attached its widget yet.
    if (dialog == nullptr) {
        return closed;
    }
    running_ = true;
    ended_ = false;
    answer_ = closed;
    if (const zModalHandler& handler = zApp::modalHandler()) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        zModalRun run;
        run.kind = zModalRun::Kind::dialog;
        run.window = this;
        run.caption = zpUtf8(dialog->windowTitle());
        run.toolkitWindow = dialog;
        const int answer = handler(run);
        // The handler may have ended the run itself through endDlg(); its return value then no
        // longer counts.
        if (!ended_ && answer == zModalRun::closeRequest) {
            close();
        }
        if (!ended_) {
            ended_ = true;
            answer_ = answer;
        }
        dialog->hide();
    } else {
        // The result of exec() is not needed, because answer_ was recorded before the loop ended.
        dialog->exec();
    }
    running_ = false;
    return answer_;
}

void zDialogFrame::endDlg(int answer) {
    // Outside a modal run no answer is recorded, but the dialog is still hidden below.
    if (running_ && !ended_) {
        ended_ = true;
        answer_ = answer;
    }
    if (auto* dialog = static_cast<QDialog*>(zpWidget(this))) {
        // done() leaves QDialog::exec and hides; a reject would count as the user closing.
        dialog->done(answer);
    }
}

void zDialogFrame::shutdown() {
    hide();
}
