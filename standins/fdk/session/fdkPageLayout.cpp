/*
 * Turns a document's MIF tree into a list of body pages with image positions in inches.
 * fdkBodyPagesOf settles each page's size, then collectImages walks the page's statements and
 * carries the summed frame origins down. All measurements pass through childLengths into
 * fdkMifLengths, which may succeed with fewer numbers than a caller needs, so callers check the
 * count before indexing. The placements point into the document's tree and hold no copies.
 */
#include "fdkPageLayout.h"

#include <charconv>
#include <cmath>

namespace {

struct Unit {
    std::string_view spelling;
    double inches;  // one unit in inches
};

// Longer spellings first, so that "point" is not read as "pt" and the rest.
constexpr Unit kUnits[] = {
    {"millimeter", 1 / 25.4},
    {"centimeter", 1 / 2.54},
    {"cicero", 0.178},
    {"point", 1 / 72.0},
    {"didot", 0.01483},
    {"pica", 1 / 6.0},
    {"\"", 1.0},
    {"in", 1.0},
    {"pt", 1 / 72.0},
    {"mm", 1 / 25.4},
    {"cm", 1 / 2.54},
    {"pc", 1 / 6.0},
    {"dd", 0.01483},
    {"cc", 0.178},
};

// Compares against the ASCII ranges directly, so the result does not depend on the process locale.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first (and only) measurement statement `name` directly inside `node`, in inches.
bool childLengths(const fdkMifNode& node, std::string_view name, std::vector<double>& inches) {
    // A missing child returns false and leaves `inches` as it was; a child that is found has it
    // cleared first.
    const fdkMifNode* child = node.fFind(name);
    return child != nullptr && fdkMifLengths(child->aArguments(), inches);
}

bool isBodyPage(const fdkMifNode& page) {
    const fdkMifNode* type = page.fFind("PageType");
    if (type == nullptr) {
        return false;
    }
    // The arguments still carry the blank after the name, " BodyPage" for <PageType BodyPage>, so
    // the first word is cut out and compared whole.
    std::string_view value = type->aArguments();
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    value = first == std::string_view::npos ? std::string_view() : value.substr(first);
    return value.substr(0, value.find_first_of(" \t\r\n")) == "BodyPage";
}

// Walks a page's statements; `left` and `top` sum the ShapeRect origins of the frames around
// `node`, `inFrame` says whether there is one.
void collectImages(const fdkMifNode& node, double left, double top, bool inFrame,
                   std::vector<fdkImagePlacement>& images) {
    for (const fdkMifNode* child : node.aChildren()) {
        std::vector<double> rect;
        const bool placed = childLengths(*child, "ShapeRect", rect) && rect.size() >= 4;
        if (child->aToken() == "ImportObject") {
            // An import outside any frame, or without four readable ShapeRect numbers, is left
            // out. In a frame at 1, 2 a ShapeRect of 0.5 0.25 3 2 gives left 1.5, top 2.25, width
            // 3, height 2.
            if (inFrame && placed) {
                images.push_back(
                    fdkImagePlacement{left + rect[0], top + rect[1], rect[2], rect[3], child});
            }
        } else if (child->aToken() == "Frame") {
            // A frame without a usable ShapeRect shifts nothing but still counts as a frame for
            // what is inside.
            collectImages(*child, left + (placed ? rect[0] : 0), top + (placed ? rect[1] : 0), true,
                          images);
        } else {
            collectImages(*child, left, top, inFrame, images);
        }
    }
}

}  // namespace

bool fdkMifLengths(std::string_view arguments, std::vector<double>& inches) {
    inches.clear();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < arguments.size() && (arguments[i] == ' ' || arguments[i] == '\t' ||
                                        arguments[i] == '\r' || arguments[i] == '\n')) {
            ++i;
        }
    };
    skipBlanks();
    while (i < arguments.size()) {
        const char* begin = arguments.data() + i;
        // from_chars takes no '+': a sign of MIF's own is taken here.
        if (*begin == '+') {
            ++begin;
        }
        double value = 0;
        const auto [end, error] =
            std::from_chars(begin, arguments.data() + arguments.size(), value);
        // from_chars also accepts "inf" and "nan", hence the finite check. On false, `inches`
        // keeps the numbers read so far.
        if (error != std::errc() || !std::isfinite(value)) {
            return false;
        }
        i = static_cast<std::size_t>(end - arguments.data());
        skipBlanks();
        double unit = 1.0;
        for (const Unit& known : kUnits) {
            const std::string_view rest = arguments.substr(i);
            // A unit counts only when no letter follows: "2.54cm" becomes 1 inch, while in "1
            // inch" the "in" is refused and the next round fails on "inch".
            if (rest.substr(0, known.spelling.size()) == known.spelling &&
                (rest.size() == known.spelling.size() || !isLetter(rest[known.spelling.size()]))) {
                unit = known.inches;
                i += known.spelling.size();
                break;
            }
        }
        inches.push_back(value * unit);
        skipBlanks();
    }
    return true;
}

std::vector<fdkBodyPage> fdkBodyPagesOf(fdkDocument& document) {
    std::vector<double> documentSize;
    for (fdkMifNode* settings : document.aTree().fAll("Document")) {
        if (childLengths(*settings, "DPageSize", documentSize) && documentSize.size() >= 2) {
            break;
        }
    }
    std::vector<fdkBodyPage> pages;
    for (fdkMifNode* page : document.aTree().fAll("Page")) {
        if (!isBodyPage(*page)) {
            continue;
        }
        fdkBodyPage body;
        std::vector<double> size;
        // Replaces the whole size, so a lone width is never paired with the document's height.
        // When neither gives two numbers, the page is still listed, with 0 by 0.
        if (!childLengths(*page, "PageSize", size) || size.size() < 2) {
            size = documentSize;
        }
        if (size.size() >= 2) {
            body.width = size[0];
            body.height = size[1];
        }
        collectImages(*page, 0, 0, false, body.images);
        pages.push_back(std::move(body));
    }
    return pages;
}
