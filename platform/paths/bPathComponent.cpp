#include "paths/bPathComponent.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RWHexDigit.h"
#include "bClassIds.h"
#include "bPathPatterns.h"

RW_DEFINE_PERSISTENT(bPathComponent, bClassId::bPathComponent)

namespace {

// Walking by the characters of the process locale: a character of two bytes is copied as it
// stands; anything else (a single byte, or a byte that begins no valid character) goes through
// the caller's single-byte rule, so that no byte above 0x7F escapes the rule in the C locale.
std::size_t sfCharLength(const char* at, std::size_t remaining) {
    return std::mblen(at, std::min<std::size_t>(2, remaining)) == 2 ? 2 : 1;
}

template <class Rule>
void sfExpandByCharacters(bString& text, Rule rule) {
    std::string out;
    const char* bytes = text.data();
    const std::size_t length = text.length();
    std::mblen(nullptr, 0);
    for (std::size_t i = 0; i < length;) {
        const std::size_t n = sfCharLength(bytes + i, length - i);
        if (n == 2) {
            out.append(bytes + i, 2);
        } else {
            rule(static_cast<unsigned char>(bytes[i]), out);
        }
        i += n;
    }
    text = bString(out);
}

// Replaces every match left to right, without rescanning the replacement. `decode` gets the
// match and appends its replacement.
template <class Decode>
void sfReplaceMatches(bString& text, const bRegExp& pattern, Decode decode) {
    std::string out;
    const std::string_view bytes(text.data(), text.length());
    std::size_t position = 0;
    while (position < bytes.size()) {
        std::size_t length = 0;
        const std::size_t at = pattern.index(text, &length, position);
        if (at == RW_NPOS || length == 0) {
            break;
        }
        out.append(bytes.substr(position, at - position));
        decode(bytes.substr(at, length), out);
        position = at + length;
    }
    out.append(bytes.substr(std::min(position, bytes.size())));
    text = bString(out);
}

// What a name decoded into a plain notation must not hold, because that notation, or the file
// value reading it, would take the byte for a level of the path: `coded` lists the bytes whose
// codes stay codes, `raw` the bytes that are written as codes where they stand in the name. A
// colon for Mac is removed by the Mac rule instead; "/" stays coded in every plain notation, so
// that a Mac text that travels on into UNIX cannot gain a level either.
struct Separators {
    std::string_view coded;
    std::string_view raw;
};

Separators sfSeparators(bPathType::TypeEnum plain) {
    switch (plain) {
        case bPathType::eDOS:
            return {"/\\", "/\\"};
        case bPathType::eMac:
            return {"/:", ""};
        default:
            return {"/", "/"};
    }
}

// A byte as a URL code ("%" and two hex digits); the code holds no separator of any notation.
void sfAppendPercent(char high, char low, std::string& out) {
    out.push_back('%');
    out.push_back(high);
    out.push_back(low);
}

// Replaces each two-digit hex code that `pattern` matches (digits at `digitsAt`) by its byte; a
// zero byte is dropped. A code that stands for one of `kept` stays a code, as a URL code with
// the digits as written, so that encoded text can never add a level to the path.
void sfRemoveHexCodes(bString& text, const bRegExp& pattern, std::size_t digitsAt,
                      std::string_view kept) {
    sfReplaceMatches(text, pattern, [digitsAt, kept](std::string_view m, std::string& out) {
        const int value = rwHexDigitValue(static_cast<unsigned char>(m[digitsAt])) * 16 +
                          rwHexDigitValue(static_cast<unsigned char>(m[digitsAt + 1]));
        if (value != 0 && kept.find(static_cast<char>(value)) != std::string_view::npos) {
            sfAppendPercent(m[digitsAt], m[digitsAt + 1], out);
        } else if (value != 0) {
            out.push_back(static_cast<char>(value));
        }
    });
}

// MIF's "\xhh " code.
void sfRemoveHex(bString& text, std::string_view kept) {
    sfRemoveHexCodes(text, aMIFEscapedHexCodeTemplate(), 2, kept);
}

// A URL's "%hh".
void sfRemovePercent(bString& text, std::string_view kept) {
    sfRemoveHexCodes(text, aURLPercentNumberTemplate(), 1, kept);
}

// Writes each byte of `bytes` that stands in the name as its URL code, walking by the
// characters of the process locale, so that the second byte of a two-byte character is never
// taken for a backslash.
void sfEncodeBytes(bString& text, std::string_view bytes) {
    if (bytes.empty() || text.view().find_first_of(bytes) == std::string_view::npos) {
        return;
    }
    sfExpandByCharacters(text, [bytes](unsigned char byte, std::string& out) {
        if (bytes.find(static_cast<char>(byte)) != std::string_view::npos) {
            bString hex;
            bPathComponent::fTranslateToHex(byte, hex);
            sfAppendPercent(hex[0], hex[1], out);
        } else {
            out.push_back(static_cast<char>(byte));
        }
    });
}

// Appends MIF's code for a byte: "\x", two hex digits and a space.
void sfAppendMIFHex(unsigned char byte, std::string& out) {
    bString hex;
    bPathComponent::fTranslateToHex(byte, hex);
    out.append("\\x");
    out.append(hex.data(), hex.length());
    out.push_back(' ');
}

void sfRemoveEscapedEscChar(bString& text) {
    sfReplaceMatches(text, aMIFEscapedEscCharTemplate(),
                     [](std::string_view m, std::string& out) { out.push_back(m[3]); });
}

// MIF to MIF string: each backslash-and-byte pair gets two more backslashes.
void sfDoubleMIFEscapes(bString& text) {
    sfReplaceMatches(text, aMIFEscCharTemplate(), [](std::string_view m, std::string& out) {
        out.append("\\\\");
        out.append(m);
    });
}

// MIF string to MIF: each three-backslashes-and-byte group keeps one backslash.
void sfSingleMIFEscapes(bString& text) {
    sfReplaceMatches(text, aMIFEscapedEscCharTemplate(),
                     [](std::string_view m, std::string& out) { out.append(m.substr(2)); });
}

bool sfHasName(bComponentType::TypeEnum kind) {
    return kind != bComponentType::eRoot && kind != bComponentType::eDriveRoot &&
           kind != bComponentType::eUp && kind != bComponentType::eCurrent;
}

}  // namespace

