// The help pages as a browser lays them out: in the Japanese page no line of the source breaks
// between two Japanese characters, since a browser shows a line break inside running text as a
// space, which Japanese writing has none of.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

std::string readPage(const std::string& language) {
    std::ifstream in(std::string(PAGESMITH_SOURCE_DIR) + "/resources/helpdocs/" + language +
                     "/vmhelp.htm");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The code points of UTF-8 text (a malformed byte stands for itself).
std::u32string decoded(const std::string& text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 1;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int i = 1; i < length && at + i < text.size(); ++i) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

// Kana, kanji, and the Japanese punctuation and full-width forms.
bool isJapanese(char32_t point) {
    return (point >= 0x3000 && point <= 0x9FFF) || (point >= 0xFF00 && point <= 0xFFEF);
}

}  // namespace

TEST(HelpPages, TheJapanesePageBreaksNoLineInsideJapaneseText) {
    const std::string page = readPage("ja");
    ASSERT_FALSE(page.empty());
    // Inline markup does not end the running text; block elements do.
    const std::string text =
        std::regex_replace(page, std::regex("</?(a|b|i|em|code|kbd|span)\\b[^>]*>"), "");
    const std::u32string points = decoded(text);
    std::string breaks;
    for (std::size_t at = 0; at < points.size(); ++at) {
        if (points[at] != U'\n' || at == 0) {
            continue;
        }
        std::size_t next = at + 1;
        while (next < points.size() && (points[next] == U' ' || points[next] == U'\t')) {
            ++next;
        }
        if (next < points.size() && isJapanese(points[at - 1]) && isJapanese(points[next])) {
            breaks +=
                " " + std::to_string(std::count(points.begin(), points.begin() + at, U'\n') + 1);
        }
    }
    EXPECT_EQ(breaks, "") << "lines that end inside Japanese text";
}
