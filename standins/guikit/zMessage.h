// zMessage: a modal message box. Made with its text, caption and style, it runs at once and
// keeps the answer. Texts are display text; the button labels are the table's strings 10000
// (OK), 10120 (Yes), 10121 (No) and 10001 (Cancel).
#pragma once

#include "bString.h"

class zWindow;

class zMessage {
  public:
    // Style: the buttons in the low four bits, the icon in the next four.
    enum Buttons : unsigned { okOnly = 0x0, yesNoCancel = 0x3, yesNo = 0x4 };
    enum Icon : unsigned {
        iconStop = 0x10,
        iconQuestion = 0x20,
        iconWarning = 0x30,
        iconInformation = 0x40
    };
    enum Answer { ok = 1, cancel = 2, yes = 6, no = 7 };

    // Closing the box answers as its last button would: OK for an OK box, No for a Yes/No box,
    // Cancel for a Yes/No/Cancel box.
    zMessage(zWindow* parent, const bString& text, const bString& caption, unsigned style);

    int answer() const { return answer_; }
    bool isOk() const { return answer_ == ok; }
    bool isYes() const { return answer_ == yes; }
    bool isNo() const { return answer_ == no; }
    bool isCancel() const { return answer_ == cancel; }

  private:
    int answer_;
};
