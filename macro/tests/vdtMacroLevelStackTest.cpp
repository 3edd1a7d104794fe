// The level stack: levels, their styles and padding flags, and the relative sets that enclosing
// levels hand on.
#include <gtest/gtest.h>

#include "vdtMacroLevelStack.h"

namespace {

// An empty stack answers as a base level 0 that has a null style name, no padding and an empty
// relative set. The second argument of `fPush` is the padding flag, the third says whether the
// style is relative.
TEST(vdtMacroLevelStack, OpensAndClosesLevelsAboveAFixedBase) {
    vdtMacroLevelStack stack;
    EXPECT_EQ(stack.fLevel(), 0);
    EXPECT_TRUE(stack.fTopPublisherStyleName().isNull());
    EXPECT_FALSE(stack.fTopPaddingLevel());
    EXPECT_EQ(stack.fTopRelativeSet().fEntries(), 0u);

    stack.fPush(bString("UL"), false, true);
    stack.fPush(bString("LI"), true, false);
    EXPECT_EQ(stack.fLevel(), 2);
    EXPECT_EQ(stack.fTopPublisherStyleName(), bString("LI"));
    EXPECT_TRUE(stack.fTopPaddingLevel());

    stack.fPop();
    EXPECT_EQ(stack.fLevel(), 1);
    EXPECT_EQ(stack.fTopPublisherStyleName(), bString("UL"));
    EXPECT_FALSE(stack.fTopPaddingLevel());
    stack.fPop();
    // Two levels were opened and this is the third pop: the base stays, and the level does not go
    // below 0.
    stack.fPop();
    EXPECT_EQ(stack.fLevel(), 0);
    EXPECT_TRUE(stack.fTopPublisherStyleName().isNull());
}

// Each push extends the set of the level below only if its own style is relative. The sets are
// {UL}, {UL} with OL left out, then {UL, DL}; a pop brings back the smaller one.
TEST(vdtMacroLevelStack, ARelativeStyleIsInTheSetOfEveryLevelInsideIt) {
    vdtMacroLevelStack stack;
    stack.fPush(bString("UL"), false, true);
    EXPECT_TRUE(stack.fTopRelativeSet().fContains(bString("UL")));
    stack.fPush(bString("OL"), false, false);
    stack.fPush(bString("DL"), false, true);
    EXPECT_TRUE(stack.fTopRelativeSet().fContains(bString("UL")));
    EXPECT_FALSE(stack.fTopRelativeSet().fContains(bString("OL")));
    EXPECT_TRUE(stack.fTopRelativeSet().fContains(bString("DL")));
    stack.fPop();
    EXPECT_FALSE(stack.fTopRelativeSet().fContains(bString("DL")));
    EXPECT_EQ(stack.fTopRelativeSet().fEntries(), 1u);
    stack.fPop();
    stack.fPop();
    EXPECT_EQ(stack.fTopRelativeSet().fEntries(), 0u);
}

// OL is added to the original set after the entry was made, so the one element found in the copy
// shows that the entry holds a set of its own.
TEST(vdtMacroLevelStackEntry, CopiesItsStyleFlagAndSet) {
    bSetbString set;
    set.fInsert(bString("UL"));
    const vdtMacroLevelStackEntry entry(bString("LI"), true, set);
    set.fInsert(bString("OL"));
    const vdtMacroLevelStackEntry copy(entry);
    EXPECT_EQ(copy.aStyleName(), bString("LI"));
    EXPECT_TRUE(copy.aPadding());
    EXPECT_EQ(copy.aRelativeSet().fEntries(), 1u);
    EXPECT_EQ(copy.isA(), 0x543);
}

}  // namespace
