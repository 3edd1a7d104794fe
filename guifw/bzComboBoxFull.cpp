#include "bzComboBoxFull.h"

#include "zOneShotTimer.h"

bzComboBoxFull::bzComboBoxFull(zWindow* parent, const zRect& exterior, int id,
                               const std::vector<bString>& entries, unsigned style)
    : zComboBoxFull(parent, exterior, style, id) {
    for (const bString& entry : entries) {
        add(entry);
    }
}

bzComboBoxFull::~bzComboBoxFull() = default;

void bzComboBoxFull::setEditText(const bString& text) {
    editText_ = text;
    setText(editText_);
    timer_ =
        std::make_unique<zOneShotTimer>(this, &bzComboBoxFull::timerCallback, restoreMilliseconds);
}

void bzComboBoxFull::timerCallback() {
    // Setting the text can make the kit notify, and a handler may come back here: the text is
    // set by the outermost call only.
    static bool running = false;
    if (running) {
        return;
    }
    running = true;
    // Twice: the first setting can itself select a matching entry, which the kit answers by
    // writing that entry's text; the second puts the remembered text back over it.
    setText(editText_);
    setText(editText_);
    running = false;
}