bPathComponent::bPathComponent(int notation, bComponentType::TypeEnum kind, const bString& text)
    : kind(kind), name(sfHasName(kind) ? text : bString()) {
    bool plainNames = false;
    bPathType::sfTransPathType(notation, this->notation, plainNames);
    if (!plainNames || name.length() == 0) {
        return;
    }
    switch (bPathType::sfGroup(this->notation)) {
        case bPathType::ePlainGroup:
            if (this->notation == bPathType::eMac) {
                fpRemoveIllegalMacChars(name);
            }
            break;
        case bPathType::eMIFGroup:
            fpExpandMIFEscChar(name);
            break;
        case bPathType::eMIFStringGroup:
            fpExpandMIFEscapedEscChar(name);
            fpExpandMIFEscapedHex(name);
            break;
        default:
            fpExpandURLPercentChars(name);
            break;
    }
}

void bPathComponent::fComponent(int target, bString& out) const {
    bPathType::TypeEnum to = bPathType::eUNIX;
    bool ignored = false;
    bPathType::sfTransPathType(target, to, ignored);
    out = name;
    const int from = bPathType::sfGroup(notation);
    const int into = bPathType::sfGroup(to);
    const bool intoPlain = into == bPathType::ePlainGroup;
    const bool intoURL = into == bPathType::eURLGroup || into == bPathType::eFileURLGroup;
    const Separators separators = sfSeparators(to);
    switch (from) {
        case bPathType::ePlainGroup:
        case bPathType::eMIFGroup:
            if (into == bPathType::eMIFStringGroup) {
                if (from == bPathType::eMIFGroup) {
                    sfDoubleMIFEscapes(out);
                } else {
                    fpExpandMIFEscapedEscChar(out);
                }
                fpExpandMIFEscapedHex(out);
            } else if (intoURL) {
                fpExpandURLPercentChars(out);
            }
            break;
        case bPathType::eMIFStringGroup:
            if (intoPlain) {
                sfRemoveHex(out, separators.coded);
                sfRemoveEscapedEscChar(out);
            } else if (into == bPathType::eMIFGroup) {
                fpRemoveMIFEscapedHex(out);
                sfSingleMIFEscapes(out);
            } else if (intoURL) {
                fpRemoveMIFEscapedHex(out);
                fpRemoveMIFEscapedEscChar(out);
                fpExpandURLPercentChars(out);
            }
            break;
        case bPathType::eURLGroup:
        case bPathType::eFileURLGroup:
            if (intoPlain) {
                sfRemovePercent(out, separators.coded);
            } else if (into == bPathType::eMIFGroup) {
                fpRemoveURLPercentChars(out);
            } else if (into == bPathType::eMIFStringGroup) {
                fpRemoveURLPercentChars(out);
                fpExpandMIFEscapedEscChar(out);
                fpExpandMIFEscapedHex(out);
            }
            break;
        default:
            break;
    }
    // A name from a notation with codes of its own may hold a plain notation's separator as a
    // byte (MIF has no code for it, a URL need not use one); there it would add a level.
    if (intoPlain && from != bPathType::ePlainGroup) {
        sfEncodeBytes(out, separators.raw);
    }
    if (to == bPathType::eMac) {
        fpRemoveIllegalMacChars(out);
    }
}

