// Format properties: how Pgf and Font values become style-sheet properties, the defaults, and
// the catalogs and current maps the steps of a paragraph and an in-line Font keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PassTestSupport.h"

namespace {

using passtest::PassProject;
using Expected = std::vector<std::pair<const char*, const char*>>;

// Keeps the type name of each marker as it ends, so a test can see marker ends that the pass
// itself sends and the test never called for. The name is copied, because the view would not
// outlast a change of mMarkerTypeName.
class PropsPass : public passtest::ProbePass {
  public:
    using ProbePass::ProbePass;
    void Marker_End() override { ends.emplace_back(mMarkerTypeName.view()); }
    std::vector<std::string> ends;
};

// fLookup leaves the map standing on the entry it found and aValue reads that entry, so the two
// calls belong together. A missing name gives "<absent>", which keeps it apart from a name that is
// present with an empty value; the default maps hold such values.
std::string valueOf(const bHashbStringbString& map, const char* name) {
    return map.fLookup(bString(name)) ? std::string(map.aValue().view()) : "<absent>";
}

bHashbStringbString asMap(const framePropertySet& props) {
    bHashbStringbString map;
    props.fAsMap(map);
    return map;
}

// Checks only the names listed in the row. A property the map holds beyond them goes unnoticed, so
// a row that wants one missing has to list it as "<absent>".
void expectProps(const bHashbStringbString& map, const Expected& expected, const std::string& row) {
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(valueOf(map, name), value) << row << ": " << name;
    }
}

class framePassPropsTest : public PassProject {
  protected:
    // The pass is built directly in the caller's variable, so the class needs no copy or move to
    // be returned here.
    PropsPass pass() { return PropsPass(project, 1, none); }
};

