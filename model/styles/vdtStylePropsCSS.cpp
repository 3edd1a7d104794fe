// The validating CSS setters of vdtStyleProps: the value rules of the CSS properties that the
// style dialogs edit, one table of keywords per property.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "styles/vdtStyleProps.h"
#include "tokens/vdtMessages.h"

namespace {

using Keywords = std::initializer_list<std::string_view>;

// Only the space and the tab count as blanks; a line break is an ordinary byte and makes a value
// fail the checks.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks go from everywhere, not just the ends, so "12 pt" is judged and stored as "12pt".
std::string withoutBlanks(std::string_view value) {
    std::string kept;
    for (const char c : value) {
        if (!isBlank(c)) {
            kept += c;
        }
    }
    return kept;
}

// The count of leading bytes of `text` from `at` that `accept` takes.
template <class Accept>
std::size_t runOf(std::string_view text, std::size_t at, Accept accept) {
    // A start equal to the size of the text is allowed and gives 0, which the callers use for a
    // trailing point and for a value of blanks only.
    std::size_t end = at;
    while (end < text.size() && accept(text[end])) {
        ++end;
    }
    return end - at;
}

// An optional sign, one or more digits that `digit` takes, optionally a point and one or more
// such digits: the length of that leading number, 0 when the text does not start with one.
template <class Digit>
std::size_t leadingNumber(std::string_view text, Digit digit) {
    // The sign is counted in the result: "-1.5em" gives 4. A sign without a digit after it gives
    // 0.
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t whole = runOf(text, at, digit);
    if (whole == 0) {
        return 0;
    }
    at += whole;
    if (at < text.size() && text[at] == '.') {
        // A point belongs to the number only when a digit follows. "5.px" gives 1, which leaves
        // ".px" as the unit and so fails in isLength.
        const std::size_t fraction = runOf(text, at + 1, digit);
        if (fraction > 0) {
            at += 1 + fraction;
        }
    }
    return at;
}

// Tries the unitless zero first and then a number with a unit. An empty text would pass as a zero
// of length 0, so the caller deals with the empty value itself.
bool isLength(std::string_view value) {
    // With '0' as the only digit, the number must cover the whole value: "0", "-0" and "0.00" pass
    // here, while "0px" goes on to the unit test.
    if (leadingNumber(value, [](char c) { return c == '0'; }) == value.size()) {
        return true;
    }
    static constexpr std::array<std::string_view, 9> units = {"%",  "em", "ex", "px", "in",
                                                              "cm", "mm", "pt", "pc"};
    const std::size_t number = leadingNumber(value, isDigit);
    if (number == 0) {
        return false;
    }
    // The rest must equal a unit exactly and in lower case. "1.5em" leaves "em" and passes; "12"
    // leaves nothing and "12PT" leaves "PT", and both fail.
    const std::string_view unit = value.substr(number);
    for (const std::string_view known : units) {
        if (unit == known) {
            return true;
        }
    }
    return false;
}

// The first blank-separated word of the value.
std::string_view firstWord(std::string_view value) {
    // For "  bold italic" the start is 2 and the length 4, giving "bold". A value of blanks only
    // gives an empty word. The result points into the caller's text and must not outlive it.
    const std::size_t start = runOf(value, 0, isBlank);
    const std::size_t length = runOf(value, start, [](char c) { return !isBlank(c); });
    return value.substr(start, length);
}

// Compares whole words and case, so "Bold" is not "bold".
bool isKeyword(std::string_view word, Keywords keywords) {
    for (const std::string_view keyword : keywords) {
        if (word == keyword) {
            return true;
        }
    }
    return false;
}

// Returns false so that a setter can set the message and fail in one statement.
bool refuse(unsigned id, bString& message) {
    message = vdtMsg::sfGen(id);
    return false;
}

}  // namespace

bool vdtStyleProps::fSetCSSLengthOrPercentage(const bString& name, const bString& value,
                                              bString& message) {
    const std::string kept = withoutBlanks(value.view());
    // The empty value passes on purpose: fSetProp then removes the property.
    if (!kept.empty() && !isLength(kept)) {
        return refuse(vdtMsg::eBadLength, message);
    }
    fSetProp(name, bString(kept));
    return true;
}

