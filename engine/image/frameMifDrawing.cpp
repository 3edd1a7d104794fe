#include "image/frameMifDrawing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>

#include "FMUEncoding.h"
#include "frameMifEscapes.h"
#include "image/frameEpsPage.h"
#include "image/framePostScriptNumber.h"
#include "image/frameRasterGraphic.h"
#include "read/frameMif.h"
#include "read/frameMifUnits.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// No length of a drawing lies further than this from its frame, in points (about 350 metres).
constexpr double kFarthest = 1e6;
// The least length drawn, in points: a frame, a shape, a dash, a font size or a corner's radius
// below it is left out. Lengths reach PostScript with four decimals, and one that came out as 0
// would make PostScript refuse the whole page (a dash or a font of no size, a scale to nothing).
constexpr double kSmallest = 0.01;
constexpr double kPi = 3.14159265358979323846;
// The most dashes a line is drawn with.
constexpr double kMostDashes = 10000;
// Pen and fill patterns: 15 draws nothing; 7 is white.
constexpr int kNoPattern = 15;

using Statement = frameMifStatement;
using Rgb = frameMifDrawings::Rgb;

// The share of the colour each pattern lays over white: the first seven are tints of it, 7 is
// white, and the hatched patterns (8 to 14) come out as half the colour.
constexpr std::array<double, 15> kPatternShares = {1.0, 0.9, 0.7, 0.5, 0.3, 0.1, 0.03, 0.0,
                                                   0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};

// The units a length may be written in, by name, sized as the reader sizes them.
struct Unit {
    std::string_view name;
    frameMifUnit unit;
};
constexpr std::array<Unit, 14> kUnits = {{{"\"", frameMifUnit::eInches},
                                          {"in", frameMifUnit::eInches},
                                          {"pt", frameMifUnit::ePoints},
                                          {"point", frameMifUnit::ePoints},
                                          {"mm", frameMifUnit::eMillimeters},
                                          {"millimeter", frameMifUnit::eMillimeters},
                                          {"cm", frameMifUnit::eCentimeters},
                                          {"centimeter", frameMifUnit::eCentimeters},
                                          {"pc", frameMifUnit::ePicas},
                                          {"pica", frameMifUnit::ePicas},
                                          {"dd", frameMifUnit::eDidots},
                                          {"didot", frameMifUnit::eDidots},
                                          {"cc", frameMifUnit::eCiceros},
                                          {"cicero", frameMifUnit::eCiceros}}};

// The size of a unit in points.
double pointsOf(const Unit& unit) {
    return frameMifInches(1.0, static_cast<int>(unit.unit)) * kPointsPerInch;
}

const Unit* unitNamed(std::string_view name) {
    for (const Unit& unit : kUnits) {
        if (unit.name == name) {
            return &unit;
        }
    }
    return nullptr;
}

// A number as MIF writes it ("," or "$" may stand for the point); false for anything else.
bool numberOf(std::string_view text, double& value) {
    std::string digits(text);
    std::replace(digits.begin(), digits.end(), ',', '.');
    std::replace(digits.begin(), digits.end(), '$', '.');
    const char* first = digits.data();
    if (!digits.empty() && digits[0] == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
}

// Reads the lengths of a statement's values, in points: a number with its unit at its end or as
// the next value, points when it has none. False when a value is not a length or lies beyond
// any page.
bool lengthsOf(const Statement& statement, std::vector<double>& lengths) {
    lengths.clear();
    const std::vector<Statement::Value>& values = statement.values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string_view text = values[i].text;
        double unit = 1.0;
        if (text.ends_with('"')) {
            text.remove_suffix(1);
            unit = kPointsPerInch;
        } else {
            const std::size_t digits = text.find_first_not_of("+-0123456789.,$");
            if (digits != std::string_view::npos && digits > 0) {
                const Unit* named = unitNamed(text.substr(digits));
                if (named == nullptr) {
                    return false;
                }
                unit = pointsOf(*named);
                text = text.substr(0, digits);
            } else if (i + 1 < values.size() && !values[i + 1].string) {
                if (const Unit* named = unitNamed(values[i + 1].text)) {
                    unit = pointsOf(*named);
                    ++i;
                }
            }
        }
        double value = 0;
        if (values[i].string || !numberOf(text, value) || std::fabs(value * unit) > kFarthest) {
            return false;
        }
        lengths.push_back(value * unit);
    }
    return true;
}

// The `count` lengths of the child of that name; false when it is missing or holds other
// values.
bool childLengths(const Statement& parent, std::string_view name, std::size_t count,
                  std::vector<double>& lengths) {
    const Statement* child = parent.fChild(name);
    return child != nullptr && lengthsOf(*child, lengths) && lengths.size() == count;
}

// The first value of the child of that name as a plain number; `fallback` without one.
double childNumber(const Statement& parent, std::string_view name, double fallback) {
    const Statement* child = parent.fChild(name);
    double value = 0;
    if (child == nullptr || child->values.empty() || !numberOf(child->values[0].text, value) ||
        std::fabs(value) > kFarthest) {
        return fallback;
    }
    return value;
}

std::string_view childWord(const Statement& parent, std::string_view name) {
    const Statement* child = parent.fChild(name);
    return child != nullptr && !child->values.empty() ? std::string_view(child->values[0].text)
                                                      : std::string_view();
}

// A string value's text in UTF-8.
std::string textOf(std::string_view body, bool utf8) {
    std::string text;
    if (utf8) {
        frameRemoveMIF8Escapes(body, text);
        return text;
    }
    frameMifEscapeRules rules;
    rules.literalFrameRoman = true;
    frameDecodeMifEscapes(
        body, rules,
        [](unsigned char frameRoman, std::string& out) {
            frameAppendFrameRomanChar(frameRoman, FMUEncUTF8, out);
        },
        text);
    return text;
}

// Replaces `text` with the text of the first value of the child of that name, when it has one.
void takeChildText(const Statement& parent, std::string_view name, bool utf8, std::string& text) {
    const Statement* child = parent.fChild(name);
    if (child != nullptr && !child->values.empty()) {
        text = textOf(child->values[0].text, utf8);
    }
}

std::string childText(const Statement& parent, std::string_view name, bool utf8) {
    const Statement* child = parent.fChild(name);
    return child != nullptr && !child->values.empty() && child->values[0].string
               ? textOf(child->values[0].text, utf8)
               : std::string();
}

// The drawings write numbers on every line; they call the writer by a short name.
std::string ps(double value) {
    return framePostScriptNumber(value);
}

// The characters the fonts' encoding holds beyond ISO Latin-1, at codes 128 on, which Latin-1
// leaves unused: what technical text uses most.
struct Extra {
    char32_t character;
    std::string_view glyph;
};
constexpr std::array<Extra, 16> kExtras = {{{U'\u2022', "bullet"},
                                            {U'\u2013', "endash"},
                                            {U'\u2014', "emdash"},
                                            {U'\u201C', "quotedblleft"},
                                            {U'\u201D', "quotedblright"},
                                            {U'\u2018', "quoteleft"},
                                            {U'\u2019', "quoteright"},
                                            {U'\u2026', "ellipsis"},
                                            {U'\u2122', "trademark"},
                                            {U'\u20AC', "Euro"},
                                            {U'\u2020', "dagger"},
                                            {U'\u2021', "daggerdbl"},
                                            {U'\u201A', "quotesinglbase"},
                                            {U'\u201E', "quotedblbase"},
                                            {U'\u2030', "perthousand"},
                                            {U'\u2212', "minus"}}};