// Each row sets a few values on an otherwise default framePgfValues, so an expected "<absent>"
// shows that a value left unset writes no property.
TEST_F(framePassPropsTest, PgfValuesBecomeProperties) {
    struct Row {
        const char* what;
        std::function<void(framePgfValues&)> set;
        Expected expected;
    };
    // Lengths go in as inches and come out as points, times 72. The text indent is the first
    // indent minus the left one, and an unset first indent counts as 0: a left indent of 1.0 alone
    // gives a margin of 72 and a text indent of (0 - 1) * 72 = -72. With no left indent, 0.5 gives
    // 36 and no margin at all.
    const std::vector<Row> rows{
        {"left indent only",
         [](framePgfValues& v) { v.PgfLIndent = 1.0; },
         {{"margin-left", "72.000000"}, {"text-indent", "-72.000000"}, {"margin-top", "<absent>"}}},
        {"first and left indent",
         [](framePgfValues& v) {
             // The margin is 0.25 * 72 = 18 and the text indent (0.5 - 0.25) * 72 = 18. Unequal
             // inputs with equal results still tell the two formulas apart from a plain 0.5 * 72 =
             // 36.
             v.PgfFIndent = 0.5;
             v.PgfLIndent = 0.25;
         },
         {{"margin-left", "18.000000"}, {"text-indent", "18.000000"}}},
        {"first indent only",
         [](framePgfValues& v) { v.PgfFIndent = 0.5; },
         {{"text-indent", "36.000000"}, {"margin-left", "<absent>"}}},
        {"spacing and right indent",
         [](framePgfValues& v) {
             // Zero is a set value and has to be written as "0.000000"; testing the number instead
             // of whether it was set would lose it.
             v.PgfSpBefore = 0.0;
             v.PgfSpAfter = 0.125;
             v.PgfRIndent = 2.0;
         },
         {{"margin-top", "0.000000"},
          {"margin-bottom", "9.000000"},
          {"margin-right", "144.000000"}}},
        {"oblique before italic",
         [](framePgfValues& v) { v.PgfFont.FAngle = "Oblique Italic"; },
         {{"font-style", "oblique"}}},
        {"kursiv",
         [](framePgfValues& v) { v.PgfFont.FAngle = "KURSIV"; },
         {{"font-style", "italic"}}},
        {"upright",
         [](framePgfValues& v) { v.PgfFont.FAngle = "Regular"; },
         {{"font-style", "normal"}}},
        {"book is bold",
         [](framePgfValues& v) { v.PgfFont.FWeight = "Book"; },
         {{"font-weight", "bold"}}},
        {"light",
         [](framePgfValues& v) { v.PgfFont.FWeight = "Light"; },
         {{"font-weight", "normal"}}},
        {"strike without underline",
         [](framePgfValues& v) {
             // An underlining that is given, but as none, must not stop the strike from being
             // looked at.
             v.PgfFont.FUnderlining = framePass::kwFNoUnderlining;
             v.PgfFont.FStrike = framePass::kwYes;
         },
         {{"text-decoration", "line-through"}}},
        {"strike wins over overline",
         [](framePgfValues& v) {
             // One property holds the result, so the values do not add up: with both strike and
             // overline on, only line-through is written.
             v.PgfFont.FUnderlining = framePass::kwFNoUnderlining;
             v.PgfFont.FStrike = framePass::kwYes;
             v.PgfFont.FOverline = framePass::kwYes;
         },
         {{"text-decoration", "line-through"}}},
        {"double underline",
         [](framePgfValues& v) { v.PgfFont.FUnderlining = framePass::kwFDouble; },
         {{"text-decoration", "underline"}}},
        {"overline alone sets nothing",
         [](framePgfValues& v) { v.PgfFont.FOverline = framePass::kwYes; },
         {{"text-decoration", "<absent>"}}},
        {"colour missing from the catalog",
         [](framePgfValues& v) { v.PgfFont.FColor = "Mauve"; },
         {{"color", "#000000"}}},
        {"colour of the catalog",
         [](framePgfValues& v) { v.PgfFont.FColor = "Red"; },
         {{"color", "#ff0000"}}},
        {"run-in",
         [](framePgfValues& v) { v.PgfPlacementStyle = framePass::kwRunIn; },
         {{"display", "inline"}}},
        {"straddle",
         [](framePgfValues& v) { v.PgfPlacementStyle = framePass::kwStraddle; },
         {{"display", "block"}}},
        {"small caps",
         [](framePgfValues& v) { v.PgfFont.FCase = framePass::kwFSmallCaps; },
         {{"font-variant", "small-caps"}, {"text-transform", "none"}}},
        {"upper case",
         [](framePgfValues& v) { v.PgfFont.FCase = framePass::kwFUppercase; },
         {{"font-variant", "<absent>"}, {"text-transform", "uppercase"}}},
        {"justified",
         [](framePgfValues& v) { v.PgfAlignment = framePass::kwLeftRight; },
         {{"text-align", "justify"}}},
        {"other alignment",
         [](framePgfValues& v) { v.PgfAlignment = framePass::kwTop; },
         {{"text-align", "left"}}},
        {"superscript",
         [](framePgfValues& v) { v.PgfFont.FPosition = framePass::kwFSuperscript; },
         {{"vertical-align", "super"}}},
        {"size and leading",
         [](framePgfValues& v) {
             // The line height is the size plus the leading: 0.125 * 72 = 9 and 0.03125 * 72 =
             // 2.25 make 11.25. This is why the rows below get a line height from a size alone but
             // none from a leading alone.
             v.PgfFont.FSize = 0.125;
             v.PgfLeading = 0.03125;
         },
         {{"font-size", "9.000000"}, {"line-height", "11.250000"}}},
        {"size zero is written",
         [](framePgfValues& v) { v.PgfFont.FSize = 0.0; },
         {{"font-size", "0.000000"}, {"line-height", "0.000000"}}},
        {"leading without size",
         [](framePgfValues& v) { v.PgfLeading = 0.5; },
         {{"line-height", "<absent>"}}},
        {"number format backspace",
         [](framePgfValues& v) { v.PgfNumFormat = "S:\xA5t<n+>"; },
         {{"pgfnumformat", "S:\\bt<n+>"}}},
        {"font names",
         [](framePgfValues& v) {
             // The three names are passed on as they stand, each to a property of its own.
             v.PgfFont.FFamily = "Helvetica";
             v.PgfFont.FEncoding = "JISX0208.ShiftJIS";
             v.PgfFont.FCombinedFontName = "Mixed";
         },
         {{"font-family", "Helvetica"},
          {"fencoding", "JISX0208.ShiftJIS"},
          {"fcombinedfontname", "Mixed"}}},
    };
    PropsPass probe = pass();
    // Only Red is known here, so Mauve shows the fallback to black for a name the map lacks.
    const bHashbStringbString colours = passtest::attributes({{"Red", "#ff0000"}});
    for (const Row& row : rows) {
        // Values and property set are new for each row; a shared set would carry properties from
        // one row into the next and spoil the "<absent>" checks.
        framePgfValues values;
        row.set(values);
        framePropertySet props;
        probe.fSetPgfProps(colours, values, props);
        expectProps(asMap(props), row.expected, row.what);
    }
}

