// Character mapping of the conversion pass: an 8-bit set's table applied byte by byte (longest
// match first, the "\xNN " second look-up, the numeric rule), MIF 8 text whose UTF-8 characters
// are units of their own, Unicode sets through the engine's application object, symbolic
// character names, the choice of a set for a charset name, and mapping texts expanded while a
// style's text is being expanded, which must neither disturb that expansion nor recurse.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "CorpusDir.h"
#include "RoadTestSupport.h"
#include "bFloat.h"
#include "charmaps/vdtCharMapSet.h"
#include "convert/frameConvertPass.h"
#include "frameTemplateDescription.h"

namespace {

// The pass with the current font family settable, as the reader's Font statements set it, and
// a user macro "HOOK" whose text the test computes while the macro processor expands.
class MappingPass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    void fUseFont(const char* family) { mCurFontFamily = family; }
    void fMPDGetUserMacro(const bString& name, bString& text) override {
        text = bString();
        if (name == "HOOK" && hook) {
            hook(text);
        }
    }
    std::function<void(bString& text)> hook;
};

class frameConvertPassCharMapTest : public convertpasstest::PassTest {
  public:
    struct Mif8Case {
        const char* font;
        double version;
        std::string text;
        std::string expected;
    };

  protected:
    // The description, then the fonts of `fonts` (family, set) mapped in the document, as its
    // Fonts page maps them.
    void fMakeWithFonts(const std::string& description,
                        const std::vector<std::pair<const char*, const char*>>& fonts) {
        ASSERT_NO_FATAL_FAILURE(fMake(description));
        bHashbStringbString edited;
        for (const auto& [family, set] : fonts) {
            edited.fInsert(bString(family), bString(set));
        }
        fixture.fDocument(1).Mappings().fUpdateEntries(vdtFSToken(vdtFSToken::eFonts), edited,
                                                       true);
    }
    void fExpectMif8Cases(const std::vector<Mif8Case>& cases);
};

class frameConvertPassCharMapCorpusTest : public frameConvertPassCharMapTest {};

std::string mapped(MappingPass& pass, const std::string& text, bool passThrough = false) {
    bString out;
    pass.fMapNormalCharacters(bString(text), passThrough, false, out);
    return out.str();
}

// The 8-bit table of the mapping cases: MaxCharSize 2 although the escape key is longer, so
// that the escape is reached only through the second look-up.
const char* const kEightBit = R"(style paragraph Body
  Macro [$HOOK;|$DATA;]
user HOOK unused
charmap Eight ISO-8859-1
entry normal ff [FF]
entry normal f [f]
entry normal \\xe9\x20 &eacute;
entry normal & &amp;
entry normal x
entry normal y 169
entry normal z 0xA9
entry normal w 8364
entry normal q 169abc
entry normal d <$DOCNUMBER;>
entry normalpass y 169
entry symbolic Tab 9
entry symbolic EmDash <$DOCNUMBER;>
entry symbolicpass HardReturn 169
entry symbolicpass EmDash [$DOCNUMBER;]
max normal 2
)";

TEST_F(frameConvertPassCharMapTest, AnEightBitSetMapsLongestMatchFirstAndReadsNumbers) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kEightBit, {{"Times", "Eight"}}));
    MappingPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    pass.MIFVersion(bFloat(7.0));
    pass.fUseFont("Times");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"off", "o[FF]"},
        {"f&x", "[f]&amp;"},
        {"\xE9", "&eacute;"},
        {"y", "\xA9"},
        {"z", "\xA9"},
        // Beyond a byte and not numbers at all: macro text.
        {"w", "8364"},
        {"q", "169abc"},
        {"\xE8", "\xE8"},
        // Replacements are not mapped again; macro text is expanded.
        {"dff", "<1>[FF]"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mapped(pass, c.text), c.expected) << c.text;
    }
    // The pass-through table's texts go out as written, never as numbers; an unmapped key maps
    // to nothing there.
    EXPECT_EQ(mapped(pass, "yf", true), "169f");
    // Display text takes the same table.
    bString display;
    pass.fMapDisplayCharacters("off\xE9", false, display);
    EXPECT_EQ(display.str(), "o[FF]&eacute;");
}

TEST_F(frameConvertPassCharMapTest, SymbolicNamesMapThroughTheirOwnTable) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kEightBit, {{"Times", "Eight"}}));
    MappingPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    pass.fUseFont("Times");
    const struct {
        const char* name;
        bool passThrough;
        const char* expected;
    } cases[] = {
        {"Tab", false, "\t"},
        {"EmDash", false, "<1>"},
        {"EmDash", true, "[1]"},
        // A name without an entry is dropped.
        {"Cent", false, ""},
        {"Cent", true, ""},
        // The pass-through entry, without the numeric rule; the name maps to nothing otherwise.
        {"HardReturn", true, "169"},
        {"HardReturn", false, ""},
        // No pass-through entry: the mapping table's, numbers included.
        {"Tab", true, "\t"},
    };
    for (const auto& c : cases) {
        bString text(c.name);
        pass.fMapSymbolicCharacters(text, c.passThrough);
        EXPECT_EQ(text.str(), c.expected) << c.name << " " << c.passThrough;
    }
}

