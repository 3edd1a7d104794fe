/*
 * Treats several radio buttons as one choice, by id. The constructor checks the button that the
 * storage names and registers a transfer that later writes the checked id back. The other methods
 * look the widgets up afresh at each call.
 */
#include "zRadioController.h"

#include <QAbstractButton>
#include <QPointer>
#include <algorithm>

#include "qt/zpControls.h"
#include "qt/zpWindow.h"

zRadioController::zRadioController(zWindow* dialog, std::initializer_list<int> ids, int* storage)
    : dialog_(dialog), ids_(ids) {
    if (storage == nullptr) {
        return;
    }
    check(*storage);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (int id : ids_) {
        // An id without a button still adds a null entry, which keeps positions in step with
        // `known`.
        buttons.emplace_back(qobject_cast<QAbstractButton*>(zpControlWidget(dialog, id)));
    }
    const std::vector<int> known = ids_;
    // Captures copies and guarded pointers rather than the controller, so it can run after the
    // controller is gone; `storage` must still be valid then.
    ziAddTransfer(dialog, [buttons, known, storage] {
        int checked = 0;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] != nullptr && buttons[i]->isChecked()) {
                checked = known[i];
            }
        }
        *storage = checked;
    });
}

int zRadioController::checked() const {
    for (int id : ids_) {
        const auto* button = qobject_cast<QAbstractButton*>(zpControlWidget(dialog_, id));
        if (button != nullptr && button->isChecked()) {
            return id;
        }
    }
    return 0;
}

void zRadioController::check(int id) {
    // The buttons may lie in several record groups: each one is set on its own.
    for (int member : ids_) {
        if (member != id) {
            zpSetChecked(zpControlWidget(dialog_, member), false);
        }
    }
    if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) {
        zpSetChecked(zpControlWidget(dialog_, id), true);
    }
}
