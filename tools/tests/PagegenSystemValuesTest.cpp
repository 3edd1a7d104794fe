// A paragraph style that reads values with parameters, run through pagegen over a document whose
// paragraph format Body sets 12 pt: sizes in points and dots, the content by a kind written in
// capitals, a link header the paragraph has not, an XML name and an image size outside a frame.
#include <gtest/gtest.h>

#include <string>

#include "PagegenTestSupport.h"

namespace {

using PagegenSystemValues = pagegentest::PagegenRun;

TEST_F(PagegenSystemValues, AParagraphReadsItsFormatsSizeAndItsContent) {
    const tooltest::ToolRun run = fRun(R"(style paragraph Body
  Options 2
  Macro <p>[$DATA(font-size,96);|$DATA(font-size);|$DATA(Text);|$LINKHEADER(Text);|$XMLNAME(1st-Heading);|$IMAGEWIDTH(72);]</p>
style page Default
  Macro $DATA;
  prop raz:extension html
)",
                                       {"out/hello.html"}, {pagegentest::fixture("hello.mif")});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fShown(run.output, "out/hello.html"), "<p>[16|12|Hello||st-Heading|]</p>");
}

}  // namespace
