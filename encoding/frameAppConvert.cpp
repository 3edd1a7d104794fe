// The conversions of the engine's application object. Work areas grow with their input, so a
// text of any length converts whole, and each level of nested conversions has its own, so a
// mapping text may itself be converted while a text is mapped. The areas of the text
// conversions are kept from call to call (frameConvertWork).
#include <bitset>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string_view>

#include "RWHexDigit.h"
#include "frameApp.h"
#include "frameMifEscapes.h"
#include "frameXMLChars.h"

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Units = std::unique_ptr<unsigned short, FreeDeleter>;
using Bytes = std::unique_ptr<unsigned char, FreeDeleter>;

const unsigned char* bytesOf(const bString& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Null for empty input and whenever nothing decodes: the routines drop what they cannot decode
// and may hand back an empty text.
Units nonEmpty(unsigned short* units) {
    Units owned(units);
    if (owned && owned.get()[0] == 0) {
        owned.reset();
    }
    return owned;
}

Units decode(FTextEncodingT encoding, const bString& text) {
    return nonEmpty(FMUCvStrToUni(encoding, bytesOf(text), nullptr, nullptr));
}

bool encodeInto(FTextEncodingT encoding, const unsigned short* units, bString& out) {
    Bytes bytes(FMUCvUniToStr(encoding, units, nullptr, nullptr));
    if (!bytes) {
        out = bString();
        return false;
    }
    out = bString(reinterpret_cast<const char*>(bytes.get()));
    return true;
}

// Matches three family names exactly and any name starting with "Euro" and a space, so "Euro Sans"
// counts and "Europa" does not. An empty name never matches, which is how the display conversions
// leave the euro rule out.
bool isEuroFont(const bString& fontName) {
    const std::string_view name = fontName.view();
    return name.size() > 4 && (name.substr(0, 5) == "Euro " || name == "EuroMono" ||
                               name == "EuroSans" || name == "EuroSerif");
}

// Which units a character map may map, by a unit's low byte, so that a text whose units the
// map leaves alone costs no look-up per unit. Reading a map costs a walk of all its buckets,
// which a small map repays on a short text; a larger one is looked up for every unit.
class MappedUnits {
  public:
    // A map that is too large sets all 256 bits and so rules nothing out. Otherwise the low byte
    // of each key is marked: a key 0x20AC marks 0xAC, so unit 0x00AC passes as well, and the real
    // look-up rejects it if it is no key. A needless pass costs time only; a mapped unit is never
    // skipped.
    explicit MappedUnits(const bHashbIntbString& charMap) {
        if (charMap.entries() > kRead) {
            lowBytes_.set();
            return;
        }
        bTypedHashIter<bHashbIntbString> walk(const_cast<bHashbIntbString&>(charMap));
        while (const auto* unit = static_cast<const bInt*>(walk())) {
            lowBytes_.set(static_cast<unsigned>(unit->aValue()) & 0xFF);
        }
    }
    bool fMayMap(unsigned short unit) const { return lowBytes_.test(unit & 0xFF); }

  private:
    static constexpr std::size_t kRead = 32;
    std::bitset<256> lowBytes_;
};

const bHashbIntbString& noCharMap() {
    static const bHashbIntbString empty;
    return empty;
}

}  // namespace

bool frameApp::fConvertMIFToDisplay(const bString& text, const bString& mifEncoding,
                                    const bString& fontEncoding, bString& out) {
    FTextEncodingT encoding = FMUEncFrameRoman;
    // The encoding is settled on the text with its escapes still in place, because removing them
    // needs the encoding to step over two-byte characters. A character written as an escape
    // therefore does not count as 8-bit in that test.
    fDetermineMIFEncoding(text, mifEncoding, fontEncoding, encoding);
    bString plain;
    fRemoveMIFEscapeEncoding(encoding, text, plain);
    return fConvertEncoding(plain, bString(), false, encoding, displayEncoding_, noCharMap(), false,
                            nullptr, out);
}

