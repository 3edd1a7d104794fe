/*
 * Three in-place line-ending conversions, each a single replace-all over a shared pattern;
 * DisplayConvert matches LF alone, so a CR in the text passes through it unchanged.
 */
#include "text/vdtEol.h"

#include "text/vdtPatterns.h"

namespace {

constexpr const char* smDisplayLineEnding = "\n";

}  // namespace

bString& vdtEol::Normalize(bString& text) {
    text.fReplaceAll(vdtAnyLineEndingTemplate(), "\n");
    return text;
}

bString& vdtEol::FromAnyPlatformConvert(bString& text, const bString& eol) {
    text.fReplaceAll(vdtAnyLineEndingTemplate(), eol);
    return text;
}

bString& vdtEol::DisplayConvert(bString& text) {
    text.fReplaceAll(vdtNormalLineEndingTemplate(), smDisplayLineEnding);
    return text;
}
