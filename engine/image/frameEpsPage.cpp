/*
 * Finds the PostScript text and bounding box in an EPS file's bytes, then writes PostScript that
 * draws the graphic at a wanted size. frameFindEpsGraphic fills a frameEpsGraphic whose text is a
 * view into the caller's bytes, so those bytes must outlive it. frameEpsPlacement wraps that text
 * in scaling and guards, and frameEpsPage sets the placement on a page. The finder must have
 * returned true first, because the placement divides by the box's width and height.
 */
#include "image/frameEpsPage.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// What a DOS EPS binary begins with; the PostScript section's offset and length follow, each
// four bytes, least significant first.
constexpr std::string_view kDosEpsMark("\xC5\xD0\xD3\xC6", 4);
constexpr std::size_t kDosEpsHeader = 12;

// No box edge lies further than this from the origin, in points (about 350 metres).
constexpr double kFarthest = 1e6;

// Goes from the highest byte down, so 10 02 00 00 gives 0x210. The caller must have made sure that
// four bytes exist at `at`.
std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The line that starts at `at`, without its ending (CR, LF or CR LF); `next` is where the next
// line starts.
std::string_view lineAt(std::string_view text, std::size_t at, std::size_t& next) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        next = text.size();
        return text.substr(at);
    }
    next = end + 1;
    // CR LF must count as one ending: a leftover LF would read as an empty line, at which headerOf
    // stops.
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') {
        ++next;
    }
    return text.substr(at, end - at);
}

std::string_view skipBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The four numbers of a box comment's value.
bool readBox(std::string_view value, std::array<double, 4>& box) {
    for (double& edge : box) {
        value = skipBlanks(value);
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, edge);
        // from_chars also accepts "inf" and "nan", hence the test for a finite edge.
        if (error != std::errc() || !std::isfinite(edge) || std::fabs(edge) > kFarthest) {
            return false;
        }
        value = value.substr(static_cast<std::size_t>(stop - value.data()));
    }
    return skipBlanks(value).empty();
}

// The value of the last line of the text that begins with `key`.
bool lastValue(std::string_view text, std::string_view key, std::string_view& value) {
    // Searching backwards makes the first hit at a line start the last such line. A hit at 0 has
    // to end the loop, since at - 1 would wrap round and start the search from the end again.
    for (std::size_t at = text.rfind(key); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind(key, at - 1)) {
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') {
            std::size_t next = 0;
            value = lineAt(text, at, next).substr(key.size());
            return true;
        }
    }
    return false;
}

// The box the comment of `key` gives, looked for in the header and, when it says "(atend)", in
// the whole text.
bool boxOf(std::string_view text, std::string_view header, std::string_view key,
           std::array<double, 4>& box) {
    std::string_view value;
    if (!lastValue(header, key, value)) {
        return false;
    }
    // The header is a prefix of the text, so with no later line the second search finds the
    // "(atend)" line again, and readBox then refuses it as no number.
    if (skipBlanks(value).substr(0, 7) == "(atend)" && !lastValue(text, key, value)) {
        return false;
    }
    return readBox(value, box);
}

// The header comments: the lines from the start that begin with "%", up to "%%EndComments".
std::string_view headerOf(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = 0;
        const std::string_view line = lineAt(text, at, next);
        if (line.empty() || line[0] != '%' || line.substr(0, 14) == "%%EndComments") {
            break;
        }
        // Moves on only past an accepted line, so the line that ends the header is left out of it.
        at = next;
    }
    return text.substr(0, at);
}

void appendNumber(std::string& out, double value) {
    char digits[64];
    // to_chars ignores the locale, so the decimal point is a dot as PostScript needs, and the
    // fixed format avoids exponents: 0.5 becomes 0.500000. A value too long for the buffer appends
    // nothing.
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    out.append(digits, error == std::errc() ? end : digits);
}

}  // namespace