bool frameApp::fConvertMIFToCharset(const bString& text, const bString& fontName, bool combine,
                                    const bString& mifEncoding, const bString& fontEncoding,
                                    const bString& charset, const bHashbIntbString& charMap,
                                    bool mapFlag, frameCharMapPass* pass, bString& out) {
    FTextEncodingT from = FMUEncFrameRoman;
    fDetermineMIFEncoding(text, mifEncoding, fontEncoding, from);
    FTextEncodingT to = FMUEncISOLatin1;
    // An unknown charset name leaves the ISO-8859-1 set above, so the result needs no test.
    fDetermineCharsetEncoding(charset, to);
    bString plain;
    fRemoveMIFEscapeEncoding(from, text, plain);
    return fConvertEncoding(plain, fontName, combine, from, to, charMap, mapFlag, pass, out);
}

void frameApp::fRemoveMIF8EscapeEncoding(const bString& text, bString& out) const {
    out = bString(frameRemoveMIF8Escapes(text.view()));
}

bool frameApp::fConvertMIF8ToDisplay(const bString& text, bString& out) {
    // plain lives in this scope's work area. fConvertText opens a scope of its own and so decodes
    // into another level, which keeps these bytes intact while it reads them.
    frameConvertWorkLevels::Scope scope(work_);
    std::string& plain = scope.aWork().aPlain();
    frameRemoveMIF8Escapes(text.view(), plain);
    return fConvertText(plain.c_str(), bString(), false, FMUEncUTF8, displayEncoding_, noCharMap(),
                        nullptr, out);
}

bool frameApp::fConvertMIF8ToCharset(const bString& text, const bString& fontName,
                                     const bString& charset, const bHashbIntbString& charMap, bool,
                                     frameCharMapPass* pass, bString& out) {
    FTextEncodingT to = FMUEncISOLatin1;
    fDetermineCharsetEncoding(charset, to);
    frameConvertWorkLevels::Scope scope(work_);
    std::string& plain = scope.aWork().aPlain();
    frameRemoveMIF8Escapes(text.view(), plain);
    return fConvertText(plain.c_str(), fontName, false, FMUEncUTF8, to, charMap, pass, out);
}

bool frameApp::fConvertMIFCharNameToCharset(const bString& name, const bString& fontName,
                                            const bString& charset, const bHashbIntbString& charMap,
                                            frameCharMapPass* pass, bString& out) {
    if (!specialChars_.fLookup(name)) {
        out = bString();
        return false;
    }
    const bString escape = specialChars_.aValue();
    // With no MIFEncoding value the font's encoding name decides, so the escape is read as
    // FrameRoman even where the language's default is, say, Shift-JIS.
    return fConvertMIFToCharset(escape, fontName, false, bString(), bString("FrameRoman"), charset,
                                charMap, true, pass, out);
}

bool frameApp::fConvertDisplayToFDKInput(const bString& text, bString& out) {
    const FTextEncodingT target = fDefaultMIFEncoding();
    // For simplified Chinese both are CNS-EUC, so the text is copied as it is; for Japanese it
    // goes from EUC-JP to Shift-JIS.
    if (target == displayEncoding_) {
        out = text;
        return true;
    }
    return fConvertEncoding(text, bString(), false, displayEncoding_, target, noCharMap(), false,
                            nullptr, out);
}

bool frameApp::fConvertDisplayToCharset(const bString& text, const bString& charset,
                                        const bHashbIntbString& charMap, frameCharMapPass* pass,
                                        bString& out) {
    FTextEncodingT to = FMUEncISOLatin1;
    fDetermineCharsetEncoding(charset, to);
    return fConvertEncoding(text, bString(), false, displayEncoding_, to, charMap, true, pass, out);
}

bool frameApp::fConvertCharsetToCharset(const bString& text, const bString& fromCharset,
                                        const bString& toCharset, const bHashbIntbString& charMap,
                                        frameCharMapPass* pass, bString& out) {
    FTextEncodingT from = FMUEncISOLatin1;
    fDetermineCharsetEncoding(fromCharset, from);
    FTextEncodingT to = FMUEncISOLatin1;
    fDetermineCharsetEncoding(toCharset, to);
    if (from == to) {
        out = text;
        return true;
    }
    return fConvertEncoding(text, bString(), false, from, to, charMap, true, pass, out);
}