// The same empty input has two meanings. For a paragraph it clears the combined font name, while
// for a run it leaves the name that was there.
TEST_F(framePassPropsTest, AnEmptyCombinedFontNameRemovesItFromAParagraphButNotFromARun) {
    PropsPass probe = pass();
    framePropertySet props;
    props.fSet(frameProperty::eFCombinedFontName, "Mixed");
    // The copy is taken before either call, so both sets start out holding "Mixed".
    framePropertySet run = props;
    probe.fSetPgfProps(bHashbStringbString(), framePgfValues(), props);
    probe.fSetFontProps(bHashbStringbString(), frameFontValues(), run);
    EXPECT_FALSE(props.fHas(frameProperty::eFCombinedFontName));
    // With the name gone the set is empty, so default paragraph values add no property of any
    // kind.
    EXPECT_TRUE(props.isEmpty());
    EXPECT_EQ(run.fGet(frameProperty::eFCombinedFontName), "Mixed");
}

// The two sets overlap in one property and differ in the others, which covers a value replaced,
// one added and one dropped in a single assignment.
TEST(framePropertySetTest, AssigningTakesTheOtherSetsValuesAndDropsTheRest) {
    framePropertySet target;
    target.fSet(frameProperty::eColor, "#ff0000");
    target.fSet(frameProperty::eFontSize, "12");
    framePropertySet source;
    source.fSet(frameProperty::eFontSize, "9");
    source.fSet(frameProperty::eFCombinedFontName, "Mixed");
    target = source;
    EXPECT_TRUE(target == source);
    EXPECT_FALSE(target.fHas(frameProperty::eColor));
    // fGet answers a property that is not set with an empty string, so only fHas can tell it from
    // one set to nothing.
    EXPECT_EQ(target.fGet(frameProperty::eColor), "");
    EXPECT_EQ(target.fGet(frameProperty::eFontSize), "9");
    EXPECT_EQ(target.fGet(frameProperty::eFCombinedFontName), "Mixed");
    const framePropertySet empty;
    // Assigning an empty set must clear the target, not leave it alone for want of anything to
    // copy.
    target = empty;
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(target.fGet(frameProperty::eFCombinedFontName), "");
}

