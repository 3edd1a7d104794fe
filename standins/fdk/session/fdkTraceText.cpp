/*
 * Quotes a text for the trace by passing it to bQuotedText.
 */
#include "fdkTraceText.h"

#include "bEscapedText.h"

std::string fdkTraceQuoted(std::string_view text) {
    return bQuotedText(text);
}