bool frameApp::fConvertCharsetToDisplay(const bString& text, const bString& charset, bString& out) {
    FTextEncodingT from = FMUEncISOLatin1;
    fDetermineCharsetEncoding(charset, from);
    if (from == displayEncoding_) {
        out = text;
        return true;
    }
    return fConvertEncoding(text, bString(), false, from, displayEncoding_, noCharMap(), false,
                            nullptr, out);
}

bool frameApp::fConvertToEscapedUnicode(const bString& text, const bString& charset, bString& out) {
    FTextEncodingT from = displayEncoding_;
    // An unknown name leaves from at the display encoding, so the ISO-8859-1 fallback has to be
    // set explicitly here.
    if (charset.length() != 0 && !fDetermineCharsetEncoding(charset, from)) {
        from = FMUEncISOLatin1;
    }
    const Units units = decode(from, text);
    if (!units) {
        out = bString();
        return false;
    }
    // The stream is a member used again by each call, so its format flags are reset before
    // anything is written.
    format_.flags(std::ios::fmtflags());
    for (const unsigned short* unit = units.get(); *unit != 0; ++unit) {
        if (*unit == '"' || *unit == '\\') {
            format_ << '\\' << static_cast<char>(*unit);
        } else if (*unit >= 0x20 && *unit <= 0x7F) {
            format_ << static_cast<char>(*unit);
        } else {
            format_ << "\\u" << std::hex << std::setw(4) << std::setfill('0') << *unit << std::dec;
        }
    }
    // Draining the stream hands over what it collected and leaves it empty for the next call.
    std::ostringstream collected;
    collected << format_;
    out = bString(collected.str());
    return true;
}

// Works on units, not bytes, and encodes the kept ones back into the encoding they came from. With
// "1. My Title" the digit, the dot and the first space go because no name has begun; the second
// space goes because no name may hold one, which leaves "MyTitle".
bool frameApp::fGenerateValidXMLName(const bString& text, const bString& charset, bString& out) {
    FTextEncodingT encoding = FMUEncISOLatin1;
    fDetermineCharsetEncoding(charset, encoding);
    const Units units = decode(encoding, text);
    if (!units) {
        out = bString();
        return false;
    }
    std::vector<unsigned short> kept;
    for (const unsigned short* p = units.get(); *p != 0; ++p) {
        const unsigned short unit = *p;
        const bool starts =
            unit == '_' || unit == ':' || frameIsXMLBaseChar(unit) || frameIsXMLIdeographic(unit);
        if (kept.empty()) {
            if (starts) {
                kept.push_back(unit);
            }
        } else if (starts || unit == '.' || unit == '-' || frameIsXMLDigit(unit) ||
                   frameIsXMLCombiningChar(unit) || frameIsXMLExtender(unit)) {
            kept.push_back(unit);
        }
    }
    if (kept.empty()) {
        out = bString();
        return false;
    }
    kept.push_back(0);
    // An empty encoded text counts as failure too, since a name needs at least one character.
    if (!encodeInto(encoding, kept.data(), out) || out.length() == 0) {
        out = bString();
        return false;
    }
    return true;
}

bool frameApp::fConvertEncoding(const bString& text, const bString& fontName, bool combine,
                                FTextEncodingT from, FTextEncodingT to,
                                const bHashbIntbString& charMap, bool, frameCharMapPass* pass,
                                bString& out) {
    return fConvertText(text.data(), fontName, combine, from, to, charMap, pass, out);
}

bool frameApp::fConvertText(const char* text, const bString& fontName, bool combine,
                            FTextEncodingT from, FTextEncodingT to, const bHashbIntbString& charMap,
                            frameCharMapPass* pass, bString& out) {
    // The decoded units belong to this scope's work area, so the scope has to stay open until
    // fConvertUnicode has returned. That call opens a level of its own and does not overwrite
    // them.
    frameConvertWorkLevels::Scope scope(work_);
    // Mixed decoding is used only when asked for and when from is of the double-byte combination
    // class; for any other encoding combine has no effect.
    unsigned short* units = scope.aWork().fDecode(
        from, combine && FMUCombinationClass(from) == FMUCombDoubleByte, text);
    if (units == nullptr) {
        out.resize(0);
        return false;
    }
    if (isEuroFont(fontName)) {
        for (unsigned short* unit = units; *unit != 0; ++unit) {
            // Spaces and control characters stay as they are; only units above 0x20 turn into the
            // euro sign.
            if (*unit > 0x20) {
                *unit = 0x20AC;
            }
        }
    }
    return fConvertUnicode(units, to, charMap, false, pass, out);
}