constexpr unsigned char kFirstExtra = 128;

// The byte of a character in the fonts' encoding: "?" for one the encoding lacks, a blank
// for a control character.
unsigned char encodedByte(char32_t character) {
    if (character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0)) {
        return ' ';
    }
    if (character < 0x100) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t i = 0; i < kExtras.size(); ++i) {
        if (kExtras[i].character == character) {
            return static_cast<unsigned char>(kFirstExtra + i);
        }
    }
    return '?';
}

// UTF-8 text in the fonts' encoding; a byte that begins no whole sequence counts as one
// character the encoding lacks.
std::string encoded(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        char32_t character = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
        bool whole = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        out += static_cast<char>(encodedByte(character));
        i += length;
    }
    return out;
}

// A PostScript string of bytes: parentheses and backslashes escaped, and every byte outside
// printable ASCII written in octal.
std::string psString(std::string_view bytes) {
    std::string out = "(";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out + ")";
}

// One facet of an inset copied into a document: its name and its bytes.
struct Facet {
    std::string_view name;
    std::string bytes;
};

// Appends a run of facet data: as written, or, between "\x" switches, as hexadecimal pairs
// (a digit left over gives the high half of a byte; anything not a digit counts as 0). MIF
// readers take the pairs from pieces of at most ten characters, which keeps them in step.
void appendFacetRun(std::string_view run, bool hex, std::string& bytes) {
    if (!hex) {
        bytes += run;
        return;
    }
    const auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : 0;
    };
    for (std::size_t i = 0; i < run.size(); i += 2) {
        const int high = digit(run[i]);
        const int low = i + 1 < run.size() ? digit(run[i + 1]) : 0;
        bytes += static_cast<char>((high << 4) | low);
    }
}

// The facets of an inset's lines as MIF writes them: each begins with a line "=NAME" (the name
// runs to the first blank) and its data lines begin "&" ("&%v" carries nothing); "\x" switches
// between hexadecimal pairs and bytes as written, "\\", "\r" and "\n" stand for a backslash,
// a return and a newline, "&" inside a line for itself, and any other backslash with the byte
// after it for nothing. The inset ends at "=EndInset".
std::vector<Facet> facetsOf(std::string_view lines) {
    std::vector<Facet> facets;
    bool hex = false;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with("=")) {
            const std::string_view name = line.substr(1, line.find_first_of(" \t\v\f") - 1);
            if (name == "EndInset") {
                break;
            }
            facets.push_back({name, std::string()});
            hex = false;
            continue;
        }
        if (facets.empty()) {
            continue;
        }
        if (line.starts_with("&%v")) {
            line.remove_prefix(3);
        } else if (line.starts_with("&")) {
            line.remove_prefix(1);
        }
        std::string& bytes = facets.back().bytes;
        std::size_t run = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] != '\\' && line[i] != '&') {
                ++i;
                continue;
            }
            for (std::size_t piece = run; piece < i; piece += 10) {
                appendFacetRun(line.substr(piece, std::min<std::size_t>(10, i - piece)), hex,
                               bytes);
            }
            if (line[i] == '&') {
                bytes += '&';
                ++i;
            } else {
                const char next = i + 1 < line.size() ? line[i + 1] : '\0';
                if (next == '\\') {
                    bytes += '\\';
                } else if (next == 'r') {
                    bytes += '\r';
                } else if (next == 'n') {
                    bytes += '\n';
                } else if (next == 'x') {
                    hex = !hex;
                }
                i += next != '\0' ? 2 : 1;
            }
            run = i;
        }
        for (std::size_t piece = run; piece < line.size(); piece += 10) {
            appendFacetRun(line.substr(piece, std::min<std::size_t>(10, line.size() - piece)), hex,
                           bytes);
        }
    }
    return facets;
}

// The characters MIF names in a Char statement, as text.
struct NamedChar {
    std::string_view name;
    std::string_view text;
};
constexpr std::array<NamedChar, 17> kNamedChars = {{{"Tab", " "},
                                                    {"HardSpace", "\u00A0"},
                                                    {"ThinSpace", " "},
                                                    {"EnSpace", " "},
                                                    {"EmSpace", " "},
                                                    {"NumberSpace", " "},
                                                    {"HardHyphen", "-"},
                                                    {"SoftHyphen", ""},
                                                    {"DiscHyphen", ""},
                                                    {"NoHyphen", ""},
                                                    {"Cent", "\u00A2"},
                                                    {"Pound", "\u00A3"},
                                                    {"Yen", "\u00A5"},
                                                    {"EnDash", "\u2013"},
                                                    {"EmDash", "\u2014"},
                                                    {"Dagger", "\u2020"},
                                                    {"DoubleDagger", "\u2021"}}};

// The standard font that stands in for a family, weight and angle.
std::string standardFont(std::string_view family, std::string_view weight, std::string_view angle) {
    const auto has = [](std::string_view text, std::initializer_list<std::string_view> words) {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return std::any_of(words.begin(), words.end(), [&lower](std::string_view word) {
            return lower.find(word) != std::string::npos;
        });
    };
    const bool bold = has(weight, {"bold", "black", "heavy", "semibold", "demi"});
    const bool slanted = has(angle, {"italic", "oblique", "slant", "kursiv"});
    if (has(family, {"courier", "mono", "consol", "code", "typewriter"})) {
        return std::string("Courier") +
               (bold ? (slanted ? "-BoldOblique" : "-Bold") : (slanted ? "-Oblique" : ""));
    }
    if (has(family, {"times", "serif", "roman", "garamond", "palatino", "georgia", "minion", "book",
                     "century", "cambria"}) &&
        !has(family, {"sans"})) {
        return std::string("Times-") +
               (bold ? (slanted ? "BoldItalic" : "Bold") : (slanted ? "Italic" : "Roman"));
    }
    return std::string("Helvetica") +
           (bold ? (slanted ? "-BoldOblique" : "-Bold") : (slanted ? "-Oblique" : ""));
}

// The colours every document has, whatever its catalog says.
const std::unordered_map<std::string, Rgb>& reservedColors() {
    static const std::unordered_map<std::string, Rgb> colors = {
        {"Black", {0, 0, 0}}, {"White", {1, 1, 1}}, {"Red", {1, 0, 0}},     {"Green", {0, 1, 0}},
        {"Blue", {0, 0, 1}},  {"Cyan", {0, 1, 1}},  {"Magenta", {1, 0, 1}}, {"Yellow", {1, 1, 0}}};
    return colors;
}

