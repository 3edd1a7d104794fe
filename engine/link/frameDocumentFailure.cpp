/*
 * Puts the document's base name before a failure message; an empty message still gets the colon
 * and space.
 */
#include "link/frameDocumentFailure.h"

#include "read/frameMifReadMessages.h"

bString frameDocumentFailure(const bFile& document, const bString& message) {
    if (message.view() == kMifCancelledText) {
        return message;
    }
    bString text(document.basename());
    text.append(message.length() != 0 && message[0] == '\n' ? ":" : ": ");
    text.append(message.view());
    return text;
}