bool frameApp::fConvertUnicode(const unsigned short* units, FTextEncodingT to,
                               const bHashbIntbString& charMap, bool, frameCharMapPass* pass,
                               bString& out) {
    frameConvertWorkLevels::Scope scope(work_);
    std::vector<unsigned short>& work = scope.aWork().aMapped();
    // Expanding a mapping may convert other text through this object; the nested call then works
    // in its own level, so this vector is not cleared halfway.
    work.clear();
    const MappedUnits mapped(charMap);
    for (const unsigned short* unit = units; unit != nullptr && *unit != 0; ++unit) {
        if (pass != nullptr) {
            // Set before the look-up, so that the pass knows the unit being mapped while it
            // expands the macros of its mapping text.
            pass->fSetCurrentCharCode(*unit);
        }
        if (mapped.fMayMap(*unit) && charMap.fLookup(bInt(*unit))) {
            // Copied before the expansion, in which a nested conversion could use the same map and
            // move its current entry.
            const bString mapping = charMap.aValue();
            fExpandMacroTextToUnicode(mapping, pass, work);
        } else {
            work.push_back(*unit);
        }
    }
    if (pass != nullptr) {
        // Back to zero, so that no character seems to be current once the text is done.
        pass->fSetCurrentCharCode(0);
    }
    work.push_back(0);
    return scope.aWork().fEncode(to, work.data(), out);
}

// Macros are expanded first, then the text is decoded, then Unicode escapes are replaced, so a
// macro may itself produce an escape. Units are added behind those already in the vector, and a
// text that does not decode adds nothing, which removes the mapped character.
void frameApp::fExpandMacroTextToUnicode(const bString& text, frameCharMapPass* pass,
                                         std::vector<unsigned short>& units) {
    bString expanded;
    if (pass != nullptr) {
        pass->fExpandCharSetMacros(text, expanded);
    } else {
        expanded = text;
    }
    const Units decoded = decode(displayEncoding_, expanded);
    if (!decoded) {
        return;
    }
    // Under EUC-JP the byte 0x5C decodes to the yen sign, so that is what a user typed as the
    // escape character.
    const unsigned short escape = displayEncoding_ == FMUEncEUCJP ? 0x00A5 : '\\';
    const unsigned short* p = decoded.get();
    while (*p != 0) {
        if (*p != escape) {
            units.push_back(*p++);
            continue;
        }
        // A doubled escape character is taken as a pair, so the second one cannot start a Unicode
        // escape: two backslashes before "u0041" stay, and the letters after them are copied.
        if (p[1] == escape) {
            units.push_back(escape);
            units.push_back(escape);
            p += 2;
            continue;
        }
        if (p[1] == 'u' || p[1] == 'U') {
            int value = 0;
            int digits = 0;
            // The zero test comes before the digit test, so a short text ends the loop at its
            // terminator.
            while (digits < 4 && p[2 + digits] != 0 && rwHexDigitValue(p[2 + digits]) >= 0) {
                // The digits 2, 0, A, C give 0x2, 0x20, 0x20A and 0x20AC in turn.
                value = value * 16 + rwHexDigitValue(p[2 + digits]);
                ++digits;
            }
            if (digits == 4) {
                // A zero unit would end the text here and lose the rest of it.
                if (value != 0) {
                    units.push_back(static_cast<unsigned short>(value));
                }
                p += 6;
                continue;
            }
        }
        units.push_back(*p++);
    }
}

// Expands into a vector first and copies what fits. No terminating zero is written, and the return
// value does not tell a text cut short from one that just filled the units; a capacity of zero or
// less writes nothing.
int frameApp::fExpandMacroTextToUnicode(const bString& text, frameCharMapPass* pass, int capacity,
                                        unsigned short* units) {
    std::vector<unsigned short> expanded;
    fExpandMacroTextToUnicode(text, pass, expanded);
    int written = 0;
    for (const unsigned short unit : expanded) {
        if (written >= capacity) {
            break;
        }
        units[written++] = unit;
    }
    return written;
}