// How an object is drawn: what MIF states once and later objects inherit.
struct Style {
    int pen = 0;
    int fill = kNoPattern;
    double penWidth = 1.0;
    std::string color = "Black";
    double tint = 100.0;
    std::vector<double> dashes;
    std::string headCap = "Butt";
    std::string tailCap = "Butt";
    double tipAngle = 15.0;
    double arrowLength = 12.0;
    std::string headType = "Filled";
    // The angle the object is turned by, anticlockwise, in degrees.
    double angle = 0.0;
};

// A text line's font as it stands.
struct Font {
    std::string family = "Helvetica";
    std::string weight = "Regular";
    std::string angle = "Regular";
    double size = 12.0;
    std::string color = "Black";
};

// Takes up what a font statement states (a Font, a PgfFont) into `font`.
void applyFont(const Statement& statement, bool utf8, Font& font) {
    takeChildText(statement, "FFamily", utf8, font.family);
    takeChildText(statement, "FWeight", utf8, font.weight);
    takeChildText(statement, "FAngle", utf8, font.angle);
    takeChildText(statement, "FColor", utf8, font.color);
    std::vector<double> size;
    if (childLengths(statement, "FSize", 1, size) && size[0] >= kSmallest) {
        font.size = size[0];
    }
}

// Where a text column's line stands on its height (its font size, then its leading): its
// baseline lies this share of the font size below its top.
constexpr double kAscent = 0.8;
// The text rectangle of lines that lie in none.
constexpr int kNoRect = -1;
// What a tab moves on by, as a share of the font size, when no tab stop lies beyond it.
constexpr double kTabAdvance = 0.25;

using Columns = frameMifDrawings::Columns;
using ColumnLine = frameMifDrawings::ColumnLine;

// A paragraph's format: what the paragraph states itself (its Pgf), else its catalog format.
struct ParagraphFormat {
    const Statement* own = nullptr;
    const Statement* catalog = nullptr;

    const Statement* fChild(std::string_view name) const {
        const Statement* found = own != nullptr ? own->fChild(name) : nullptr;
        return found != nullptr || catalog == nullptr ? found : catalog->fChild(name);
    }

    // A length of the format in points; `fallback` when it states none.
    double fLength(std::string_view name, double fallback) const {
        const Statement* child = fChild(name);
        std::vector<double> lengths;
        return child != nullptr && lengthsOf(*child, lengths) && lengths.size() == 1 ? lengths[0]
                                                                                     : fallback;
    }

    std::string_view fWord(std::string_view name) const {
        const Statement* child = fChild(name);
        return child != nullptr && !child->values.empty() ? std::string_view(child->values[0].text)
                                                          : std::string_view();
    }

    // The statements of the name the format holds: the paragraph's own when it states any.
    std::vector<const Statement*> fAll(std::string_view name) const {
        std::vector<const Statement*> found;
        for (const Statement* pgf : {own, catalog}) {
            for (const Statement& child : pgf != nullptr ? pgf->children : kNoChildren) {
                if (child.name == name) {
                    found.push_back(&child);
                }
            }
            if (!found.empty()) {
                break;
            }
        }
        return found;
    }

    static inline const std::vector<Statement> kNoChildren;
};

class Painter {
  public:
    Painter(const std::unordered_map<std::string, Rgb>& colors, const Columns& columns, bool utf8,
            const frameMifDrawings::ImportDrawer& drawImport)
        : colors(colors), columns(columns), utf8(utf8), drawImport(drawImport) {}

    // Draws an anchored frame from the origin, its own place and turn left to its anchor. Its
    // border is drawn only when it states a pen; its objects start from the defaults.
    bool fAnchoredFrame(const Statement& frame) {
        current.pen = kNoPattern;
        fStyle(frame);
        return fFrame(frame, true);
    }

    std::string out;
    std::set<std::string> fonts;

  private:
    // What a frame may hold, by statement: how it is drawn (false when it cannot be after
    // all), or nothing for what cannot be drawn here. Any other statement draws nothing.
    struct Object {
        std::string_view name;
        bool (Painter::*draw)(const Statement&);
    };

    // Draws the contents of a frame, its origin at the current origin, each object in the style
    // it states; false when it holds what cannot be drawn here.
    bool fContents(const Statement& frame) {
        static constexpr std::array<Object, 13> kObjects = {{{"PolyLine", &Painter::fPolyLine},
                                                             {"Polygon", &Painter::fPolygon},
                                                             {"Rectangle", &Painter::fRectangle},
                                                             {"RoundRect", &Painter::fRectangle},
                                                             {"Ellipse", &Painter::fEllipse},
                                                             {"Arc", &Painter::fArc},
                                                             {"TextLine", &Painter::fTextLine},
                                                             {"Frame", &Painter::fInnerFrame},
                                                             {"ImportObject", &Painter::fImport},
                                                             {"TextRect", &Painter::fTextColumn},
                                                             {"Math", nullptr},
                                                             {"Inset", nullptr},
                                                             {"Flow", nullptr}}};
        for (const Statement& child : frame.children) {
            const auto handler =
                std::find_if(kObjects.begin(), kObjects.end(),
                             [&child](const Object& object) { return object.name == child.name; });
            if (handler == kObjects.end()) {
                continue;
            }
            if (handler->draw == nullptr) {
                return false;
            }
            fStyle(child);
            if (!(this->*handler->draw)(child)) {
                return false;
            }
        }
        return true;
    }

    bool fInnerFrame(const Statement& frame) { return fFrame(frame, false); }
    bool fPolyLine(const Statement& object) { return fPoints(object, false); }
    bool fPolygon(const Statement& object) { return fPoints(object, true); }

    // Draws a frame, its fill and pen around its contents, at its place, or at the origin
    // unturned when it is anchored.
    bool fFrame(const Statement& frame, bool anchored) {
        std::vector<double> rect;
        if (!childLengths(frame, "ShapeRect", 4, rect) || rect[2] < 0 || rect[3] < 0) {
            return true;
        }
        const Style style = current;
        out += "gsave\n";
        if (!anchored) {
            fTurn(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2, style.angle);
            out += ps(rect[0]) + " " + ps(rect[1]) + " translate\n";
        }
        const std::string box = "0 0 " + ps(rect[2]) + " " + ps(rect[3]);
        if (fFillColor(style)) {
            out += box + " rectfill\n";
        }
        out += "gsave " + box + " rectclip\n";
        if (anchored) {
            current = Style();
        }
        const bool drawn = fContents(frame);
        out += "grestore\n";
        // The frame's pen is its own, whatever its objects stated since.
        current = style;
        if (drawn && fPenColor(style, 2 * (rect[2] + rect[3]))) {
            out += box + " rectstroke\n";
        }
        out += "grestore\n";
        return drawn;
    }