// The value names are the same as in a paragraph's font, yet some results differ, so fSetFontProps
// cannot simply stand in for the font part of fSetPgfProps.
TEST_F(framePassPropsTest, FontValuesSetOnlyCharacterProperties) {
    struct Row {
        const char* what;
        std::function<void(frameFontValues&)> set;
        Expected expected;
    };
    // Small caps give a text-transform of capitalize here but none in a paragraph. A size of 1/6
    // inch gives 12 points without a line height, which a paragraph would get. The 1.0 in the
    // division matters, since 1 / 6 in integers is 0.
    const std::vector<Row> rows{
        {"small caps capitalize",
         [](frameFontValues& v) { v.FCase = framePass::kwFSmallCaps; },
         {{"font-variant", "small-caps"}, {"text-transform", "capitalize"}}},
        {"size without line height",
         [](frameFontValues& v) { v.FSize = 1.0 / 6; },
         {{"font-size", "12.000000"}, {"line-height", "<absent>"}}},
        {"single underline",
         [](frameFontValues& v) { v.FUnderlining = framePass::kwFSingle; },
         {{"text-decoration", "underline"}}},
        {"subscript",
         [](frameFontValues& v) { v.FPosition = framePass::kwFSubscript; },
         {{"vertical-align", "sub"}}},
        {"heavy slanted",
         [](frameFontValues& v) {
             // Other words than Bold and Oblique lead to the same two properties. No display is
             // written, as that comes from a paragraph's placement.
             v.FWeight = "Heavy";
             v.FAngle = "Slanted";
         },
         {{"font-weight", "bold"}, {"font-style", "oblique"}, {"display", "<absent>"}}},
    };
    PropsPass probe = pass();
    for (const Row& row : rows) {
        frameFontValues values;
        row.set(values);
        framePropertySet props;
        probe.fSetFontProps(bHashbStringbString(), values, props);
        expectProps(asMap(props), row.expected, row.what);
    }
}

TEST_F(framePassPropsTest, DefaultsDifferWhereAParagraphHasMoreThanARun) {
    const bHashbStringbString& pgf = framePass::fGetDefaultPgfProps();
    const bHashbStringbString& font = framePass::fGetDefaultFontProps();
    // The counts are exact, so a property added to either default map has to be counted here too.
    // A run's map still holds names such as margin-left, with an empty value, rather than leaving
    // them out.
    EXPECT_EQ(pgf.entries(), 20U);
    EXPECT_EQ(font.entries(), 20U);
    expectProps(pgf,
                {{"text-align", "left"},
                 {"margin-left", "0"},
                 {"display", "block"},
                 {"font-family", "Times"},
                 {"fencoding", "FrameRoman"},
                 {"pgfnumformat", ""}},
                "paragraph");
    expectProps(font,
                {{"text-align", ""},
                 {"margin-left", ""},
                 {"display", "inline"},
                 {"line-height", "12"},
                 {"color", "#000000"}},
                "character");
    // Each call hands out the same map, not a new copy.
    EXPECT_EQ(&pgf, &framePass::fGetDefaultPgfProps());
}

// A catalog with a paragraph format "Body" (Helvetica, left indent 1 inch) and a character
// format "Emphasis" (italic, and Courier), then a paragraph of format Body.
void readCatalogsAndStartBody(PropsPass& probe) {
    // Blue is defined twice and the first definition stays: the tests expect #0000ff from it, not
    // #000001.
    probe.ColorCatalog_Color("Blue", "#0000ff");
    probe.ColorCatalog_Color("Blue", "#000001");
    // The left indent of 1 inch becomes a margin of 72 points, the figure later indents are
    // measured against.
    framePgfValues body;
    body.PgfTag = "Body";
    body.PgfLIndent = 1.0;
    body.PgfFont.FFamily = "Helvetica";
    probe.PgfCatalog_Pgf_End(body);
    frameFontValues emphasis;
    emphasis.FTag = "Emphasis";
    emphasis.FAngle = "Italic";
    probe.FontCatalog_Font_End(emphasis);
    // Starting again from empty values leaves the angle unset. If the entry is still italic
    // afterwards, that comes from merging into the first definition of Emphasis and not from this
    // one.
    emphasis = frameFontValues();
    emphasis.FTag = "Emphasis";
    emphasis.FFamily = "Courier";
    emphasis.FColor = "Blue";
    probe.FontCatalog_Font_End(emphasis);
    // The paragraph is started before its tag is given. The tag then looks up Body, so the catalog
    // has to be filled by now.
    probe.Para_Unique1(100);
    probe.Para_PgfTag("Body");
}

