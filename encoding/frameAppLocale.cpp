// File names into the encodings they are shown or written in, read by one rule
// (frameFileNameEncoding), and out of the locale's encoding into the encoding in which
// FrameMaker takes paths. A message keeps one byte string in the display encoding (fGenMessage
// fills it, the log file stores it), so a path put into one is converted where it is put in,
// character by character, with a mark for what cannot be shown; a path sent to FrameMaker or
// written into output must name the file exactly, so there a character without a code fails.
#include <algorithm>
#include <string>

#include "frameApp.h"
#include "frameCharacterConversion.h"
#include "frameFileNameText.h"
#include "frameLocaleEncoding.h"

namespace {

// What stands for a character the display cannot show, or a byte that begins none.
constexpr char kUnshown = '?';

}  // namespace

bool frameApp::fConvertFileName(const bString& name, FTextEncodingT to, bool strict,
                                bString& out) const {
    const FTextEncodingT from = frameFileNameEncoding(name.view());
    if (from == to) {
        out = name;
        return true;
    }
    // ASCII below DEL (which Latin-1 does not show) reads the same in UTF-8 and ISO Latin-1,
    // and a path is nearly always such text: it is taken as it is, without the encoding tables
    // that a run may otherwise never need.
    const std::string_view bytes = name.view();
    if (from == FMUEncUTF8 && to == FMUEncISOLatin1 &&
        std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x7F; })) {
        out = name;
        return true;
    }
    std::string converted;
    const bool whole = frameConvertCharacters(name.view(), from, to, strict, kUnshown, converted);
    out = bString(converted.data(), converted.size());
    return whole;
}

bool frameApp::fConvertFileNameToCharset(const bString& name, const bString& charset,
                                         bString& out) const {
    FTextEncodingT to = FMUEncISOLatin1;
    fDetermineCharsetEncoding(charset, to);
    return fConvertFileName(name, to, true, out);
}

bool frameApp::fConvertLocaleToDisplay(const bString& text, bString& out) const {
    return fConvertFileName(text, displayEncoding_, false, out);
}

bool frameApp::fConvertLocaleToFDKInput(const bString& text, bString& out) const {
    std::string converted;
    const bool named = frameConvertCharacters(text.view(), frameLocaleEncoding(),
                                              fDefaultMIFEncoding(), true, kUnshown, converted);
    out = bString(converted.data(), converted.size());
    return named;
}
