// Character mapping: the text of the document written in the output's character set through the
// character-map set of the current font family. An 8-bit set is applied here, table-driven,
// longest match first; a Unicode set through the engine's application object, which hands a
// mapping's macro text back to fExpandCharSetMacros.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FMUEncoding.h"
#include "convert/frameConvertPass.h"
#include "frameApp.h"
#include "vdtCharMapSet.h"
#include "vdtFile.h"
#include "vdtFileSet.h"
#include "vdtMacroOutputStack.h"
#include "vdtMacroProcessor.h"

namespace {

// The numeric rule of a mapping value: the whole value is one number, decimal, hexadecimal after
// "0x" or octal after a leading 0, with nothing after it. Only 1 to 255 name a byte: 0 and larger
// values (a code point such as 8364) are macro text like any other.
bool mappedByte(std::string_view value, char& byte) {
    if (value.empty() || value[0] < '0' || value[0] > '9') {
        return false;
    }
    unsigned base = 10;
    std::size_t at = 0;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (value[0] == '0') {
        base = 8;
    }
    unsigned number = 0;
    for (; at < value.size(); ++at) {
        const char c = value[at];
        unsigned digit = base;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        }
        if (digit >= base) {
            return false;
        }
        number = number * base + digit;
        // Past a byte it can never come back: stop before the number overflows.
        if (number > 255) {
            return false;
        }
    }
    if (number == 0) {
        return false;
    }
    byte = static_cast<char>(number);
    return true;
}

// The bytes of a well-formed UTF-8 character of two or more bytes at the start of `text`;
// 0 for an ASCII byte and for bytes that are no well-formed UTF-8 (overlong forms, surrogates,
// stray continuation bytes, sequences cut short), which keep the byte rule.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The FrameRoman code of a well-formed UTF-8 character, which names it in a "\xNN " key; false
// when FrameRoman lacks it (or it lies beyond the 16-bit range).
bool frameRomanCode(std::string_view character, unsigned char& code) {
    if (character.size() > 3) {
        return false;
    }
    unsigned char bytes[4] = {0, 0, 0, 0};
    for (std::size_t at = 0; at < character.size(); ++at) {
        bytes[at] = static_cast<unsigned char>(character[at]);
    }
    unsigned short unit = 0;
    if (FMUUTF8ToUni(bytes, &unit) != static_cast<int>(character.size()) ||
        unit == FMUInvalidUnit) {
        return false;
    }
    unsigned char encoded[4] = {0, 0, 0, 0};
    if (FMUCvFromUni(FMUEncFrameRoman, unit, encoded) != 1 || encoded[0] == 0) {
        return false;
    }
    code = encoded[0];
    return true;
}

// The key of the second look-up: backslash, "x", two lower-case hexadecimal digits, one blank.
bString escapeKey(unsigned char code) {
    static constexpr char digits[] = "0123456789abcdef";
    const char key[] = {'\\', 'x', digits[code >> 4], digits[code & 0x0F], ' '};
    return bString(key, sizeof key);
}

}  // namespace

const vdtCharMapSet& frameConvertPass::fCurrentCharMapSet() const {
    const vdtSelection_CharMapSets& sets = mProject.CharMapSets();
    if (mDocument == nullptr) {
        return sets.aRows() > 0 ? sets.Data().fAt(0) : vdtCharMapSet::aDefaultCharMapSet();
    }
    bString name;
    return mDocument->fTranslateFonts(sets, aCurFontFamily(), name);
}

void frameConvertPass::fExpandMappingText(const bString& macroText, bString& out) {
    out = bString();
    // A mapping asked for in the middle of an expansion by the main processor (a style's text
    // applying the character maps) must not start that processor again: its parse of the
    // enclosing text is still running.
    if (mProcessorBusy) {
        fExpandCharSetMacros(macroText, out);
        return;
    }
    fAppendStyleData(bString(), bString(), true, macroText, out);
}

void frameConvertPass::fMappedValue(const bString& value, bool numeric, bString& out) {
    char byte = 0;
    if (numeric && mappedByte(value.view(), byte)) {
        out = bString(&byte, 1);
        return;
    }
    // An empty mapping text deletes what it matched; there is nothing to expand.
    if (value.isNull()) {
        out = bString();
        return;
    }
    fExpandMappingText(value, out);
}