// The strings of the corpus: "©" and "®" of Test01.mif, "二本語" of JATest.mif.
const std::string kCopyright = "\xC2\xA9";
const std::string kRegistered = "\xC2\xAE";
const std::string kJapanese = "\xE4\xBA\x8C\xE6\x9C\xAC\xE8\xAA\x9E";

// Sets by font: an 8-bit set with MaxCharSize 1 that maps escapes only, one that maps the
// first byte of "©" by itself, and Unicode sets for two charsets.
const char* const kMif8 = R"(style paragraph Body
user HOOK unused
charmap Escapes ISO-8859-1
entry normal \\xa9\x20 &copy;
entry normal \\xa8\x20 &reg;
entry normal \\xc2\x20 [C2]
entry normal \\xae\x20 [AE]
max normal 1
charmap Bytes ISO-8859-1
entry normal \xC2 [byte C2]
entry normal \xC2\xA9 [copy]
max normal 3
charmap Latin ISO-8859-1 unicode
entry normal \\u00e9 &eacute;
entry normal \\u00e8 $HOOK;
entry normal \\u2014 &mdash;
charmap Utf UTF-8 unicode
)";

const std::vector<std::pair<const char*, const char*>> kMif8Fonts = {
    {"Escapes", "Escapes"}, {"Bytes", "Bytes"}, {"Latin", "Latin"}, {"Utf", "Utf"}};

using Mif8Case = frameConvertPassCharMapTest::Mif8Case;

void frameConvertPassCharMapTest::fExpectMif8Cases(const std::vector<Mif8Case>& cases) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kMif8, kMif8Fonts));
    for (const Mif8Case& c : cases) {
        MappingPass pass(project, 1);
        pass.MIFVersion(bFloat(c.version));
        pass.fUseFont(c.font);
        EXPECT_EQ(mapped(pass, c.text), c.expected) << c.font << " " << c.version << " " << c.text;
    }
}

std::vector<Mif8Case> mif8Cases(const std::string& copyright, const std::string& registered,
                                const std::string& japanese) {
    return {
        // MIF 8 and later: a UTF-8 character is one unit, named by its FrameRoman code.
        {"Escapes", 9.0, copyright, "&copy;"},
        {"Escapes", 9.0, registered, "&reg;"},
        {"Escapes", 9.0, japanese, japanese},
        // Older MIF: byte by byte.
        {"Escapes", 7.0, copyright, "[C2]&copy;"},
        {"Escapes", 7.0, registered, "[C2][AE]"},
        {"Escapes", 7.0, japanese, japanese},
        // Unicode sets convert from UTF-8.
        {"Latin", 9.0, copyright, "\xA9"},
        {"Latin", 9.0, registered, "\xAE"},
        {"Utf", 9.0, copyright, copyright},
        {"Utf", 9.0, registered, registered},
    };
}

TEST_F(frameConvertPassCharMapTest, MifEightTextMapsWholeCharacters) {
    std::vector<Mif8Case> cases = mif8Cases(kCopyright, kRegistered, kJapanese);
    const std::vector<Mif8Case> more = {
        // No candidate ends inside a character; a longer one that spans it matches.
        {"Bytes", 9.0, kCopyright, "[copy]"},
        {"Bytes", 9.0, "\xC2" + kRegistered, "[byte C2]" + kRegistered},
        // Bytes that are no well-formed UTF-8 keep the byte rule: a lone lead byte, an overlong
        // form.
        {"Escapes", 9.0, "\xC2x", "[C2]x"},
        {"Escapes", 9.0, "\xC0\xAE", "\xC0[AE]"},
        // Escapes are decoded for a Unicode set; its mapping text is expanded.
        {"Latin", 9.0, "\\xa9 caf\xC3\xA9",
         "\xA9"
         "caf&eacute;"},
        {"Latin", 7.0, "\\xa9 caf\\x8e ",
         "\xA9"
         "caf&eacute;"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    fExpectMif8Cases(cases);
}

// The strings of a statement in a corpus file, as the file holds them.
std::vector<std::string> corpusStrings(const std::string& name) {
    std::ifstream in(pagesmithCorpusFile(name), std::ios::binary);
    const std::regex value("<String `(.*)'>");
    std::vector<std::string> values;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, value)) {
            values.push_back(match[1].str());
        }
    }
    return values;
}

bool holds(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

TEST_F(frameConvertPassCharMapCorpusTest, TheCorpusStringsMapAsWholeCharacters) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::vector<std::string> test01 = corpusStrings("Test01.mif");
    const std::vector<std::string> japanese = corpusStrings("JATest.mif");
    ASSERT_TRUE(holds(test01, kCopyright));
    ASSERT_TRUE(holds(test01, kRegistered));
    ASSERT_TRUE(holds(japanese, kJapanese));
    const auto find = [](const std::vector<std::string>& values, const std::string& value) {
        return *std::find(values.begin(), values.end(), value);
    };
    fExpectMif8Cases(
        mif8Cases(find(test01, kCopyright), find(test01, kRegistered), find(japanese, kJapanese)));
}