    // Takes up the style statements of an object: what it states replaces what was current.
    void fStyle(const Statement& object) {
        current.pen = static_cast<int>(childNumber(object, "Pen", current.pen));
        current.fill = static_cast<int>(childNumber(object, "Fill", current.fill));
        std::vector<double> lengths;
        if (childLengths(object, "PenWidth", 1, lengths) && lengths[0] >= 0) {
            current.penWidth = lengths[0];
        }
        takeChildText(object, "ObColor", utf8, current.color);
        current.tint = std::clamp(childNumber(object, "ObTint", current.tint), 0.0, 100.0);
        if (const Statement* dashed = object.fChild("DashedPattern")) {
            current.dashes.clear();
            if (childWord(*dashed, "DashedStyle") == "Dashed") {
                for (const Statement& segment : dashed->children) {
                    if (segment.name == "DashSegment" && lengthsOf(segment, lengths) &&
                        lengths.size() == 1 && lengths[0] >= kSmallest) {
                        current.dashes.push_back(lengths[0]);
                    }
                }
            }
        }
        if (const std::string_view cap = childWord(object, "HeadCap"); !cap.empty()) {
            current.headCap = cap;
        }
        if (const std::string_view cap = childWord(object, "TailCap"); !cap.empty()) {
            current.tailCap = cap;
        }
        if (const Statement* arrow = object.fChild("ArrowStyle")) {
            current.tipAngle =
                std::clamp(childNumber(*arrow, "TipAngle", current.tipAngle), 1.0, 89.0);
            if (childLengths(*arrow, "Length", 1, lengths) && lengths[0] >= 0) {
                current.arrowLength = lengths[0];
            }
            if (const std::string_view type = childWord(*arrow, "HeadType"); !type.empty()) {
                current.headType = type;
            }
        }
        current.angle = childNumber(object, "Angle", 0.0);
    }

    Rgb fColor(const std::string& name) const {
        const auto found = colors.find(name);
        if (found != colors.end()) {
            return found->second;
        }
        const auto reserved = reservedColors().find(name);
        return reserved != reservedColors().end() ? reserved->second : Rgb{};
    }

    // Sets the colour of a pattern in the style's colour and tint; false for the pattern that
    // draws nothing.
    bool fPatternColor(const Style& style, int pattern) {
        if (pattern < 0 || pattern >= static_cast<int>(kPatternShares.size())) {
            return false;
        }
        const Rgb color = fColor(style.color);
        const double share = kPatternShares[static_cast<std::size_t>(pattern)] * style.tint / 100.0;
        const auto mix = [share](double channel) { return 1.0 - share * (1.0 - channel); };
        out += ps(mix(color.red)) + " " + ps(mix(color.green)) + " " + ps(mix(color.blue)) +
               " setrgbcolor\n";
        return true;
    }

    bool fFillColor(const Style& style) { return fPatternColor(style, style.fill); }

    // Sets the pen for a line `length` long. Ghostscript walks every dash of a line, drawn or
    // not, so a line that would take more than kMostDashes of them is drawn solid.
    bool fPenColor(const Style& style, double length) {
        if (!fPatternColor(style, style.pen)) {
            return false;
        }
        double period = 0;
        for (const double dash : style.dashes) {
            period += dash;
        }
        out += ps(style.penWidth) + " setlinewidth [";
        if (period * kMostDashes >= length) {
            for (const double dash : style.dashes) {
                out += ps(dash) + " ";
            }
        }
        out += "] 0 setdash\n";
        return true;
    }

    // Turns what follows about (x, y) by `angle` degrees anticlockwise as the page shows it:
    // y grows downwards here, so PostScript's turn goes the other way.
    void fTurn(double x, double y, double angle) {
        if (std::fmod(angle, 360.0) == 0.0) {
            return;
        }
        out += ps(x) + " " + ps(y) + " translate " + ps(-angle) + " rotate " + ps(-x) + " " +
               ps(-y) + " translate\n";
    }

    bool fPoints(const Statement& object, bool closed) {
        std::vector<std::pair<double, double>> points;
        std::vector<double> point;
        for (const Statement& child : object.children) {
            if (child.name == "Point") {
                if (!lengthsOf(child, point) || point.size() != 2) {
                    return true;
                }
                points.emplace_back(point[0], point[1]);
            }
        }
        if (points.size() < 2) {
            return true;
        }
        const Style& style = current;
        // The line stops where an arrowhead's base lies, so that its pen does not show beyond
        // the tip.
        std::vector<std::pair<double, double>> line = points;
        const bool head = !closed && style.headCap == "ArrowHead";
        const bool tail = !closed && style.tailCap == "ArrowHead";
        if (head) {
            fShorten(line[line.size() - 1], line[line.size() - 2]);
        }
        if (tail) {
            fShorten(line[0], line[1]);
        }
        // The length of the lines through the points, which a smoothed curve does not exceed.
        double length = 0;
        for (std::size_t i = 1; i < line.size(); ++i) {
            length +=
                std::hypot(line[i].first - line[i - 1].first, line[i].second - line[i - 1].second);
        }
        if (closed) {
            length +=
                std::hypot(line.back().first - line[0].first, line.back().second - line[0].second);
        }
        out += "gsave newpath\n";
        if (childWord(object, "Smoothed") == "Yes" && line.size() >= 3) {
            fSmoothedPath(line, closed);
        } else {
            out += ps(line[0].first) + " " + ps(line[0].second) + " moveto\n";
            for (std::size_t i = 1; i < line.size(); ++i) {
                out += ps(line[i].first) + " " + ps(line[i].second) + " lineto\n";
            }
        }
        if (closed) {
            out += "closepath\n";
            if (fFillColor(style)) {
                out += "gsave fill grestore\n";
            }
        }
        const int cap = style.headCap == "Round" || style.tailCap == "Round"     ? 1
                        : style.headCap == "Square" || style.tailCap == "Square" ? 2
                                                                                 : 0;
        out += std::to_string(cap) + " setlinecap\n";
        if (fPenColor(style, length)) {
            out += "stroke\n";
            if (head) {
                fArrowhead(points[points.size() - 1], points[points.size() - 2]);
            }
            if (tail) {
                fArrowhead(points[0], points[1]);
            }
        }
        out += "grestore\n";
        return true;
    }

    // The path of a smoothed line or polygon: the curve its points pull on, which runs through
    // the midpoints of its sides and, when open, through its ends. Each point shapes the curve
    // from the midpoint before it to the midpoint after it.
    void fSmoothedPath(const std::vector<std::pair<double, double>>& points, bool closed) {
        using Point = std::pair<double, double>;
        const auto middle = [](const Point& a, const Point& b) {
            return Point((a.first + b.first) / 2, (a.second + b.second) / 2);
        };
        const std::size_t count = points.size();
        Point from = closed ? middle(points[count - 1], points[0]) : points[0];
        out += ps(from.first) + " " + ps(from.second) + " moveto\n";
        const std::size_t first = closed ? 0 : 1;
        const std::size_t last = closed ? count - 1 : count - 2;
        for (std::size_t i = first; i <= last; ++i) {
            const Point& pull = points[i];
            const Point to =
                !closed && i == last ? points[count - 1] : middle(pull, points[(i + 1) % count]);
            // The quadratic curve from `from` to `to` that `pull` shapes, as a cubic one.
            const auto toward = [&pull](const Point& end) {
                return ps(end.first + 2 * (pull.first - end.first) / 3) + " " +
                       ps(end.second + 2 * (pull.second - end.second) / 3);
            };
            out += toward(from) + " " + toward(to) + " " + ps(to.first) + " " + ps(to.second) +
                   " curveto\n";
            from = to;
        }
    }