bool frameFindEpsGraphic(std::string_view bytes, frameEpsGraphic& graphic) {
    std::string_view text = bytes;
    if (bytes.substr(0, kDosEpsMark.size()) == kDosEpsMark) {
        if (bytes.size() < kDosEpsHeader) {
            return false;
        }
        const std::uint64_t offset = littleEndian(bytes, 4);
        const std::uint64_t length = littleEndian(bytes, 8);
        // Testing the offset first keeps the subtraction from wrapping. In a file of 100 bytes,
        // offset 30 leaves 70, so a length of 71 is refused.
        if (offset > bytes.size() || length > bytes.size() - offset) {
            return false;
        }
        text = bytes.substr(offset, length);
    }
    std::size_t next = 0;
    const std::string_view first = lineAt(text, 0, next);
    if (first.substr(0, 10) != "%!PS-Adobe" || first.find("EPSF") == std::string_view::npos) {
        return false;
    }
    const std::string_view header = headerOf(text);
    std::array<double, 4> box{};
    // A high resolution box that is present but unreadable also falls back to the plain one, which
    // overwrites all four edges when it is read.
    if (!boxOf(text, header, "%%HiResBoundingBox:", box) &&
        !boxOf(text, header, "%%BoundingBox:", box)) {
        return false;
    }
    if (!(box[2] > box[0]) || !(box[3] > box[1])) {
        return false;
    }
    // Written only after every check has passed, so a false result leaves the caller's graphic as
    // it was.
    graphic.postscript = text;
    graphic.left = box[0];
    graphic.bottom = box[1];
    graphic.right = box[2];
    graphic.top = box[3];
    return true;
}

std::string frameEpsPlacement(const frameEpsGraphic& graphic, double width, double height) {
    std::string placed;
    placed.reserve(graphic.postscript.size() + 1024);
    // The operand count is taken with the name already on the stack, hence the 1 subtracted. The
    // dictionary count comes before "userdict begin", so the cleanup closes that dictionary too.
    placed +=
        "/frameEpsState save def\n"
        "/frameEpsDictionaries countdictstack def\n"
        "/frameEpsOperands count 1 sub def\n"
        "userdict begin\n"
        "/showpage {} def\n"
        "0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [] 0 setdash "
        "newpath\n"
        "/languagelevel where {pop languagelevel 1 ne {false setstrokeadjust false setoverprint} "
        "if} if\n";
    // PostScript applies the later translate to coordinates first: the box's corner moves to the
    // origin and is then scaled. A box 10 20 110 70 placed at 200 by 100 gets scale 2 2 and
    // translate -10 -20, so its corner 110 70 lands on 200 100.
    appendNumber(placed, width / (graphic.right - graphic.left));
    placed += ' ';
    appendNumber(placed, height / (graphic.top - graphic.bottom));
    placed += " scale\n";
    appendNumber(placed, -graphic.left);
    placed += ' ';
    appendNumber(placed, -graphic.bottom);
    placed += " translate\n%%BeginDocument: graphic.eps\n";
    placed += graphic.postscript;
    // The stacks are cut back before the restore, which fails while they hold composite objects
    // newer than the save.
    placed +=
        "\n%%EndDocument\n"
        "count frameEpsOperands sub {pop} repeat\n"
        "countdictstack frameEpsDictionaries sub {end} repeat\n"
        "frameEpsState restore\n";
    return placed;
}

std::string frameEpsPage(const frameEpsGraphic& graphic, double width, double height) {
    std::string page;
    page.reserve(graphic.postscript.size() + 1024);
    page += "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 ";
    appendNumber(page, std::ceil(width));
    page += ' ';
    appendNumber(page, std::ceil(height));
    page += "\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n";
    page += frameEpsPlacement(graphic, width, height);
    // This showpage does print: the placement's restore has already undone the empty definition.
    page += "showpage\n%%EOF\n";
    return page;
}
