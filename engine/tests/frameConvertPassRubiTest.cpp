// Rubi text through the "RubiComposite" marker style: in body text, with "RUBITEXT" holding the
// rubi text during that style's expansion only, in element output, and in the text frame of a
// graphic, where it adds nothing.
#include <gtest/gtest.h>

#include <string>

#include "ConvertPassTestSupport.h"

namespace {

using convertpasstest::PassTest;

// The index marker after the rubi shows what "RUBITEXT" holds once the rubi is done.
const char* const kRubi = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style marker RubiComposite
  Macro <ruby>$DATA;<rt>$RUBITEXT;</rt></ruby>
style marker Index
  Macro [$RUBITEXT;]
style page Default
  Macro [$DATA;]
  prop raz:extension html
)";

// Body text "a", the rubi, an index marker and "b"; the same rubi in the text frame of an
// anchored frame that nothing anchors.
const char* const kRubiDocument = R"(<MIFFile 2015>
<AFrames <Frame <ID 3> <Unique 300> <TextRect <ID 9>>>>
<Page <PageType BodyPage> <TextRect <ID 7>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> ELEMENT_BEGIN<String `a'>
 <RubiCompositeBegin > <String `kanji'> <RubiTextBegin > <String `kana'> <RubiTextEnd >
 <RubiCompositeEnd > <Marker <MType 2> <MText `i'>> <String `b'>ELEMENT_END>>>
<TextFlow <Para <Unique 2> <PgfTag `Body'> <ParaLine <TextRectID 9>
 <RubiCompositeBegin > <String `frame'> <RubiTextBegin > <String `text'> <RubiTextEnd >
 <RubiCompositeEnd >>>>
)";

std::string document(const std::string& begin, const std::string& end) {
    std::string text = kRubiDocument;
    text.replace(text.find("ELEMENT_BEGIN"), 13, begin);
    text.replace(text.find("ELEMENT_END"), 11, end);
    return text;
}

class frameConvertPassRubiTest : public PassTest {};

TEST_F(frameConvertPassRubiTest, TheRubiStyleSeesTheRubiTextDuringItsExpansionOnly) {
    fMakeDocument(document("", ""), kRubi);
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvertDocument(pass), "[<p>a<ruby>kanji<rt>kana</rt></ruby>[]b</p>]");
    ASSERT_TRUE(pass.aSystemValues().fLookup(bString("RUBITEXT")));
    EXPECT_EQ(pass.aSystemValues().aValue().str(), "");
}

TEST_F(frameConvertPassRubiTest, InElementOutputTheRubiGoesOutWhereItStands) {
    fMakeDocument(document("<ElementBegin <ETag `P'>> ", " <ElementEnd `P'>"),
                  std::string(kRubi) + "block BZElement <e>$DATA;</e>\n");
    frameConvertPass pass(project, 1);
    EXPECT_EQ(fConvertDocument(pass), "[<e>a<ruby>kanji<rt>kana</rt></ruby>[]b</e>]");
}

}  // namespace