    // Moves the end of a line back from `tip` towards `from` by the depth of an arrowhead.
    void fShorten(std::pair<double, double>& tip, const std::pair<double, double>& from) const {
        const double dx = tip.first - from.first;
        const double dy = tip.second - from.second;
        const double length = std::hypot(dx, dy);
        if (length <= 0) {
            return;
        }
        const double depth =
            std::min(length, current.arrowLength * std::cos(current.tipAngle * kPi / 180.0));
        tip.first -= dx / length * depth;
        tip.second -= dy / length * depth;
    }

    // An arrowhead at `tip` on the line that comes from `from`, in the pen's colour.
    void fArrowhead(const std::pair<double, double>& tip, const std::pair<double, double>& from) {
        const double dx = tip.first - from.first;
        const double dy = tip.second - from.second;
        const double length = std::hypot(dx, dy);
        if (length <= 0) {
            return;
        }
        const double direction = std::atan2(dy, dx);
        const double spread = current.tipAngle * kPi / 180.0;
        const double side = current.arrowLength;
        const auto barb = [&](double turn) {
            return ps(tip.first - side * std::cos(direction + turn)) + " " +
                   ps(tip.second - side * std::sin(direction + turn));
        };
        out += "newpath " + barb(spread) + " moveto " + ps(tip.first) + " " + ps(tip.second) +
               " lineto " + barb(-spread) + " lineto\n";
        if (current.headType == "Stick") {
            out += "stroke\n";
        } else if (current.headType == "Hollow") {
            out += "closepath stroke\n";
        } else {
            out += "closepath gsave fill grestore stroke\n";
        }
    }

    bool fRectangle(const Statement& object) {
        std::vector<double> rect;
        if (!childLengths(object, "ShapeRect", 4, rect) || rect[2] < kSmallest ||
            rect[3] < kSmallest) {
            return true;
        }
        std::vector<double> radius;
        double r = 0;
        if (object.name == "RoundRect" && childLengths(object, "Radius", 1, radius)) {
            r = std::clamp(radius[0], 0.0, std::min(rect[2], rect[3]) / 2);
        }
        fBox(rect, r);
        out += "grestore\n";
        return true;
    }

    // Opens a gsave turned about the rectangle's centre by the style's angle, and fills and
    // draws the rectangle there, its corners rounded by `r` when it is at least kSmallest. The
    // caller closes the gsave.
    void fBox(const std::vector<double>& rect, double r) {
        const double x = rect[0];
        const double y = rect[1];
        const double w = rect[2];
        const double h = rect[3];
        out += "gsave\n";
        fTurn(x + w / 2, y + h / 2, current.angle);
        if (r < kSmallest) {
            out += "newpath " + ps(x) + " " + ps(y) + " moveto " + ps(w) + " 0 rlineto 0 " + ps(h) +
                   " rlineto " + ps(-w) + " 0 rlineto closepath\n";
        } else {
            // Each corner is an arc between the sides that meet there; the radius is at least
            // kSmallest, so no corner's ends fall together, which PostScript refuses.
            const auto corner = [this, r](double x1, double y1, double x2, double y2) {
                out +=
                    ps(x1) + " " + ps(y1) + " " + ps(x2) + " " + ps(y2) + " " + ps(r) + " arct\n";
            };
            out += "newpath " + ps(x + r) + " " + ps(y) + " moveto\n";
            corner(x + w, y, x + w, y + h);
            corner(x + w, y + h, x, y + h);
            corner(x, y + h, x, y);
            corner(x, y, x + w, y);
            out += "closepath\n";
        }
        fFillAndStroke(2 * (w + h));
    }

    // Fills the path and draws its pen, the path `length` long.
    void fFillAndStroke(double length) {
        if (fFillColor(current)) {
            out += "gsave fill grestore\n";
        }
        if (fPenColor(current, length)) {
            out += "stroke\n";
        }
    }

    bool fEllipse(const Statement& object) {
        std::vector<double> rect;
        if (!childLengths(object, "ShapeRect", 4, rect) || rect[2] < kSmallest ||
            rect[3] < kSmallest) {
            return true;
        }
        out += "gsave\n";
        fTurn(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2, current.angle);
        fEllipsePath(rect, 0, 360);
        out += "closepath\n";
        fFillAndStroke(kPi * (rect[2] + rect[3]) / 2);
        out += "grestore\n";
        return true;
    }

    // The path of an ellipse's part in `rect`, from angle `from` through `sweep` degrees,
    // anticlockwise as the page shows it. The pen is drawn in the page's own measure, not the
    // ellipse's.
    void fEllipsePath(const std::vector<double>& rect, double from, double sweep) {
        out += "newpath matrix currentmatrix " + ps(rect[0] + rect[2] / 2) + " " +
               ps(rect[1] + rect[3] / 2) + " translate " + ps(rect[2] / 2) + " " + ps(rect[3] / 2) +
               " scale 0 0 1 " + ps(-from) + " " + ps(-(from + sweep)) +
               (sweep >= 0 ? " arcn" : " arc") + " setmatrix\n";
    }

    bool fArc(const Statement& object) {
        std::vector<double> rect;
        if (!childLengths(object, "ArcRect", 4, rect) || rect[2] < kSmallest ||
            rect[3] < kSmallest) {
            return true;
        }
        const double from = childNumber(object, "ArcTheta", 0.0);
        const double sweep = std::clamp(childNumber(object, "ArcDTheta", 90.0), -360.0, 360.0);
        out += "gsave\n";
        fTurn(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2, current.angle);
        fEllipsePath(rect, from, sweep);
        fFillAndStroke(kPi * (rect[2] + rect[3]) / 2);
        out += "grestore\n";
        return true;
    }

    // Appends a piece of text in the font to a line's pieces; nothing for no text.
    void fPiece(const Font& pieceFont, std::string_view text, std::string& pieces) {
        if (text.empty()) {
            return;
        }
        const std::string face = standardFont(pieceFont.family, pieceFont.weight, pieceFont.angle);
        fonts.insert(face);
        const Rgb color = fColor(pieceFont.color);
        pieces += "[/frame" + face + " " + ps(pieceFont.size) + " " + psString(encoded(text)) +
                  " " + ps(color.red) + " " + ps(color.green) + " " + ps(color.blue) + "]\n";
    }

