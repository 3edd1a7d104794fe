// Level families of paragraph styles: which style is the parent of another.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModelTestSupport.h"
#include "styles/vdtStyleLevelInfo.h"
#include "styles/vdtStyleSet.h"

namespace {

using Parents = std::vector<std::pair<std::string, std::string>>;

// The parents of the styles, in the order given, after building the families of a set whose
// Paragraphs table holds them.
Parents parentsOf(const std::vector<std::pair<const char*, int>>& styles) {
    vdtStyleSet set;
    set.fConstruct();
    for (const auto& [name, level] : styles) {
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        style->Level().aValue() = level;
        EXPECT_EQ(set.Paragraphs().fInsertData(vdtFSToken(vdtFSToken::eParagraphs),
                                               new bString(name), style),
                  1);
    }
    vdtStyleLevelInfo info;
    info.fSetLevelFamilyParents(set);
    Parents parents;
    for (const auto& [name, level] : styles) {
        if (info.fLookupParentStyleName(name)) {
            parents.emplace_back(name, info.fParentStyleName().view());
        }
    }
    return parents;
}

TEST(vdtStyleLevelInfoTest, ParentsAreOneLevelBelowWithTheSameNameButItsNumbers) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, int>> styles;
        Parents parents;
    } cases[] = {
        {"a heading family",
         {{"Heading1", 1}, {"Heading2", 2}, {"Heading3", 3}},
         {{"Heading2", "Heading1"}, {"Heading3", "Heading2"}}},
        {"the first match in row order, anywhere in the name",
         {{"AHead1", 1}, {"Head1", 1}, {"Head2", 2}},
         {{"Head2", "AHead1"}}},
        {"no number, or level 0, is no member",
         {{"Heading", 1}, {"Heading2", 2}, {"List0", 1}, {"List1", 0}, {"List2", 2}},
         {}},
        {"a missing level breaks the family", {{"Step1", 1}, {"Step3", 3}}, {}},
        {"several numbers",
         {{"L1x1", 1}, {"L2x2", 2}, {"T10", 9}, {"T11", 10}},
         {{"L2x2", "L1x1"}, {"T11", "T10"}}},
        {"pattern characters in a name stay pattern syntax",
         {{"a.1", 1}, {"ab1", 1}, {"a.2", 2}},
         {{"a.2", "a.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parentsOf(c.styles), c.parents);
    }
}

TEST(vdtStyleLevelInfoTest, ALookupWithoutParentKeepsTheLastOne) {
    vdtStyleSet set;
    set.fConstruct();
    for (const auto& [name, level] : {std::pair{"H1", 1}, std::pair{"H2", 2}}) {
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        style->Level().aValue() = level;
        set.Paragraphs().fInsertData(vdtFSToken(vdtFSToken::eParagraphs), new bString(name), style);
    }
    vdtStyleLevelInfo info;
    EXPECT_DEATH((void)info.fParentStyleName(), "no parent looked up");
    info.fReset(set);
    ASSERT_TRUE(info.fLookupParentStyleName("H2"));
    EXPECT_FALSE(info.fLookupParentStyleName("H1"));
    EXPECT_EQ(info.fParentStyleName(), "H1");

    const vdtStyleLevelInfo copy(info);
    vdtStyleSet empty;
    empty.fConstruct();
    info.fReset(empty);
    EXPECT_FALSE(info.fLookupParentStyleName("H2"));
}

}  // namespace
