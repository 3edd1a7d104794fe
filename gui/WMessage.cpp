/*
 * Composes a message's text, shows it in a modal box and gives back the answer. File text goes
 * through displayed() on its way into the message, while text already meant for display is put in
 * as it stands. All the functions end in answerOf(), which gives the box its caption.
 */
#include "WMessage.h"

#include "WMainOptions.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "zMessage.h"

namespace {

bString displayed(const bString& fileText) {
    bString shown = fileText;
    // The converter belongs to the engine's application object; before that exists the file text
    // is shown unconverted.
    if (frameAppExists()) {
        frameAppInfo().fConvertLocaleToDisplay(fileText, shown);
    }
    return shown;
}

int answerOf(zWindow* parent, const bString& text, unsigned style) {
    const zMessage box(parent, text, WMainIdentity::messageCaption, style);
    return box.answer();
}

}  // namespace

int WShowFileMessage(zWindow* parent, unsigned id, const bString& path, unsigned style) {
    return answerOf(parent, bAppInfo().fGenMessage(id, displayed(path)), style);
}

int WShowFileMessage(zWindow* parent, unsigned id, const bString& path, const bString& second,
                     bool secondIsFile, unsigned style) {
    const bString text =
        bAppInfo().fGenMessage(id, displayed(path), secondIsFile ? displayed(second) : second);
    return answerOf(parent, text, style);
}

int WShowFileMessageWithReason(zWindow* parent, unsigned id, const bString& path,
                               const bString& reason, unsigned style) {
    bString text = bAppInfo().fGenMessage(id, displayed(path));
    // Without the test an empty reason would leave two bare line breaks at the end.
    if (reason.length() != 0) {
        text += "\n\n" + reason;
    }
    return answerOf(parent, text, style);
}

void WShowWarning(zWindow* parent, const bString& text) {
    answerOf(parent, text, WWarningOk);
}
