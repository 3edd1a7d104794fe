// The text of hidden conditions in a saved MIF file: out of the flows, on a hidden page.
#include <gtest/gtest.h>

#include <string>

#include "FdkTestSupport.h"
#include "fdkHiddenText.h"

namespace {

// Two conditions, A hidden and B shown, text under each, under both, and the state running on
// into the next line, ending with the flow.
std::string document(const std::string& showAll, const std::string& stateOfA) {
    // Both arguments are pasted in as bare MIF keywords, Yes or No and CHidden or CShown. The one
    // text rectangle has ID 7, so a rectangle added by the move needs another ID.
    return "<MIFFile 2015>\n"
           "<ConditionCatalog\n"
           " <Condition <CTag `A'> <CState " +
           stateOfA +
           ">>\n"
           " <Condition <CTag `B'> <CState CShown>>\n"
           ">\n"
           "<Document <DShowAllConditions " +
           showAll +
           ">>\n"
           "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
           "<TextFlow\n"
           " <Para\n"
           "  <ParaLine <TextRectID 7>\n"
           "   <String `plain '>\n"
           "   <Conditional <InCondition `A'>>\n"
           "   <String `in A '>\n"
           "   <Char EmDash>\n"
           "   <Conditional <InCondition `A'> <InCondition `B'>>\n"
           "   <String `in A and B '>\n"
           "   <Conditional <InCondition `A'>>\n"
           "  >\n"
           "  <ParaLine\n"
           "   <String `still A'>\n"
           "   <Unconditional>\n"
           "   <String ` after'>\n"
           "  >\n"
           " >\n"
           ">\n"
           "<TextFlow <Para <ParaLine <String `next flow'>>>>\n";
}

// Pins the whole output for A hidden and B shown, so a change in spacing or statement order fails
// it too.
TEST(FdkHiddenText, TextOfHiddenConditionsMovesOntoAHiddenPage) {
    // Text under both conditions stays, since B is still shown. Every Conditional and
    // Unconditional also stays in the flow, even where its text has gone, so the state of the
    // remaining text is unchanged. The two moved runs share one paragraph line, each behind its
    // own Conditional, and the new page's rectangle takes ID 8, one past the 7 in use.
    EXPECT_EQ(fdkMoveHiddenText(document("No", "CHidden")),
              "<MIFFile 2015>\n"
              "<ConditionCatalog\n"
              " <Condition <CTag `A'> <CState CHidden>>\n"
              " <Condition <CTag `B'> <CState CShown>>\n"
              ">\n"
              "<Document <DShowAllConditions No>>\n"
              "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
              "<Page <PageType HiddenPage> <TextRect <ID 8>>>\n"
              "<TextFlow\n"
              " <Para\n"
              "  <ParaLine <TextRectID 7>\n"
              "   <String `plain '>\n"
              "   <Conditional <InCondition `A'>>\n"
              "   <Conditional <InCondition `A'> <InCondition `B'>>\n"
              "   <String `in A and B '>\n"
              "   <Conditional <InCondition `A'>>\n"
              "  >\n"
              "  <ParaLine\n"
              "   <Unconditional>\n"
              "   <String ` after'>\n"
              "  >\n"
              " >\n"
              ">\n"
              "<TextFlow <Para <ParaLine <String `next flow'>>>>\n"
              "<TextFlow <TFTag `HIDDEN'>\n"
              " <Para\n"
              "  <ParaLine <TextRectID 8>\n"
              "   <Conditional <InCondition `A'>>\n"
              "   <String `in A '>\n"
              "   <Char EmDash>\n"
              "   <Conditional <InCondition `A'>>\n"
              "   <String `still A'>\n"
              "  >\n"
              " >\n"
              ">\n");
}

TEST(FdkHiddenText, NothingMovesWhileTheTextIsShown) {
    // In turn: show-all overrides a hidden A, neither condition is hidden, and the input is not
    // readable MIF.
    for (const std::string& text :
         {document("Yes", "CHidden"), document("No", "CShown"), std::string("not <MIF")}) {
        EXPECT_EQ(fdkMoveHiddenText(text), text);
    }
}

// The open document keeps the text: shown again, it is saved where it stood.
TEST_F(FdkSessionTest, HiddenTextComesBackWhenItsConditionIsShownAgain) {
    // Show-all is No, so A's state alone decides whether text moves.
    const std::string original = document("No", "CShown");
    const fdkObj doc = fOpen(fWrite("doc.mif", original));
    ASSERT_NE(doc, 0u);
    const fdkObj first = F_ApiGetId(doc, doc, 124);
    // With this property at 0 the save must match a document whose A is CHidden; setting it to 1
    // below must bring CShown back.
    F_ApiSetInt(doc, first, 1139, 0);
    ASSERT_TRUE(fSave(doc, fPath("hidden.mif")));
    // The expected text comes from the function itself, whose output the first test spells out.
    EXPECT_EQ(fdkReadAll(fPath("hidden.mif")), fdkMoveHiddenText(document("No", "CHidden")));
    F_ApiSetInt(doc, first, 1139, 1);
    ASSERT_TRUE(fSave(doc, fPath("shown.mif")));
    // Comparing the whole file also shows that no hidden page or flow from the earlier save was
    // left in the open document.
    EXPECT_EQ(fdkReadAll(fPath("shown.mif")), original);
}

}  // namespace