// Tries the value as a length and, if that is refused, as a plain factor. The refused length has
// already written its message, which serves as the message of a complete failure, so `message`
// means something only when the result is false.
bool vdtStyleProps::fSetCSSLineHeight(const bString& name, const bString& value, bString& message) {
    if (fSetCSSLengthOrPercentage(name, value, message)) {
        return true;
    }
    const std::string kept = withoutBlanks(value.view());
    // All bytes must be digits: "2" is accepted, while "1.5" and "-2" are refused. The text cannot
    // be empty here, since the length setter has already accepted an empty one.
    if (runOf(kept, 0, isDigit) != kept.size()) {
        return false;
    }
    fSetProp(name, bString(kept));
    return true;
}

namespace {

// The keyword rule shared by the keyword setters: the first word, empty removing the property.
bool setKeyword(vdtStyleProps& props, const bString& name, const bString& value, Keywords keywords,
                unsigned id, bString& message) {
    // Only this word is checked and stored: "bold italic" stores "bold", and what follows it is
    // not looked at.
    const std::string_view word = firstWord(value.view());
    if (!word.empty() && !isKeyword(word, keywords)) {
        return refuse(id, message);
    }
    // An empty word gets here unchecked and makes fSetProp remove the property.
    props.fSetProp(name, bString(word));
    return true;
}

}  // namespace

// The length is tried on the whole value without its blanks, the keyword on the first word alone:
// "12 pt" is stored as "12pt", and "small caps" as "small". When both fail, the keyword message
// replaces the one for the length.
bool vdtStyleProps::fSetCSSFontSize(const bString& name, const bString& value, bString& message) {
    if (fSetCSSLengthOrPercentage(name, value, message)) {
        return true;
    }
    return setKeyword(*this, name, value,
                      {"larger", "smaller", "xx-small", "x-small", "small", "medium", "large",
                       "x-large", "xx-large"},
                      vdtMsg::eBadKeyword, message);
}

bool vdtStyleProps::fSetCSSTextAlign(const bString& name, const bString& value, bString& message) {
    return setKeyword(*this, name, value, {"left", "right", "center", "justify"},
                      vdtMsg::eBadKeyword, message);
}

bool vdtStyleProps::fSetCSSFontWeight(const bString& name, const bString& value, bString& message) {
    return setKeyword(*this, name, value,
                      {"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500",
                       "600", "700", "800", "900"},
                      vdtMsg::eBadKeyword, message);
}

bool vdtStyleProps::fSetCSSFontStyle(const bString& name, const bString& value, bString& message) {
    return setKeyword(*this, name, value, {"normal", "italic", "oblique"}, vdtMsg::eBadKeyword,
                      message);
}

bool vdtStyleProps::fSetCSSFontVariant(const bString& name, const bString& value,
                                       bString& message) {
    return setKeyword(*this, name, value, {"normal", "small-caps"}, vdtMsg::eBadKeyword, message);
}

// Accepts a hex colour or an empty value directly and leaves the rest to the keyword rule, so a
// malformed hex value is refused with the colour message.
bool vdtStyleProps::fSetCSSColor(const bString& name, const bString& value, bString& message) {
    const std::string_view word = firstWord(value.view());
    // The size of 7 and the run of 6 together require a hex digit in each place after the "#":
    // "#00FF7F" passes, "#00ff7f" and "#FFF" do not. The size test comes first, so word[0] is not
    // read from an empty word.
    const bool hex =
        word.size() == 7 && word[0] == '#' &&
        runOf(word, 1, [](char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }) == 6;
    if (hex || word.empty()) {
        fSetProp(name, bString(word));
        return true;
    }
    // The names are stored as they are written here, so "red" is refused where "Red" is accepted.
    return setKeyword(*this, name, value,
                      {"Aqua", "Black", "Blue", "Fuchsia", "Gray", "Green", "Lime", "Maroon",
                       "Navy", "Olive", "Purple", "Red", "Silver", "Teal", "White", "Yellow"},
                      vdtMsg::eBadColour, message);
}

bool vdtStyleProps::fSetCSSTextTransform(const bString& name, const bString& value,
                                         bString& message) {
    return setKeyword(*this, name, value, {"none", "capitalize", "uppercase", "lowercase"},
                      vdtMsg::eBadKeyword, message);
}

bool vdtStyleProps::fSetCSSTextDecoration(const bString& name, const bString& value,
                                          bString& message) {
    return setKeyword(*this, name, value,
                      {"none", "underline", "overline", "line-through", "blink"},
                      vdtMsg::eBadKeyword, message);
}

bool vdtStyleProps::fSetCSSVerticalAlign(const bString& name, const bString& value,
                                         bString& message) {
    return setKeyword(
        *this, name, value,
        {"baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom"},
        vdtMsg::eBadKeyword, message);
}