    bool fTextLine(const Statement& object) {
        std::vector<double> origin;
        if (!childLengths(object, "TLOrigin", 2, origin)) {
            return true;
        }
        std::string pieces;
        for (const Statement& child : object.children) {
            std::string text;
            if (child.name == "Font") {
                fFont(child);
            } else if (child.name == "String" && !child.values.empty() && child.values[0].string) {
                text = textOf(child.values[0].text, utf8);
            } else if (child.name == "Char" && !child.values.empty()) {
                for (const NamedChar& named : kNamedChars) {
                    if (named.name == child.values[0].text) {
                        text = named.text;
                    }
                }
            }
            fPiece(font, text, pieces);
        }
        if (pieces.empty()) {
            return true;
        }
        const std::string_view alignment = childWord(object, "TLAlignment");
        const double share = alignment == "Center" ? 0.5 : alignment == "Right" ? 1.0 : 0.0;
        out += "gsave " + ps(origin[0]) + " " + ps(origin[1]) + " translate 1 -1 scale " +
               ps(current.angle) + " rotate\n[\n" + pieces + "] " + ps(share) +
               " frameTextLine grestore\n";
        return true;
    }

    void fFont(const Statement& statement) { applyFont(statement, utf8, font); }

    ParagraphFormat fFormatOf(const Statement& paragraph) const {
        ParagraphFormat format;
        format.own = paragraph.fChild("Pgf");
        std::string tag = childText(paragraph, "PgfTag", utf8);
        if (tag.empty() && format.own != nullptr) {
            tag = childText(*format.own, "PgfTag", utf8);
        }
        const auto found = columns.paragraphFormats.find(tag);
        if (found != columns.paragraphFormats.end()) {
            format.catalog = &found->second;
        }
        return format;
    }

    // A paragraph's font: its catalog format's, with what the paragraph states itself over it.
    Font fParagraphFont(const ParagraphFormat& format) const {
        Font paragraphFont;
        for (const Statement* pgf : {format.catalog, format.own}) {
            if (const Statement* pgfFont = pgf != nullptr ? pgf->fChild("PgfFont") : nullptr) {
                applyFont(*pgfFont, utf8, paragraphFont);
            }
        }
        return paragraphFont;
    }

    // The font a Font statement in a paragraph's text sets: the paragraph's, with the character
    // format it names and what it states over it.
    Font fTextFont(const Font& paragraphFont, const Statement& statement) const {
        Font textFont = paragraphFont;
        const auto format = columns.characterFormats.find(childText(statement, "FTag", utf8));
        if (format != columns.characterFormats.end()) {
            applyFont(format->second, utf8, textFont);
        }
        applyFont(statement, utf8, textFont);
        return textFont;
    }

    // The tab stops of a paragraph's line that begins `indent` from the column's left, from
    // the line's start: the paragraph's left indent for its first line, then its own stops.
    std::string fTabStops(const ParagraphFormat& format, bool first, double indent) const {
        std::vector<double> stops;
        if (first) {
            stops.push_back(format.fLength("PgfLIndent", 0.0));
        }
        std::vector<double> place;
        for (const Statement* stop : format.fAll("TabStop")) {
            if (childLengths(*stop, "TSX", 1, place)) {
                stops.push_back(place[0]);
            }
        }
        std::string text = "[";
        for (const double stop : stops) {
            text += ps(stop - indent) + " ";
        }
        return text + "]";
    }

    // A piece of a column's line: text in its font, or a tab.
    struct Piece {
        Font font;
        std::string text;
        bool tab = false;
    };

    // Draws a text rectangle: its fill and pen, and the lines of its flow set one under the
    // other from its top. False for what cannot be drawn here: more than one column, or a
    // table, an anchored frame or a footnote in its text.
    bool fTextColumn(const Statement& object) {
        std::vector<double> rect;
        if (childNumber(object, "TRNumColumns", 1) > 1) {
            return false;
        }
        if (!childLengths(object, "ShapeRect", 4, rect) || rect[2] < kSmallest ||
            rect[3] < kSmallest) {
            return true;
        }
        const auto found = columns.lines.find(static_cast<int>(childNumber(object, "ID", kNoRect)));
        fBox(rect, 0);
        double top = rect[1];
        double spaceBelow = 0;
        bool atTop = true;
        const Statement* paragraph = nullptr;
        ParagraphFormat format;
        Font paragraphFont;
        Font textFont;
        const std::vector<ColumnLine> none;
        for (const ColumnLine& line : found != columns.lines.end() ? found->second : none) {
            if (line.paragraph != paragraph) {
                paragraph = line.paragraph;
                format = fFormatOf(*paragraph);
                paragraphFont = fParagraphFont(format);
                // A paragraph begun in another column carries the font its text set there.
                textFont =
                    line.font != nullptr ? fTextFont(paragraphFont, *line.font) : paragraphFont;
            }
            const std::string_view alignment = format.fWord("PgfAlignment");
            const double share = alignment == "Center" ? 0.5 : alignment == "Right" ? 1.0 : 0.0;
            std::vector<Piece> pieces;
            double largest = textFont.size;
            if (!fLinePieces(line, format, paragraphFont, share == 0.0, textFont, largest,
                             pieces)) {
                return false;
            }
            // The line's place: below the line before, with the space between paragraphs.
            const double size =
                format.fWord("PgfLineSpacing") == "Proportional" ? largest : paragraphFont.size;
            if (line.first && !atTop) {
                top += std::max(spaceBelow, format.fLength("PgfSpBefore", 0.0));
            }
            atTop = false;
            spaceBelow = format.fLength("PgfSpAfter", 0.0);
            const double baseline = top + kAscent * size;
            top += size + format.fLength("PgfLeading", 2.0);
            if (std::fabs(baseline) <= kFarthest) {
                fShowLine(pieces, line, format, alignment == "LeftRight", share, rect, baseline);
            }
        }
        out += "grestore\n";
        return true;
    }

    // The pieces of a column's line: its paragraph's number on its first line, then its text in
    // the fonts the text sets, from `textFont` on, which it leaves as the line ends it.
    // `largest` grows to the largest font size in the line. False for what cannot be drawn
    // here: a table, an anchored frame or a footnote.
    bool fLinePieces(const ColumnLine& line, const ParagraphFormat& format,
                     const Font& paragraphFont, bool fromLeft, Font& textFont, double& largest,
                     std::vector<Piece>& pieces) const {
        if (line.first) {
            Font numberFont = paragraphFont;
            const Statement* numberTag = format.fChild("PgfNumberFont");
            const auto numberFormat =
                columns.characterFormats.find(numberTag != nullptr && !numberTag->values.empty()
                                                  ? textOf(numberTag->values[0].text, utf8)
                                                  : std::string());
            if (numberFormat != columns.characterFormats.end()) {
                applyFont(numberFormat->second, utf8, numberFont);
            }
            fLineText(childText(*line.paragraph, "PgfNumString", utf8), numberFont, fromLeft,
                      pieces);
            largest = std::max(largest, numberFont.size);
        }
        // A line that FrameMaker broke at a discretionary hyphen shows the hyphen.
        const Statement* last = nullptr;
        for (const Statement& child : line.line->children) {
            if (child.name == "String" || child.name == "Char" || child.name == "Variable") {
                last = &child;
            }
        }
        for (const Statement& child : line.line->children) {
            if (child.name == "ATbl" || child.name == "AFrame" || child.name == "FNote") {
                return false;
            }
            if (child.name == "Font") {
                textFont = fTextFont(paragraphFont, child);
                largest = std::max(largest, textFont.size);
            } else if (child.name == "String" && !child.values.empty() && child.values[0].string) {
                fLineText(textOf(child.values[0].text, utf8), textFont, fromLeft, pieces);
            } else if (child.name == "Variable") {
                const auto variable =
                    columns.variables.find(childText(child, "VariableName", utf8));
                bString text;
                if (variable != columns.variables.end() &&
                    frameMif::sfVariableText(bString(variable->second), text)) {
                    fLineText(textOf(text.view(), utf8), textFont, fromLeft, pieces);
                }
            } else if (child.name == "Char" && !child.values.empty()) {
                const std::string_view name = child.values[0].text;
                if (name == "Tab") {
                    fLineText("\t", textFont, fromLeft, pieces);
                } else if (&child == last && (name == "SoftHyphen" || name == "DiscHyphen")) {
                    pieces.push_back({textFont, "-", false});
                } else {
                    for (const NamedChar& named : kNamedChars) {
                        if (named.name == name) {
                            pieces.push_back({textFont, std::string(named.text), false});
                        }
                    }
                }
            }
        }
        return true;
    }