TEST_F(framePassPropsTest, AnInlineFontNamesItsTagOrAnOverride) {
    PropsPass probe = pass();
    readCatalogsAndStartBody(probe);
    bHashbStringbHbSbS catalog;
    probe.fFontCatalog(catalog);
    ASSERT_TRUE(catalog.fLookup(bString("Emphasis")));
    // A copy, because it is compared with the run's properties further down, after more steps have
    // gone through the pass.
    const bHashbStringbString emphasis = catalog.aValue();
    expectProps(emphasis,
                {{"font-style", "italic"}, {"font-family", "Courier"}, {"color", "#0000ff"}},
                "catalog");

    frameFontValues named;
    named.FTag = "Emphasis";
    // An in-line Font is three steps in this order, all with the same values; the checks on the
    // name and the properties come after the last one.
    probe.Font_End0(named);
    probe.Font_End1(named);
    probe.Font_End3(named.FTag);
    EXPECT_EQ(probe.aCharFormatName(), "Emphasis");
    bHashbStringbString run;
    probe.fCurFontProps(run);
    // The whole maps are equal, so the run's own properties are just those of the format. What it
    // inherits, such as the paragraph's margin, is not copied into them.
    EXPECT_TRUE(run.fIsEqual(emphasis));
    EXPECT_EQ(probe.aCurFontFamily(), "Courier");

    // The tag is kept and a weight is added that the catalog entry does not have. That difference
    // turns the name into an override, while the properties of Emphasis still apply beneath it.
    frameFontValues bold = named;
    bold.FWeight = "Bold";
    probe.Font_End0(bold);
    probe.Font_End1(bold);
    probe.Font_End3(bold.FTag);
    EXPECT_EQ(probe.aCharFormatName(), "Emphasis + Override");
    probe.fCurFontProps(run);
    expectProps(run, {{"font-weight", "bold"}, {"font-style", "italic"}}, "override");
    bHashbStringbString previous;
    probe.fPrevOverrideProps(previous);
    // Only the weight counts as an override; the values that come with Emphasis do not.
    EXPECT_EQ(previous.entries(), 1U);

    // The run inherits from its paragraph, then from the paragraph defaults.
    bString value;
    // Body sets no alignment, so the answer is the paragraph default "left". The margin below is
    // found one step earlier, in Body itself. The empty strings that the run defaults hold for
    // both names must not end the search.
    probe.fGetCurFontProperty("text-align", value);
    EXPECT_EQ(value, "left");
    probe.fGetCurFontProperty("margin-left", value);
    EXPECT_EQ(value, "72.000000");
    // The string still holds "72.000000" from the call before, so an empty result shows that an
    // unknown name clears it.
    probe.fGetCurFontProperty("no-such-property", value);
    EXPECT_EQ(value, "");

    // A new paragraph starts without a character format.
    probe.Para_Unique1(101);
    EXPECT_EQ(probe.aCharFormatName(), "");
    // The new paragraph has not been given a tag yet. The run's Courier is gone, but the paragraph
    // properties are still those of Body.
    probe.fGetCurFontProperty("font-family", value);
    EXPECT_EQ(value, "Helvetica");
}

TEST_F(framePassPropsTest, AFontMissingFromTheCatalogJoinsItOnlyWithATag) {
    PropsPass probe = pass();
    frameFontValues untagged;
    untagged.FWeight = "Bold";
    // Font_End0 alone is enough for a font to enter the catalog. Without a tag there is no key to
    // store this one under.
    probe.Font_End0(untagged);
    frameFontValues code;
    code.FTag = "Code";
    code.FFamily = "Courier";
    probe.Font_End0(code);
    // The tag is known by now, so the entry keeps Courier. A definition in the catalog itself,
    // through FontCatalog_Font_End, would have been merged in instead.
    code.FFamily = "Lucida";
    probe.Font_End0(code);
    bHashbStringbHbSbS catalog;
    probe.fFontCatalog(catalog);
    EXPECT_EQ(catalog.entries(), 1U);
    ASSERT_TRUE(catalog.fLookup(bString("Code")));
    EXPECT_EQ(valueOf(catalog.aValue(), "font-family"), "Courier");
}

