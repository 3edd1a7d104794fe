// The long documents the conversion benchmark measures memory with: made from a document by
// repeating its body text flow, they stay MIF that the reader reads to the end, and a document
// whose texts are repeated carries each text that many times into its pages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "PagegenTestSupport.h"
#include "frameRepeatedDocument.h"

namespace {

// A body page with text rectangle 7, and a text flow whose paragraphs anchor a table, a frame
// and a footnote, all in the layout FrameMaker writes; a master page's flow in another
// rectangle has more paragraphs, but is no body text.
const char* const kDocument = R"(<MIFFile 9.00> # a document to repeat
<Page 
 <PageType BodyPage>
 <TextRect 
  <ID 7>
 > # end of TextRect
> # end of Page
<Page 
 <PageType LeftMasterPage>
 <TextRect 
  <ID 8>
 > # end of TextRect
> # end of Page
<TextFlow 
 <Para 
  <Unique 90>
  <PgfTag `Body'>
  <ParaLine 
   <TextRectID 8>
   <String `master one'>
  > # end of ParaLine
 > # end of Para
 <Para 
  <Unique 91>
  <PgfTag `Body'>
  <ParaLine 
   <String `master two'>
  > # end of ParaLine
 > # end of Para
 <Para 
  <Unique 92>
  <PgfTag `Body'>
  <ParaLine 
   <String `master three'>
  > # end of ParaLine
 > # end of Para
> # end of TextFlow
<TextFlow 
 <TFTag `A'>
 <Para 
  <Unique 10>
  <PgfTag `Body'>
  <ParaLine 
   <TextRectID 7>
   <String `Alpha & beta'>
   <ATbl 3>
   <AFrame 4>
  > # end of ParaLine
 > # end of Para
 <Para 
  <Unique 11>
  <PgfTag `Body'>
  <ParaLine 
   <String `Gamma \> delta'>
   <FNote 5>
   <String `, epsilon'>
  > # end of ParaLine
 > # end of Para
> # end of TextFlow
# End of MIFFile
)";

// The paragraph tests' styles, with a Heading1 that starts a page.
const std::string kRepeatedStyles = std::string("charmap Web UTF-8 unicode\n") +
                                    pagegentest::kStyles +
                                    "style paragraph Heading1\n  Options 0x0A\n";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// How often the text stands in the pages, a run of it counted once per repetition.
std::size_t occurrences(const std::string& pages, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = pages.find(text); at != std::string::npos;
         at = pages.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

class PagegenRepeatedDocument : public pagegentest::PagegenRun {
  protected:
    // Generates the document and gives its pages, in the order of their names; the run must
    // succeed without an error in its log.
    std::string fPages(const std::string& document) {
        const tooltest::ToolRun listed = fRun(kRepeatedStyles, {}, {document});
        EXPECT_EQ(listed.status, 0);
        EXPECT_NE(listed.output.find("--- result\ntrue\n"), std::string::npos) << listed.output;
        EXPECT_TRUE(fLogAt(listed, 2).empty()) << listed.output;
        std::vector<std::string> shown;
        for (const std::string& line : tooltest::linesStarting(listed, "out/")) {
            shown.push_back(line.substr(0, line.find('\t')));
        }
        const tooltest::ToolRun run = fRun(kRepeatedStyles, shown, {document});
        std::string pages;
        for (const std::string& name : shown) {
            pages += fShown(run.output, name);
        }
        return pages;
    }

    frameRepeatedDocument generator;
    std::string error;
};

TEST_F(PagegenRepeatedDocument, CopiesAreReadToTheEndAndCarryEachTextTheirTimes) {
    ASSERT_TRUE(generator.fRead(kDocument, error)) << error;
    EXPECT_EQ(generator.aParagraphsPerCopy(), 3);
    const std::string a = scratch / "A.mif";
    const std::string b = scratch / "B.mif";
    ASSERT_TRUE(generator.fWrite(a, 3, 1));
    ASSERT_TRUE(generator.fWrite(b, 3, 20));

    const std::string mif = readAll(b);
    // Fresh numbers after the highest, no anchors; the master flow stays as it was.
    EXPECT_NE(mif.find("<Unique 93>"), std::string::npos);
    EXPECT_EQ(mif.find("<Unique 10>"), std::string::npos);
    for (const char* anchor : {"<ATbl", "<AFrame", "<FNote"}) {
        EXPECT_EQ(mif.find(anchor), std::string::npos) << anchor;
    }
    EXPECT_EQ(occurrences(mif, "master two"), 1u);

    const std::string pagesA = fPages(a);
    EXPECT_EQ(occurrences(pagesA, "<h1>Copy 3</h1>"), 1u) << pagesA;
    EXPECT_EQ(occurrences(pagesA, "<p>Alpha & beta</p>"), 3u) << pagesA;
    const std::string pagesB = fPages(b);
    EXPECT_EQ(occurrences(pagesB, "<h1>Copy 3</h1>"), 1u) << pagesB;
    EXPECT_EQ(occurrences(pagesB, "<p>" + repeated("Alpha & beta", 20) + "</p>"), 3u) << pagesB;
    EXPECT_EQ(occurrences(pagesB, "<p>" + repeated("Gamma > delta", 20) +
                                      repeated(", epsilon", 20) + "</p>"),
              3u)
        << pagesB;
    EXPECT_EQ(occurrences(pagesB, "master"), 0u);
}

TEST_F(PagegenRepeatedDocument, CopiesReachTheSizeAskedFor) {
    ASSERT_TRUE(generator.fRead(kDocument, error)) << error;
    EXPECT_EQ(generator.fCopiesFor(0), 1);
    const int copies = generator.fCopiesFor(100'000);
    const std::string path = scratch / "big.mif";
    ASSERT_TRUE(generator.fWrite(path, copies, 1));
    EXPECT_GE(readAll(path).size(), 100'000u);
    ASSERT_TRUE(generator.fWrite(path, copies - 1, 1));
    EXPECT_LT(readAll(path).size(), 100'000u);
}

TEST_F(PagegenRepeatedDocument, ADocumentWithoutBodyTextIsRefused) {
    EXPECT_FALSE(generator.fRead("<MIFFile 9.00>\n<TextFlow \n> # end of TextFlow\n", error));
    EXPECT_EQ(error, "no text flow of paragraphs on a body page");
}

class PagegenRepeatedDocumentCorpusTest : public PagegenRepeatedDocument {};

TEST_F(PagegenRepeatedDocumentCorpusTest, RepeatedTest01KeepsItsParagraphsAndTexts) {
    PAGESMITH_REQUIRE_CORPUS();
    ASSERT_TRUE(generator.fRead(readAll(pagesmithCorpusFile("Test01.mif")), error)) << error;
    const std::string b = scratch / "Test01B.mif";
    ASSERT_TRUE(generator.fWrite(b, 2, 20));
    const std::string pages = fPages(b);
    EXPECT_EQ(occurrences(pages, "<p>" + repeated("Last paragraph.", 20) + "</p>"), 2u) << pages;
    EXPECT_EQ(occurrences(pages, "<h1>Copy 2</h1>"), 1u) << pages;
}

}  // namespace