    // Shows a column's line on its baseline, in the column `rect`, placed by the share of its
    // width that its alignment moves it left by. A line justified to both margins
    // (`justifiable`), but its paragraph's last, spreads its text over the width at its blanks,
    // unless a tab stands in it; the blanks it ends with, where FrameMaker broke it, are not
    // spread.
    void fShowLine(std::vector<Piece>& pieces, const ColumnLine& line,
                   const ParagraphFormat& format, bool justifiable, double share,
                   const std::vector<double>& rect, double baseline) {
        const double indent = format.fLength(line.first ? "PgfFIndent" : "PgfLIndent", 0.0);
        const double right = rect[2] - format.fLength("PgfRIndent", 0.0);
        const bool tabbed =
            std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return piece.tab; });
        const bool justified = justifiable && !line.last && !tabbed;
        while (justified && !pieces.empty() &&
               pieces.back().text.find_last_not_of(' ') == std::string::npos) {
            pieces.pop_back();
        }
        std::size_t blanks = 0;
        if (justified && !pieces.empty()) {
            pieces.back().text.erase(pieces.back().text.find_last_not_of(' ') + 1);
            for (const Piece& piece : pieces) {
                blanks +=
                    static_cast<std::size_t>(std::count(piece.text.begin(), piece.text.end(), ' '));
            }
        }
        std::string text;
        const std::string stops = tabbed ? fTabStops(format, line.first, indent) : "";
        for (const Piece& piece : pieces) {
            if (piece.tab) {
                text += "[" + stops + " " + ps(kTabAdvance * piece.font.size) + "]\n";
            } else {
                fPiece(piece.font, piece.text, text);
            }
        }
        if (text.empty()) {
            return;
        }
        const double x = indent + (right - indent) * share;
        out +=
            "gsave " + ps(rect[0] + x) + " " + ps(baseline) + " translate 1 -1 scale\n[\n" + text +
            "] " +
            (blanks > 0 ? ps(right - indent) + " " + std::to_string(blanks) + " frameJustifiedLine"
                        : ps(share) + " frameTextLine") +
            " grestore\n";
    }

    // Appends text of a column's line to its pieces, a tab as a move to the next tab stop in a
    // line set from its left, and as a blank in any other.
    static void fLineText(std::string_view text, const Font& textFont, bool fromLeft,
                          std::vector<Piece>& pieces) {
        for (std::size_t tab = text.find('\t'); !text.empty(); tab = text.find('\t')) {
            if (tab != 0) {
                pieces.push_back({textFont, std::string(text.substr(0, tab)), false});
            }
            if (tab == std::string_view::npos) {
                break;
            }
            pieces.push_back({textFont, fromLeft ? std::string() : std::string(" "), fromLeft});
            text.remove_prefix(tab + 1);
        }
    }

    bool fImport(const Statement& object) {
        std::vector<double> rect;
        if (!childLengths(object, "ShapeRect", 4, rect) || rect[2] < kSmallest ||
            rect[3] < kSmallest) {
            return false;
        }
        const Statement* file = object.fChild("ImportObFileDI");
        const std::string_view path =
            file != nullptr && !file->values.empty() && file->values[0].string
                ? std::string_view(file->values[0].text)
                : std::string_view();
        out += "gsave\n";
        fTurn(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2, current.angle);
        out += ps(rect[0]) + " " + ps(rect[1] + rect[3]) + " translate 1 -1 scale\n";
        // A graphic flipped left to right is drawn mirrored in its own place.
        if (childWord(object, "FlipLR") == "Yes") {
            out += ps(rect[2]) + " 0 translate -1 1 scale\n";
        }
        if (!(path.empty() && fCopiedGraphic(object.facets, rect[2], rect[3])) &&
            !drawImport(path, rect[2], rect[3], out)) {
            return false;
        }
        out += "grestore\n";
        return true;
    }

    // Draws the first facet of a copied graphic that is an EPS graphic or a raster image gd
    // decodes, filling `width` by `height` points from the origin; false when none is.
    bool fCopiedGraphic(std::string_view lines, double width, double height) {
        for (const Facet& facet : facetsOf(lines)) {
            bString missing;
            if (frameDrawGraphic(facet.bytes,
                                 frameIsRasterFacet(facet.name) ? facet.name : std::string_view(),
                                 width, height, out, missing)) {
                return true;
            }
        }
        return false;
    }

    const std::unordered_map<std::string, Rgb>& colors;
    const Columns& columns;
    const bool utf8;
    const frameMifDrawings::ImportDrawer& drawImport;
    Style current;
    Font font;
};

