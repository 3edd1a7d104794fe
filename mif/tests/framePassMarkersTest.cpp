// Marker classification: the type names a pass sees, hypertext links that stay open until
// something closes them, and the splitting of hypertext and cross-reference marker texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PassTestSupport.h"

namespace {

using passtest::PassProject;

// Records the type name each Marker_End call sees.
class MarkerPass : public passtest::ProbePass {
  public:
    using framePass::mHypertextPending;
    using framePass::mMarkerText;
    using framePass::mMarkerTypeName;
    using ProbePass::ProbePass;

    // Keeps a copy of the name as it is at the moment of the call. The pass also calls this itself
    // when it closes an open link, so those calls land in the list next to the ones made by a
    // test.
    void Marker_End() override { ends.emplace_back(mMarkerTypeName.view()); }

    // A whole hypertext marker as the reader steps through it, its own end included.
    void hypertext(const char* text) {
        // The type has to come before the text, because the text is classified according to the
        // type and may replace the type's name.
        Marker_MType(8);
        Marker_MText(text);
        Marker_End();
    }

    std::vector<std::string> ends;
};

class framePassMarkersTest : public PassProject {
  protected:
    MarkerPass pass() { return MarkerPass(project, 1, none); }

    // Makes rectangle 1 a body page's and rectangle 2 one placed in frame 3, then puts the
    // pass's line in the one asked for.
    static void placeLine(MarkerPass& probe, bool inFrame) {
        // The context is set before each rectangle is announced, since the same TextRect_ID call
        // serves for a page's rectangle and a frame's. The line at the end refers to its rectangle
        // by number alone, so both must be known by then.
        probe.fSetContext(framePass::stPage);
        probe.Page_PageType(framePass::kwBodyPage);
        probe.TextRect_ID(1);
        probe.fSetContext(framePass::stAFrames);
        probe.Frame_ID(3);
        probe.TextRect_ID(2);
        probe.ParaLine_TextRectID(inFrame ? 2 : 1);
    }
};

TEST_F(framePassMarkersTest, MarkerTypesAreNamedByNumberOrByTheirOwnName) {
    MarkerPass probe = pass();
    // Numbers without a name of their own, negative ones included, become "Type" and the number.
    const std::pair<int, const char*> cases[] = {
        {0, "Header/Footer 1"},   {2, "Index"},    {8, "Hypertext"}, {9, "Cross-Ref"},
        {10, "Conditional Text"}, {11, "Type 11"}, {-1, "Type -1"},  {25, "Type 25"}};
    for (const auto& [type, name] : cases) {
        probe.Marker_MType(type);
        EXPECT_EQ(probe.mMarkerTypeName, name) << type;
    }
    // A marker with its own name keeps it, even when its text looks like a hypertext command.
    probe.Marker_MTypeName("Glossary Term");
    probe.Marker_MText("gotolink x");
    EXPECT_EQ(probe.mMarkerTypeName, "Glossary Term");
    EXPECT_EQ(probe.mMarkerText, "gotolink x");

    // Type 9 is first called "Cross-Ref", as in the table above; the text then turns it into
    // "X-Ref Tag" and opens no link.
    probe.Marker_MType(9);
    probe.Marker_MText("31415: Heading");
    EXPECT_EQ(probe.mMarkerTypeName, "X-Ref Tag");
    EXPECT_FALSE(probe.mHypertextPending);
}

// The command must match exactly: GotoLink with capitals and URLx with a letter too many are both
// unknown. In frame text the commands that open a link get "Image " before their names, while tags
// and unknown commands are called the same in both places.
TEST_F(framePassMarkersTest, HypertextCommandsAreClassifiedByTheirFirstWord) {
    struct Case {
        const char* text;
        const char* body;
        const char* frame;
        bool opens;
    };
    const Case cases[] = {
        {"newlink Chapter 1", "Hyper Tag", "Hyper Tag", false},
        {"message URL http://x", "Hyper Goto URL", "Image Hyper Goto URL", true},
        {"message URLx", "Hyper Unknown", "Hyper Unknown", false},
        {"message other", "Hyper Unknown", "Hyper Unknown", false},
        {"openpage a.fm", "Hyper Goto File", "Image Hyper Goto File", true},
        {"nextpage", "Hyper Goto File", "Image Hyper Goto File", true},
        {"gotolink a.fm:Intro", "Hyper Goto File&Tag", "Image Hyper Goto File&Tag", true},
        {"openObjectIdFitWin b.fm:2 7", "Hyper Goto File&Tag", "Image Hyper Goto File&Tag", true},
        {"GotoLink Intro", "Hyper Unknown", "Hyper Unknown", false},
        {"", "Hyper Unknown", "Hyper Unknown", false},
    };
    for (const bool inFrame : {false, true}) {
        for (const Case& c : cases) {
            // A new pass for each case, so that a link left open by one cannot add a closing to
            // the next.
            MarkerPass probe = pass();
            placeLine(probe, inFrame);
            probe.Marker_MType(8);
            probe.Marker_MText(c.text);
            EXPECT_EQ(probe.mMarkerTypeName, inFrame ? c.frame : c.body) << c.text;
            EXPECT_EQ(probe.mHypertextPending, c.opens) << c.text;
        }
    }
}

TEST_F(framePassMarkersTest, AnOpenLinkEndsAtTheNextLinkTheParagraphsEndOrTheElementsEnd) {
    MarkerPass probe = pass();
    placeLine(probe, false);
    probe.hypertext("gotolink a.fm:One");
    probe.Marker_MType(8);
    // The text alone closes the first link: "Hyper End" is recorded before this marker's own end
    // has been called. Afterwards the name is set again for the new link.
    probe.Marker_MText("gotolink Two");
    EXPECT_EQ(probe.ends, (std::vector<std::string>{"Hyper Goto File&Tag", "Hyper End"}));
    EXPECT_EQ(probe.mMarkerTypeName, "Hyper Goto File&Tag");
    probe.Marker_End();
    // A tag or an unknown command leaves the link open.
    probe.hypertext("newlink here");
    probe.hypertext("unknown command");
    probe.Para_End1(false, false);
    // The second call finds no open link and must not record another "Hyper End".
    probe.Para_End1(false, false);
    EXPECT_EQ(probe.ends,
              (std::vector<std::string>{"Hyper Goto File&Tag", "Hyper End", "Hyper Goto File&Tag",
                                        "Hyper Tag", "Hyper Unknown", "Hyper End"}));

    // In frame text, closed by the end of an element.
    MarkerPass framed = pass();
    placeLine(framed, true);
    framed.hypertext("gotolink Intro");
    framed.ElementEnd_Begin0(bString("Sec"));
    framed.ElementEnd_Begin0(bString("Sec"));
    EXPECT_EQ(framed.ends,
              (std::vector<std::string>{"Image Hyper Goto File&Tag", "Image Hyper End"}));
    EXPECT_FALSE(framed.mHypertextPending);
}

TEST(framePassLinkTest, HypertextCommandsSplitIntoFileLinkAndUrl) {
    struct Case {
        const char* text;
        const char* file;
        int kind;
        const char* target;
        bool url;
    };
    // In the path with a drive letter the first colon belongs to the file, and the one before
    // Intro splits off the target. Object commands carry a kind and a number: "b.fm:5 9x" gives
    // kind 5 and "9", the digits up to the x. Kind 4 is not taken, which leaves kind 0 and an
    // empty target, though the file is still filled in.
    const Case cases[] = {
        {"newlink Chapter 1", "", 0, "Chapter 1", false},
        {"newlink   spaced", "", 0, "spaced", false},
        {"gotolink other.fm:Intro", "other.fm", 0, "Intro", false},
        {"gotolink Intro", "", 0, "Intro", false},
        {"gotolink C:\\docs\\a.fm:Intro", "C:\\docs\\a.fm", 0, "Intro", false},
        {"gotoObjectId book.fm:2 12345", "book.fm", 2, "12345", false},
        {"openObjectId 1 77", "", 1, "77", false},
        {"gotoObjectId b.fm:5 9x", "b.fm", 5, "9", false},
        {"gotoObjectId b.fm:4 12", "b.fm", 0, "", false},
        {"gotoObjectId b.fm:", "b.fm", 0, "", false},
        {"message URL target.htm", "target.htm", 0, "", true},
        {"Message url   http://a b", "http://a b", 0, "", true},
        {"message other", "", 0, "", false},
        {"opennew a.fm:x", "a.fm", 0, "", false},
        {"openpage a.fm:3", "a.fm", 0, "", false},
        {"gotopage 3", "", 0, "", false},
        {"nextpage", "", 0, "nextpage", false},
        {"", "", 0, "", false},
        {"gotolink ", "", 0, "", false},
    };
    for (const Case& c : cases) {
        // All three results start out with wrong values, so a case that expects them empty or
        // false fails if the function leaves them untouched.
        bString file("stale");
        frameLinks link(frameLinks::eXRefTag, "stale");
        bool url = true;
        framePass::ParseHypertextFileAndTag(c.text, file, link, url);
        EXPECT_EQ(file, c.file) << c.text;
        EXPECT_EQ(static_cast<int>(link.aKind()), c.kind) << c.text;
        EXPECT_EQ(link.aTarget(), c.target) << c.text;
        EXPECT_EQ(url, c.url) << c.text;
    }
}

// Only digits at the very start count as a number: "31415: Heading" gives "31415", but " 12"
// begins with a blank and is kept whole.
TEST(framePassLinkTest, ACrossReferenceTagIsItsLeadingNumberOrTheWholeText) {
    const std::pair<const char*, const char*> cases[] = {
        {"31415: Heading", "31415"}, {"Heading", "Heading"}, {"", ""}, {" 12", " 12"}, {"7", "7"}};
    for (const auto& [text, expected] : cases) {
        bString tag("stale");
        framePass::ParseXRefLinkTag(text, tag);
        EXPECT_EQ(tag, expected) << text;
    }
}

}  // namespace