void frameConvertPass::fMapEightBit(const bString& text, bool passThrough, bool utf8Units,
                                    bString& out) {
    const vdtCharMapSet_Entry& normal = fCurrentCharMapSet().Normal();
    const vdtHash_bString& table = passThrough ? normal.PassThrough() : normal.Hash();
    const long maxSize = normal.MaxCharSize().aValue();
    const std::string_view source = text.view();
    bString mapped;
    // The lengths a candidate at the current position may have, shortest first: every length up
    // to MaxCharSize, or in MIF 8 text only those that end where a character ends.
    std::vector<std::size_t> lengths;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t rest = source.size() - pos;
        const std::size_t limit =
            maxSize <= 0 ? 0 : std::min(rest, static_cast<std::size_t>(maxSize));
        const std::size_t character = utf8Units ? utf8Length(source.substr(pos)) : 0;
        const std::size_t unit = character > 0 ? character : 1;
        lengths.clear();
        for (std::size_t end = 0; end < limit;) {
            const std::size_t next = utf8Units ? utf8Length(source.substr(pos + end)) : 0;
            end += next > 0 ? next : 1;
            if (end <= limit) {
                lengths.push_back(end);
            }
        }
        std::size_t matched = 0;
        for (auto length = lengths.rbegin(); length != lengths.rend(); ++length) {
            if (table.fLookup(bString(source.substr(pos, *length)))) {
                matched = *length;
                break;
            }
        }
        // The second look-up names a character of 0x80 and above by its code: a byte by itself,
        // a UTF-8 character by its FrameRoman code.
        if (matched == 0 && limit > 0) {
            unsigned char code = static_cast<unsigned char>(source[pos]);
            const bool named =
                character > 0 ? frameRomanCode(source.substr(pos, character), code) : code >= 0x80;
            if (named && table.fLookup(escapeKey(code))) {
                matched = unit;
            }
        }
        if (matched == 0) {
            mapped.append(source.substr(pos, unit));
            pos += unit;
            continue;
        }
        // Replacements are never mapped again. The pass-through table's texts are never numbers.
        const bString value = table.fValue();
        bString replacement;
        fMappedValue(value, !passThrough, replacement);
        mapped.append(replacement.view());
        pos += matched;
    }
    out = mapped;
}

void frameConvertPass::fMapNormalCharacters(const bString& text, bool passThrough, bool textForm,
                                            bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        // The text form makes no difference to an 8-bit set.
        fMapEightBit(text, passThrough, aMIFTextUTF8(), out);
        return;
    }
    const bHashbIntbString& table =
        passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash();
    if (aMIFTextUTF8()) {
        frameAppInfo().fConvertMIF8ToCharset(text, aCurFontFamily(), set.Charset(), table, textForm,
                                             this, out);
        return;
    }
    frameAppInfo().fConvertMIFToCharset(text, aCurFontFamily(), !aCurCombinedFontName().isNull(),
                                        aMIFEncoding(), aCurFontEncoding(), set.Charset(), table,
                                        textForm, this, out);
}

void frameConvertPass::fMapDisplayCharacters(const bString& text, bool passThrough, bString& out) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() == 0) {
        // Display text is no MIF text: its bytes are mapped one by one whatever the MIF version.
        fMapEightBit(text, passThrough, false, out);
        return;
    }
    frameAppInfo().fConvertDisplayToCharset(
        text, set.Charset(), passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), this,
        out);
}

void frameConvertPass::fMapSymbolicCharacters(bString& text, bool passThrough) {
    const vdtCharMapSet& set = fCurrentCharMapSet();
    if (set.UsesUnicode().aValue() != 0) {
        bString converted;
        frameAppInfo().fConvertMIFCharNameToCharset(
            text, aCurFontFamily(), set.Charset(),
            passThrough ? set.aUnicodePassThroughHash() : set.aUnicodeHash(), this, converted);
        text = converted;
        return;
    }
    const vdtCharMapSet_Entry& symbolic = set.Symbolic();
    bString mapped;
    if (passThrough && symbolic.PassThrough().fLookup(text)) {
        fMappedValue(bString(symbolic.PassThrough().fValue()), false, mapped);
    } else if (symbolic.Hash().fLookup(text)) {
        fMappedValue(bString(symbolic.Hash().fValue()), true, mapped);
    }
    // A name the set does not map is dropped.
    text = mapped;
}

void frameConvertPass::fExpandCharSetMacros(const bString& macroText, bString& out) {
    out = bString();
    if (macroText.isNull()) {
        return;
    }
    // A mapping text that asks for the mapping again would come back here without end, and the
    // processor's parse of the enclosing text is still running: the text stands as written.
    if (mCharSetProcessorBusy) {
        out = macroText;
        return;
    }
    mCharSetProcessorBusy = true;
    mCharSetOutput->fPush(out);
    *mCharSetResult = bString();
    mCharSetProcessor->fProcessMacros(macroText, *mCharSetOutput, *mCharSetResult);
    mCharSetOutput->fPop();
    mCharSetProcessorBusy = false;
}

void frameConvertPass::fSetCurrentCharCode(int code) {
    mCurrentCharCode = bInt(code);
}

bool frameConvertPass::fDetermineBestCharMapSet(const bString& charset, const vdtCharMapSet*& set) {
    const vdtSelection_CharMapSets& sets = mProject.CharMapSets();
    const vdtCharMapSet* first = nullptr;
    int candidates = 0;
    for (int row = 0; row < sets.aRows(); ++row) {
        const vdtCharMapSet& candidate = sets.Data().fAt(row);
        if (candidate.UsesUnicode().aValue() != 0 &&
            candidate.Charset().fIsEqualIgnoreCase(charset)) {
            if (first == nullptr) {
                first = &candidate;
            }
            ++candidates;
        }
    }
    if (candidates > 1) {
        const vdtCharMapSet& current = fCurrentCharMapSet();
        const bool fits =
            current.UsesUnicode().aValue() != 0 && current.Charset().fIsEqualIgnoreCase(charset);
        set = fits ? &current : first;
        return true;
    }
    if (candidates == 1) {
        set = first;
        return true;
    }
    set = sets.aRows() > 0 ? &sets.Data().fAt(0) : nullptr;
    return set != nullptr;
}
