// The stateless functions among the value macros with parameters: DATE and TIME with a format,
// HEXTODEC, TRUNC, CHOP and RESOURCE. Each appends its result to the current output.
#include <cstdlib>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

// A count read as strtol reads it and held to the int range, compared with a length as an
// unsigned number: a negative count is never smaller than a length.
bool countBelow(const bString& count, std::size_t length) {
    const int value = bInt(count).aValue();
    return value >= 0 && static_cast<std::size_t>(value) < length;
}

}  // namespace

void vdtMacroProcessor::fAppendTimeFormat(const vdtMacroRecord& macro) {
    const bString& format = macro.aParameter(0);
    // An empty format is the letter of the date and the time together.
    const char letter = format.length() != 0 ? format[0] : 'c';
    bString text;
    data_.fMPDGetConversionTime().asString(text, letter);
    current_->fAppend(text);
}

void vdtMacroProcessor::fAppendHexToDec(const vdtMacroRecord& macro) {
    // strtol's own reading: blanks, a sign, "0x", then hexadecimal digits up to the first other
    // byte; out of range it gives the nearest limit.
    const std::string text = macro.aParameter(0).str();
    const long value = std::strtol(text.c_str(), nullptr, 16);
    current_->fAppend(bString(std::to_string(value)));
}

void vdtMacroProcessor::fAppendTrunc(const vdtMacroRecord& macro) {
    const bString& text = macro.aParameter(0);
    const bString& count = macro.aParameter(1);
    if (countBelow(count, text.length())) {
        current_->fAppend(text.data(), static_cast<unsigned>(bInt(count).aValue()));
    } else {
        current_->fAppend(text);
    }
}

void vdtMacroProcessor::fAppendChop(const vdtMacroRecord& macro) {
    const bString& text = macro.aParameter(0);
    const bString& count = macro.aParameter(1);
    if (countBelow(count, text.length())) {
        current_->fAppend(
            text.data(),
            static_cast<unsigned>(text.length() - static_cast<std::size_t>(bInt(count).aValue())));
    }
}

void vdtMacroProcessor::fAppendResource(const vdtMacroRecord& macro) {
    const int id = bInt(macro.aParameter(0)).aValue();
    if (id < 0) {
        return;
    }
    // Every place of the text is filled with the empty text.
    current_->fAppend(bAppInfo().fGenMessage(static_cast<unsigned>(id)));
}