TEST_F(framePassPropsTest, APgfInsideAParagraphChangesItsPropertiesNotTheCatalog) {
    PropsPass probe = pass();
    readCatalogsAndStartBody(probe);
    bString value;
    probe.fGetCurPgfProperty("font-family", value);
    EXPECT_EQ(value, "Helvetica");
    EXPECT_EQ(probe.aCurFontFamily(), "Helvetica");

    // No left indent is set here, so the first indent has to be measured against the one the
    // paragraph already has: 2.0 * 72 - 72 = 72. Taking the missing indent as 0 would give 144.
    framePgfValues local;
    local.PgfTag = "Body";
    local.PgfFont.FTag = "Emphasis";
    local.PgfFIndent = 2.0;
    probe.Pgf_PgfTag("Body");
    probe.Pgf_End0(local);
    probe.Pgf_End(local);
    bHashbStringbString current;
    probe.fCurPgfProps(current);
    // The character format merged in, then the first indent against the margin of 72 points.
    expectProps(current,
                {{"font-family", "Courier"},
                 {"font-style", "italic"},
                 {"text-indent", "72.000000"},
                 {"margin-left", "72.000000"}},
                "current");
    // The current family follows the merged character format, no longer the Helvetica of Body.
    EXPECT_EQ(probe.aCurFontFamily(), "Courier");

    // A later catalog definition changes the entry, not the paragraph that took it.
    probe.Para_Unique1(101);
    // The paragraph takes the properties of Body at this step, so the redefinition that follows
    // comes too late for it.
    probe.Para_PgfTag("Body");
    framePgfValues redefined;
    redefined.PgfTag = "Body";
    redefined.PgfAlignment = framePass::kwCenter;
    probe.PgfCatalog_Pgf_End(redefined);
    probe.fGetCurPgfProperty("text-align", value);
    EXPECT_EQ(value, "left");
    bHashbStringbHbSbS catalog;
    probe.fPgfCatalog(catalog);
    ASSERT_TRUE(catalog.fLookup(bString("Body")));
    // Helvetica shows two things: the redefinition is merged into the entry without dropping what
    // it does not mention, and the Courier of the earlier local Pgf never reached the catalog.
    expectProps(catalog.aValue(), {{"text-align", "center"}, {"font-family", "Helvetica"}},
                "catalog");

    // A paragraph format the catalog lacks joins it from the paragraph's own Pgf; a tag the
    // catalog lacks leaves the current properties as they were.
    framePgfValues fresh;
    fresh.PgfTag = "Note";
    fresh.PgfAlignment = framePass::kwRight;
    // Pgf_End0 stores the new format but does not make it current: the alignment below is still
    // left, not right.
    probe.Pgf_End0(fresh);
    probe.Para_PgfTag("Missing");
    probe.fGetCurPgfProperty("text-align", value);
    EXPECT_EQ(value, "left");
    // The map is filled again because the earlier contents date from before Note was added.
    probe.fPgfCatalog(catalog);
    EXPECT_TRUE(catalog.fLookup(bString("Note")));
}

TEST_F(framePassPropsTest, AnInlineFontAndAParagraphEndCloseAnOpenLink) {
    PropsPass probe = pass();
    probe.Para_Unique1(1);
    probe.Marker_MType(8);
    // The marker text opens a link that stays open after the marker, until something in the
    // paragraph closes it.
    probe.Marker_MText("gotolink Intro");
    frameFontValues bold;
    bold.FWeight = "Bold";
    probe.Font_End0(bold);
    probe.Font_End1(bold);
    probe.Font_End3(bold.FTag);
    // The test calls no Marker_End, so this one was sent by the pass when the font changed.
    EXPECT_EQ(probe.ends, std::vector<std::string>{"Hyper End"});
    // The font has no tag, so the name is an empty tag followed by the suffix, with its leading
    // space.
    EXPECT_EQ(probe.aCharFormatName(), " + Override");
    // The link is closed already, so the end of the paragraph must not send a second end. It does
    // drop the overrides the bold font left behind.
    probe.Para_End1(false, false);
    EXPECT_EQ(probe.ends.size(), 1U);
    bHashbStringbString overrides;
    probe.fOverrideProps(overrides);
    EXPECT_TRUE(overrides.isEmpty());
}

}  // namespace