int bPathComponent::compareTo(const RWCollectable* other) const {
    const auto* that = dynamic_cast<const bPathComponent*>(other);
    if (that == nullptr) {
        return -1;
    }
    if (kind != that->kind) {
        return kind > that->kind ? 1 : -1;
    }
    bString mine;
    fComponent(that->notation, mine);
    const bool ignoreCase =
        bPathType::sfIgnoresCase(notation) || bPathType::sfIgnoresCase(that->notation);
    const int result =
        ignoreCase ? mine.fCompareToIgnoreCase(that->name) : mine.fCompareTo(that->name);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool bPathComponent::isEqual(const RWCollectable* other) const {
    return compareTo(other) == 0;
}

void bPathComponent::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
}

void bPathComponent::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
}

void bPathComponent::fpRemoveIllegalMacChars(bString& text) {
    sfReplaceMatches(text, aMacIllegalTemplate(), [](std::string_view, std::string&) {});
}

void bPathComponent::fpExpandMIFEscChar(bString& text) {
    sfExpandByCharacters(text, [](unsigned char byte, std::string& out) {
        switch (byte) {
            case '\t':
                out.append("\\t");
                break;
            case '>':
                out.append("\\>");
                break;
            case '\'':
                out.append("\\q");
                break;
            case '`':
                out.append("\\Q");
                break;
            case '\\':
                out.append("\\\\");
                break;
            default:
                if (byte > 0x7F) {
                    sfAppendMIFHex(byte, out);
                } else {
                    out.push_back(static_cast<char>(byte));
                }
        }
    });
}

void bPathComponent::fpExpandMIFEscapedEscChar(bString& text) {
    sfReplaceMatches(text, aMIFToEscapeTemplate(), [](std::string_view m, std::string& out) {
        out.append("\\\\\\");
        out.append(m);
    });
}

void bPathComponent::fpExpandMIFEscapedHex(bString& text) {
    std::string out;
    for (std::size_t i = 0; i < text.length(); ++i) {
        const auto byte = static_cast<unsigned char>(text.data()[i]);
        if (byte > 0x7F || byte == '<' || byte == '\'') {
            sfAppendMIFHex(byte, out);
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    text = bString(out);
}

void bPathComponent::fpExpandURLPercentChars(bString& text) {
    static const std::string_view escaped = " \"#%&'/<>?[\\]^`{|}~";
    sfExpandByCharacters(text, [](unsigned char byte, std::string& out) {
        if (byte != 0 && escaped.find(static_cast<char>(byte)) != std::string_view::npos) {
            bString hex;
            fTranslateToHex(byte, hex);
            out.push_back('%');
            out.append(hex.data(), hex.length());
        } else {
            out.push_back(static_cast<char>(byte));
        }
    });
}

void bPathComponent::fpRemoveMIFEscChar(bString& text) {
    sfReplaceMatches(text, aMIFEscCharTemplate(),
                     [](std::string_view m, std::string& out) { out.push_back(m[1]); });
}

void bPathComponent::fpRemoveMIFEscapedHex(bString& text) {
    sfRemoveHex(text, {});
}

void bPathComponent::fpRemoveMIFEscapedEscChar(bString& text) {
    sfRemoveEscapedEscChar(text);
}

void bPathComponent::fpRemoveURLPercentChars(bString& text) {
    sfRemovePercent(text, {});
}

void bPathComponent::fTranslateToHex(unsigned char byte, bString& out) {
    static const char digits[] = "0123456789abcdef";
    const char pair[2] = {digits[byte >> 4], digits[byte & 0x0F]};
    out = bString(pair, 2);
}

bool operator==(const bPathComponent& a, const bPathComponent& b) {
    return a.isEqual(&b);
}

bool operator!=(const bPathComponent& a, const bPathComponent& b) {
    return !a.isEqual(&b);
}