// The fonts' encoding, ISO Latin-1 with the extra characters at 128 on and ASCII's quote and
// grave accent as themselves, and the procedures the page draws text with: frameLatin makes a
// standard font in that encoding; frameTextLine shows pieces of text ([font size string red
// green blue]) from the origin, moved left by that share of their width, and tabs ([stops
// advance]), which move on to the first tab stop beyond, or by the advance past the last;
// frameJustifiedLine shows pieces of text from the origin, their blanks widened so that they
// fill the width given.
std::string prolog(const std::set<std::string>& fonts) {
    std::string text =
        "/frameEncoding ISOLatin1Encoding 256 array copy def\n"
        "frameEncoding 39 /quotesingle put frameEncoding 96 /grave put\n"
        "frameEncoding " +
        std::to_string(kFirstExtra) + " [";
    for (const Extra& extra : kExtras) {
        text += "/" + std::string(extra.glyph) + " ";
    }
    text +=
        "] putinterval\n"
        "/frameLatin { findfont dup length dict begin\n"
        "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
        "  /Encoding frameEncoding def currentdict end definefont pop } bind def\n"
        "/frameFont { exch findfont exch scalefont setfont } bind def\n"
        "/frameTab { aload pop /frameAdvance exch def /frameGo 1e9 def\n"
        "  currentpoint pop /frameX exch def\n"
        "  { dup frameX 0.001 add gt { frameGo min /frameGo exch def } { pop } ifelse } forall\n"
        "  frameGo 1e9 lt { frameGo 0 moveto } { frameAdvance 0 rmoveto } ifelse } bind def\n"
        "/frameJustifiedLine { /frameBlanks exch def /frameRoom exch def /framePieces exch def\n"
        "  /frameWidth 0 def framePieces { aload pop pop pop pop /frameText exch def frameFont\n"
        "    frameText stringwidth pop frameWidth add /frameWidth exch def } forall\n"
        "  /frameExtra frameRoom frameWidth sub frameBlanks div 0 max def 0 0 moveto\n"
        "  framePieces { aload pop setrgbcolor /frameText exch def frameFont\n"
        "    frameExtra 0 32 frameText widthshow } forall } bind def\n"
        "/frameTextLine { /frameShare exch def /framePieces exch def /frameWidth 0 def\n"
        "  framePieces { dup length 6 eq { aload pop pop pop pop /frameText exch def frameFont\n"
        "    frameText stringwidth pop frameWidth add /frameWidth exch def } { pop } ifelse }\n"
        "  forall frameWidth frameShare mul neg 0 moveto\n"
        "  framePieces { dup length 6 eq { aload pop setrgbcolor /frameText exch def frameFont\n"
        "    frameText show } { frameTab } ifelse } forall } bind def\n";
    for (const std::string& font : fonts) {
        text += "/frame" + font + " /" + font + " frameLatin\n";
    }
    return text;
}

}  // namespace

bool frameDrawGraphic(std::string_view bytes, std::string_view rasterKind, double width,
                      double height, std::string& out, bString& missing) {
    frameEpsGraphic graphic;
    if (frameFindEpsGraphic(bytes, graphic)) {
        out += frameEpsPlacement(graphic, width, height);
        return true;
    }
    frameRgbImage image;
    return !rasterKind.empty() && frameDecodeRaster(rasterKind, bytes, image, missing) &&
           frameWriteRasterImage(image, 0, 0, width, height, [&out](std::string_view text) {
               out += text;
               return true;
           });
}

bool frameMifDrawings::fRead(std::string mif, std::string& error) {
    mText = std::move(mif);
    mUtf8 = true;
    mFrames.clear();
    mFlows.clear();
    mColumns = Columns();
    mColors.clear();
    std::vector<frameMifStatement> top;
    if (!frameReadMifTree(
            mText,
            [](std::string_view name) {
                return name == "MIFFile" || name == "ColorCatalog" || name == "AFrames" ||
                       name == "Page" || name == "PgfCatalog" || name == "FontCatalog" ||
                       name == "VariableFormats" || name == "TextFlow";
            },
            top, error)) {
        return false;
    }
    for (frameMifStatement& statement : top) {
        if (statement.name == "MIFFile" && !statement.values.empty()) {
            double version = 0;
            mUtf8 = !numberOf(statement.values[0].text, version) || version >= 8;
        } else if (statement.name == "ColorCatalog") {
            for (const frameMifStatement& color : statement.children) {
                if (color.name != "Color") {
                    continue;
                }
                const auto share = [&color](std::string_view name) {
                    return 1.0 - std::clamp(childNumber(color, name, 0.0), 0.0, 100.0) / 100.0;
                };
                const double black = share("ColorBlack");
                mColors[childText(color, "ColorTag", mUtf8)] = {share("ColorCyan") * black,
                                                                share("ColorMagenta") * black,
                                                                share("ColorYellow") * black};
            }
        } else if (statement.name == "AFrames" || statement.name == "Page") {
            for (frameMifStatement& frame : statement.children) {
                if (frame.name == "Frame") {
                    mFrames.push_back(std::move(frame));
                }
            }
        } else if (statement.name == "PgfCatalog" || statement.name == "FontCatalog") {
            const bool paragraphs = statement.name == "PgfCatalog";
            for (frameMifStatement& format : statement.children) {
                if (format.name == (paragraphs ? "Pgf" : "Font")) {
                    std::string tag = childText(format, paragraphs ? "PgfTag" : "FTag", mUtf8);
                    (paragraphs ? mColumns.paragraphFormats : mColumns.characterFormats)
                        .try_emplace(std::move(tag), std::move(format));
                }
            }
        } else if (statement.name == "VariableFormats") {
            for (const frameMifStatement& format : statement.children) {
                const frameMifStatement* definition = format.fChild("VariableDef");
                if (format.name == "VariableFormat" && definition != nullptr &&
                    !definition->values.empty() && definition->values[0].string) {
                    mColumns.variables.try_emplace(childText(format, "VariableName", mUtf8),
                                                   definition->values[0].text);
                }
            }
        } else if (statement.name == "TextFlow") {
            mFlows.push_back(std::move(statement));
        }
    }
    fIndexColumns();
    return true;
}

void frameMifDrawings::fIndexColumns() {
    // The lines before the first TextRectID lie in no rectangle; nor does a text rectangle
    // whose ID cannot be read.
    int rect = kNoRect;
    for (const frameMifStatement& flow : mFlows) {
        for (const frameMifStatement& paragraph : flow.children) {
            if (paragraph.name != "Para") {
                continue;
            }
            bool first = true;
            ColumnLine* last = nullptr;
            const frameMifStatement* font = nullptr;
            for (const frameMifStatement& line : paragraph.children) {
                if (line.name != "ParaLine") {
                    continue;
                }
                rect = static_cast<int>(childNumber(line, "TextRectID", rect));
                if (rect == kNoRect) {
                    continue;
                }
                std::vector<ColumnLine>& lines = mColumns.lines[rect];
                lines.push_back({&paragraph, &line, first, false, font});
                last = &lines.back();
                first = false;
                for (const frameMifStatement& child : line.children) {
                    if (child.name == "Font") {
                        font = &child;
                    }
                }
            }
            if (last != nullptr) {
                last->last = true;
            }
        }
    }
}

bool frameMifDrawings::fPage(int frameId, double width, double height,
                             const ImportDrawer& drawImport, std::string& page) const {
    const frameMifStatement* frame = nullptr;
    for (const frameMifStatement& candidate : mFrames) {
        if (childNumber(candidate, "ID", -1) == frameId) {
            frame = &candidate;
            break;
        }
    }
    std::vector<double> rect;
    if (frame == nullptr || !(width >= kSmallest) || !(height >= kSmallest) ||
        !childLengths(*frame, "ShapeRect", 4, rect) || !(rect[2] >= kSmallest) ||
        !(rect[3] >= kSmallest)) {
        return false;
    }
    Painter painter(mColors, mColumns, mUtf8, drawImport);
    if (!painter.fAnchoredFrame(*frame)) {
        return false;
    }
    page = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 " + std::to_string(std::lround(std::ceil(width))) +
           " " + std::to_string(std::lround(std::ceil(height))) +
           "\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nsave\n" + prolog(painter.fonts) + "0 " +
           ps(height) + " translate " + ps(width / rect[2]) + " " + ps(-height / rect[3]) +
           " scale\n" + painter.out + "restore\nshowpage\n%%EOF\n";
    return true;
}
