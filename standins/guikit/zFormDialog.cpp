/*
 * Builds a dialog either from a resource record or from a caption and a size, and turns its
 * endings into one result. Both constructors attach a zpDialogWidget and route its Escape and
 * close events back here. Button clicks arrive in buttonClicked(), which leads to endOk() or
 * endCancel(); these set completed_ before calling endDlg(). The unit converter supplies both the
 * dialog's font and its pixel sizes, so it has to exist before the widget is set up.
 */
#include "zFormDialog.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QVBoxLayout>

#include "qt/zpApp.h"
#include "qt/zpControls.h"
#include "qt/zpDialog.h"
#include "qt/zpFont.h"
#include "qt/zpMenu.h"
#include "qt/zpWindow.h"
#include "zDialogReader.h"
#include "zDialogUnits.h"
#include "zMenu.h"

namespace {

// A dialog without the system menu has no close button: the user ends it through its controls.
Qt::WindowFlags flagsOf(unsigned style) {
    Qt::WindowFlags flags = Qt::Dialog;
    // CustomizeWindowHint switches off the default decorations, and the title hint then brings
    // back the caption alone.
    if ((style & WS_SYSMENU) == 0) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    return flags;
}

}  // namespace

zFormDialog::zFormDialog(zWindow* parent, const zResId& id)
    : zDialogFrame(parent, nullptr, 0, Deferred::widget) {
    const ziDialogReader reader(id);
    const ziDialogTemplate& record = reader.dialog();
    units_ = std::make_unique<ziDialogUnits>(reader.units());

    auto* dialog = new zpDialogWidget(zpWidget(parent));
    dialog->setWindowFlags(flagsOf(record.style));
    dialog->setFont(zpFont(units_->font()));
    // A menu number of -1 means no menu. The dialog widget is then its own interior and needs no
    // separate client.
    QWidget* client = record.menu != -1 ? new QWidget(dialog) : nullptr;
    toolkitWindow()->style = record.style;
    toolkitWindow()->id = record.id;
    toolkitWindow()->attach(dialog, client);
    if (client != nullptr) {
        // The menu bar sits above the interior, where the controls and sizers place windows.
        // Made once the dialog is attached: its items send to the dialog.
        menu_ = std::make_unique<zMenu>(zResId(record.menu));
        auto* column = new QVBoxLayout(dialog);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->setMenuBar(menu_->toolkitMenu()->makeBar(this, dialog));
        column->addWidget(client, 1);
    }
    dialog->onEscape = [this] { escapePressed(); };
    // Closing the window also takes back an acceptance left from an earlier run of the same
    // dialog.
    dialog->onClosed = [this] { completed_ = false; };
    setText(record.title);

    const zDimension size = reader.size();
    // The record's size covers the interior only, so the bar's height is added: 300 by 200 with a
    // bar of 24 makes a dialog of 300 by 224.
    const int bar = dialog->layout() != nullptr && dialog->layout()->menuBar() != nullptr
                        ? dialog->layout()->menuBar()->sizeHint().height()
                        : 0;
    if ((record.style & WS_THICKFRAME) != 0) {
        dialog->resize(size.width, size.height + bar);
    } else {
        dialog->setFixedSize(size.width, size.height + bar);
    }
    // The layout does not size the client until it is activated, so the client gets its size by
    // hand before the controls are built.
    if (client != nullptr) {
        client->resize(size.width, size.height);
    }
    reader.buildControls(this);
}

zFormDialog::zFormDialog(zWindow* parent, const bString& caption, const zRect& units,
                         unsigned style)
    : zDialogFrame(parent, nullptr, 0, Deferred::widget),
      units_(std::make_unique<ziDialogUnits>(bString(), 0)) {
    auto* dialog = new zpDialogWidget(zpWidget(parent));
    dialog->setWindowFlags(flagsOf(style));
    dialog->setFont(zpFont(units_->font()));
    toolkitWindow()->style = style;
    toolkitWindow()->attach(dialog);
    dialog->onEscape = [this] { escapePressed(); };
    dialog->onClosed = [this] { completed_ = false; };
    setText(caption);
    // Only the width and height of the converted rectangle are used; its left and top do not place
    // the dialog.
    const zRect interior = units_->pixels(units);
    dialog->setFixedSize(interior.width(), interior.height());
}

zFormDialog::~zFormDialog() {
    // The controls still inside go with the dialog.
    auto& children = toolkitWindow()->children;
    // The loop ends only because deleting a child takes it out of this list, hence the reference
    // rather than a copy.
    while (!children.empty()) {
        delete children.back();
    }
}

zRect zFormDialog::pixels(const zRect& units) const {
    return units_->pixels(units);
}

zMenu* zFormDialog::menu() const {
    return menu_.get();
}

void zFormDialog::endOk() {
    // The bound values are stored first, so whatever endDlg() sets going already finds them in the
    // program's members.
    ziRunTransfers(this);
    completed_ = true;
    endDlg(accepted);
}

void zFormDialog::endCancel() {
    completed_ = false;
    endDlg(cancelled);
}

void zFormDialog::buttonClicked(int id) {
    switch (id) {
        case accepted:
            endOk();
            break;
        case cancelled:
            endCancel();
            break;
        case helpId:
            if (help_) {
                // The call goes through a copy, so a handler that binds another help function does
                // not destroy the one being run.
                const auto help = help_;
                zNotifyEvt event(this, id, zNotifyEvt::clicked);
                help(&event);
            }
            break;
        default:
            break;
    }
}

void zFormDialog::escapePressed() {
    QWidget* cancel = zpControlWidget(this, cancelled);
    if (cancel == nullptr || !cancel->isEnabled()) {
        return;
    }
    // click() takes the same path as the mouse, so a handler bound on the button still gets its
    // say. A control 2 that is no button goes straight to the cancel handling, and a missing or
    // disabled one has already made Escape do nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(cancel)) {
        button->click();
    } else {
        buttonClicked(cancelled);
    }
}

void zFormDialog::showBlocking() {
    QWidget* dialog = zpWidget(this);
    if (dialog == nullptr) {
        return;
    }
    // The modality must be in place before show() to take effect.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void zFormDialog::shutdown() {
    // Hidden first, because Qt applies a changed modality only to a window that is not visible.
    // The next plain show is then modeless again.
    hide();
    if (QWidget* dialog = zpWidget(this)) {
        dialog->setWindowModality(Qt::NonModal);
    }
}