TEST_F(frameConvertPassCharMapTest, TheBestSetForACharsetPrefersTheCurrentFontsSet) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(R"(style paragraph Body
charmap Eight ISO-8859-1
charmap First UTF-8 unicode
charmap Second utf-8 unicode
)",
                                           {{"Cur", "Second"}, {"Plain", "Eight"}}));
    MappingPass pass(project, 1);
    const vdtCharMapSet* set = nullptr;
    const auto best = [&](const char* charset) {
        set = nullptr;
        const bool found = pass.fDetermineBestCharMapSet(charset, set);
        return found && set != nullptr ? set->Name().str() : std::string("-");
    };
    pass.fUseFont("Cur");
    EXPECT_EQ(best("utf-8"), "Second");
    pass.fUseFont("Plain");
    EXPECT_EQ(best("UTF-8"), "First");
    // No set for the name: the project's first set.
    EXPECT_EQ(best("Big5"), "Eight");
    // An 8-bit set is no candidate for its charset.
    EXPECT_EQ(best("ISO-8859-1"), "Eight");
}

TEST_F(frameConvertPassCharMapTest, AProjectWithoutSetsHasNoBestSet) {
    ASSERT_NO_FATAL_FAILURE(fMake("style paragraph Body\n"));
    ASSERT_EQ(project.CharMapSets().aRows(), 0);
    MappingPass pass(project, 1);
    const vdtCharMapSet* set = &vdtCharMapSet::aDefaultCharMapSet();
    EXPECT_FALSE(pass.fDetermineBestCharMapSet("UTF-8", set));
    EXPECT_EQ(set, nullptr);
}

// Stands in for a style text that applies the character maps to a text of its own while the
// main processor expands it.
TEST_F(frameConvertPassCharMapTest, MappingInsideAnExpansionLeavesThatExpansionWhole) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kEightBit, {{"Times", "Eight"}}));
    MappingPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    pass.fUseFont("Times");
    pass.hook = [&](bString& text) { pass.fMapDisplayCharacters("dx", false, text); };
    bString out;
    pass.fAppendStyleData("Body", bString("C"), true, "[$HOOK;|$DATA;]", out);
    EXPECT_EQ(out.str(), "[<1>|C]");
    // Between expansions there is no process style.
    RWCollectable* data = nullptr;
    EXPECT_FALSE(pass.fMPDGetSystemMacro("DATA", vdtMacroInfo::eData, data));

    // A mapping text that asks for mapping again gets its text back unexpanded.
    std::string inner = "-";
    pass.hook = [&](bString& text) {
        bString again;
        pass.fExpandCharSetMacros("<$DOCNUMBER;>", again);
        inner = again.str();
        text = "seen";
    };
    bString outer;
    pass.fExpandCharSetMacros("{$HOOK;$DOCNUMBER;}", outer);
    EXPECT_EQ(outer.str(), "{seen1}");
    EXPECT_EQ(inner, "<$DOCNUMBER;>");
    // And the character-set processor serves again once that expansion is done.
    pass.fExpandCharSetMacros("<$DOCNUMBER;>", outer);
    EXPECT_EQ(outer.str(), "<1>");
}

TEST_F(frameConvertPassCharMapTest, AUnicodeSetMapsSymbolicNamesByTheirCharacter) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kMif8, kMif8Fonts));
    MappingPass pass(project, 1);
    const struct {
        const char* font;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Latin", "EmDash", "&mdash;"},
        // ISO-8859-1 has no bullet.
        {"Latin", "Bullet", ""},
        {"Utf", "Bullet", "\xE2\x80\xA2"},
        {"Utf", "NoSuchCharacter", ""},
    };
    for (const auto& c : cases) {
        pass.fUseFont(c.font);
        bString text(c.name);
        pass.fMapSymbolicCharacters(text, false);
        EXPECT_EQ(text.str(), c.expected) << c.font << " " << c.name;
    }
}

TEST_F(frameConvertPassCharMapTest, AMappingTextSeesTheCodeItMaps) {
    ASSERT_NO_FATAL_FAILURE(fMakeWithFonts(kMif8, kMif8Fonts));
    MappingPass pass(project, 1);
    EXPECT_EQ(pass.aCurrentCharCode().aValue(), 0);
    pass.MIFVersion(bFloat(9.0));
    pass.fUseFont("Latin");
    int seen = -1;
    pass.hook = [&](bString& text) {
        seen = pass.aCurrentCharCode().aValue();
        text = "[grave]";
    };
    EXPECT_EQ(mapped(pass, "\xC3\xA8t\xC3\xA9"), "[grave]t&eacute;");
    EXPECT_EQ(seen, 0xE8);
    EXPECT_EQ(pass.aCurrentCharCode().aValue(), 0);
}

}  // namespace
