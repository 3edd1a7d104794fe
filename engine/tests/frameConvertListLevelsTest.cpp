// List levels apart from the pass: the texts a paragraph's style opens and closes go through the
// expander in nesting order, the skipped levels are named by the parent relations learnt from
// the style set (padding levels without them), a level beyond any list is the hundredth, and a
// style gone from the set closes its level without text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertListLevels.h"
#include "frameTemplateDescription.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// Every list style's texts name it: "<N>", "</N>", "<pN>", "</pN>". List1 to List3 are a level
// family; Num3 has no parent; Indent is relative; Deep asks for more levels than a list can have.
std::string levelStyleText(const std::string& name, const std::string& level,
                           const std::string& options = "0") {
    return "style paragraph " + name + "\n  Level " + level + "\n  Options " + options +
           "\n  Open <" + name + ">\n  Close </" + name + ">\n  OpenPad <p" + name +
           ">\n  ClosePad </p" + name + ">\n";
}

class frameConvertListLevelsTest : public ::testing::Test {
  protected:
    frameConvertListLevelsTest() {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
        frameTemplateDescription description;
        bString error;
        const std::string text = "style paragraph Body\n" + levelStyleText("List1", "1") +
                                 levelStyleText("List2", "2") + levelStyleText("List3", "3") +
                                 levelStyleText("Num3", "3") + levelStyleText("Bullet1", "1") +
                                 levelStyleText("Indent", "1", "0x10") +
                                 levelStyleText("Deep", "500");
        EXPECT_TRUE(description.fRead(text, "t.desc", project, error)) << error.str();
    }
    vdtStyleSet_Entry& fParagraphs() { return project.StyleSets().Data().fAt(0).Paragraphs(); }
    // What the paragraph of the style expands before its text.
    std::string fParagraph(frameConvertListLevels& levels, const std::string& style) {
        expanded.clear();
        EXPECT_TRUE(fParagraphs().Hash().fLookup(bString(style))) << style;
        levels.fExpandListText(bString(style), fParagraphs().Hash().fValue());
        return expanded;
    }
    frameConvertListLevels::TextExpander fExpander() {
        return [this](const bString& text) { expanded += text.str(); };
    }

    vdtFileSet project;
    std::string expanded;
};

TEST_F(frameConvertListLevelsTest, ParagraphsOpenAndCloseTheirLevelsThroughTheExpander) {
    const struct {
        const char* what;
        bool learnParents;
        std::vector<std::string> styles;
        std::vector<std::string> opened;
        int level;
    } cases[] = {
        {"skipped levels are named by the parent chain",
         true,
         {"List3", "Body"},
         {"<List1><List2><List3>", "</List3></List2></List1>"},
         0},
        {"without the parent relations they are padding levels",
         false,
         {"List3"},
         {"<pList3><pList3><List3>"},
         3},
        {"a skipped level without a parent is a padding level",
         true,
         {"List1", "Num3"},
         {"<List1>", "<pNum3><Num3>"},
         3},
        {"a different list at the same depth starts a new list",
         true,
         {"List1", "List1", "Bullet1"},
         {"<List1>", "", "</List1><Bullet1>"},
         1},
        {"a relative style nests one level in, and stays",
         true,
         {"List1", "Indent", "Indent"},
         {"<List1>", "<Indent>", ""},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frameConvertListLevels levels(project, false, fExpander());
        if (c.learnParents) {
            levels.fResetStyleLevelInfo();
        }
        std::vector<std::string> opened;
        for (const std::string& style : c.styles) {
            opened.push_back(fParagraph(levels, style));
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(levels.fLevel(), c.level);
        expanded.clear();
        levels.fCloseAllLevels();
        EXPECT_EQ(levels.fLevel(), 0);
        levels.fCloseLevel();
        EXPECT_EQ(levels.fLevel(), 0);
    }
}

TEST_F(frameConvertListLevelsTest, ALevelBeyondAnyListIsTheHundredth) {
    // Without the report the levels need no application to log to.
    frameConvertListLevels levels(project, false, fExpander());
    levels.fResetStyleLevelInfo();
    std::string pads;
    for (int i = 1; i < frameConvertListLevels::kMaxLevel; ++i) {
        pads += "<pDeep>";
    }
    EXPECT_EQ(fParagraph(levels, "Deep"), pads + "<Deep>");
    EXPECT_EQ(levels.fLevel(), frameConvertListLevels::kMaxLevel);
    EXPECT_EQ(fParagraph(levels, "Deep"), "");
    expanded.clear();
    ASSERT_TRUE(fParagraphs().Hash().fLookup(bString("List1")));
    levels.fOpenLevelsTo(500, bString("List1"), fParagraphs().Hash().fValue());
    EXPECT_EQ(expanded, "");
    EXPECT_EQ(levels.fLevel(), frameConvertListLevels::kMaxLevel);
}

TEST_F(frameConvertListLevelsTest, AStyleGoneFromTheSetClosesWithoutText) {
    frameConvertListLevels levels(project, false, fExpander());
    levels.fResetStyleLevelInfo();
    EXPECT_EQ(fParagraph(levels, "List1"), "<List1>");
    EXPECT_EQ(fParagraph(levels, "Indent"), "<Indent>");
    for (int row = 0; row < fParagraphs().aRows(); ++row) {
        if (fParagraphs().fNameAt(row) == bString("List1")) {
            fParagraphs().fDeleteData(row);
        }
    }
    ASSERT_FALSE(fParagraphs().Hash().fLookup(bString("List1")));
    expanded.clear();
    levels.fCloseAllLevels();
    EXPECT_EQ(expanded, "</Indent>");
    EXPECT_EQ(levels.fLevel(), 0);
}

}  // namespace
