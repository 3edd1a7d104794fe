// List levels: the levels a paragraph of a list style opens and closes, through its parent
// chain or padding levels where levels are skipped, relative styles, a different list at the
// same depth, the end of the page, and a level beyond any real list.
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"

namespace {

using convertpasstest::PassTest;
using convertpasstest::readAll;

// Every list style's texts name it: "<N>", "</N>", "<pN>", "</pN>". List1 to List3 are a level
// family (List1 the parent of List2, List2 of List3); Num3 has none; Indent and Quote are
// relative; Deep asks for more levels than a list can have.
std::string listStyle(const std::string& name, const std::string& level,
                      const std::string& options = "0") {
    return "style paragraph " + name + "\n  Level " + level + "\n  Options " + options +
           "\n  Open <" + name + ">\n  Close </" + name + ">\n  OpenPad <p" + name +
           ">\n  ClosePad </p" + name + ">\n";
}

std::string levelsTemplate() {
    return "style paragraph Body\n" + listStyle("List1", "1") + listStyle("List2", "2") +
           listStyle("List3", "3") + listStyle("Num3", "3") + listStyle("Bullet1", "1") +
           listStyle("Indent", "1", "0x10") + listStyle("Quote", "1", "0x10") +
           listStyle("Same", "0", "0x10") + listStyle("Deep", "2147483647") +
           "style page Default\n  Macro [$DATA;]\n  prop raz:extension html\n";
}

class frameConvertPassLevelsTest : public PassTest {
  protected:
    // What the paragraph of the style expands before its text.
    std::string fParagraph(frameConvertPass& pass, const std::string& style) {
        bString out;
        pass.fPushOutput(out);
        pass.fExpandListText(bString(style), fParagraphStyle(style.c_str()));
        EXPECT_TRUE(pass.fPopOutput(out));
        return out.str();
    }
    // What the end of the page closes.
    std::string fEnd(frameConvertPass& pass) {
        bString out;
        pass.fPushOutput(out);
        pass.fCloseListText();
        EXPECT_TRUE(pass.fPopOutput(out));
        return out.str();
    }
};

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST_F(frameConvertPassLevelsTest, ParagraphsOpenAndCloseTheirLevels) {
    fMake(levelsTemplate());
    const struct {
        const char* what;
        std::vector<std::string> styles;
        std::vector<std::string> opened;
        std::string end;
    } cases[] = {
        {"a skipped level without a parent chain is a padding level",
         {"List1", "Num3", "List1", "List2"},
         {"<List1>", "<pNum3><Num3>", "</Num3></pNum3>", "<List2>"},
         "</List2></List1>"},
        {"skipped levels are named by the parent chain",
         {"Body", "List3", "Body"},
         {"", "<List1><List2><List3>", "</List3></List2></List1>"},
         ""},
        {"an open ancestor at its own level stays open",
         {"List1", "List3"},
         {"<List1>", "<List2><List3>"},
         "</List3></List2></List1>"},
        {"a list that is no ancestor is closed first",
         {"Bullet1", "List3"},
         {"<Bullet1>", "</Bullet1><List1><List2><List3>"},
         "</List3></List2></List1>"},
        {"a different list at the same depth starts a new list",
         {"List1", "List1", "Bullet1"},
         {"<List1>", "", "</List1><Bullet1>"},
         "</Bullet1>"},
        {"a relative style nests one level in; again, it stays",
         {"List1", "Indent", "Indent", "Body"},
         {"<List1>", "<Indent>", "", "</Indent></List1>"},
         ""},
        {"a relative style in the relative set closes back to its own level",
         {"List1", "Indent", "Quote", "Indent"},
         {"<List1>", "<Indent>", "<Quote>", "</Quote>"},
         "</Indent></List1>"},
        {"a relative style of level 0 stays at the current level",
         {"List1", "Same", "List1"},
         {"<List1>", "", ""},
         "</List1>"},
        {"a list nests inside a relative level",
         {"Indent", "List2"},
         {"<Indent>", "<List2>"},
         "</List2></Indent>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        std::vector<std::string> opened;
        for (const std::string& style : c.styles) {
            opened.push_back(fParagraph(pass, style));
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(fEnd(pass), c.end);
        EXPECT_EQ(fEnd(pass), "");
    }
    EXPECT_TRUE(app.logged.empty());
}

TEST_F(frameConvertPassLevelsTest, TheEndOfThePageClosesTheLevelsInThePage) {
    fMake(levelsTemplate());
    {
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        for (const char* style : {"List1", "Num3", "List1", "List2"}) {
            pass.fExpandListText(bString(style), fParagraphStyle(style));
        }
        ASSERT_TRUE(pass.fCleanup());
    }
    EXPECT_EQ(readAll(fixture.scratch.root + "/project/out/a.html"),
              "[<List1><pNum3><Num3></Num3></pNum3><List2></List2></List1>]");
}

TEST_F(frameConvertPassLevelsTest, ALevelBeyondAnyListIsTakenAsTheHundredth) {
    fMake(levelsTemplate());
    {
        // The pre-conversion runs over the same paragraphs first: the conversion reports.
        frameConvertPass pre(project, 1, true);
        ASSERT_TRUE(pre.fSetup());
        EXPECT_EQ(fParagraph(pre, "Deep"), repeat("<pDeep>", 99) + "<Deep>");
        EXPECT_TRUE(app.logged.empty());
    }
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    EXPECT_EQ(fParagraph(pass, "Deep"), repeat("<pDeep>", 99) + "<Deep>");
    EXPECT_EQ(fParagraph(pass, "Deep"), "");
    EXPECT_EQ(fLog(), (std::vector<std::string>{
                          "1 The list level 2147483647 of style Deep is above 100; 100 levels "
                          "are used."}));
    EXPECT_EQ(fParagraph(pass, "Body"), "</Deep>" + repeat("</pDeep>", 99));
    // Once per style and document.
    EXPECT_EQ(fParagraph(pass, "Deep"), repeat("<pDeep>", 99) + "<Deep>");
    EXPECT_EQ(app.logged.size(), 1u);
    // A relative style on top of the deepest level stays there.
    EXPECT_EQ(fParagraph(pass, "Indent"), "");
    ASSERT_EQ(app.logged.size(), 2u);
    EXPECT_EQ(fLog()[1], "1 The list level 101 of style Indent is above 100; 100 levels are used.");
    EXPECT_EQ(fEnd(pass), "</Deep>" + repeat("</pDeep>", 99));
}

}  // namespace
