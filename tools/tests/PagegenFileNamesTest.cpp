// Documents, graphics and pages whose names have letters beyond ASCII, through pagegen: a name
// read from MIF reaches the file system as the bytes of the file on disk (UTF-8 from MIF 8 on,
// the locale's codeset before), in every locale and language, and links name the pages as they
// are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PagegenTestSupport.h"
#include "frameUTF8.h"

namespace {

using pagegentest::write;

// "Einführung", "Übersicht", "概要" and "Bild Größe" in UTF-8.
const std::string kIntro = "Einf\xc3\xbchrung";
const std::string kOverview =
    "\xc3\x9c"
    "bersicht";
const std::string kSummary = "\xe6\xa6\x82\xe8\xa6\x81";
const std::string kPicture =
    "Bild Gr\xc3\xb6\xc3\x9f"
    "e.png";

// Links, paragraphs with their ids and an imported graphic used where it lies.
constexpr const char* kLinkStyles = R"(charmap Web UTF-8 unicode
style paragraph Body
  Macro <p id="$AUTOTAG;">$DATA;</p>\n
style paragraph Heading1
  Macro <h1 id="$AUTOTAG;">$DATA;</h1>\n
style marker X-Ref Goto File&Tag
  Macro <a href="$LINKFILE(host,basename);#$LINKTAG;">
style marker X-Ref End
  Macro </a>
style marker Hyper Goto File&Tag
  Macro <a href="$LINKFILE(host,basename);#$LINKTAG;">
style marker Hyper End
  Macro </a>
style graphic Default
  Macro <img src="$FILE(host,basename);"/>
  prop raz:import-by-reference true
  prop raz:extension png
style page Default
  Macro $DATA;
  prop raz:extension html
)";

// A heading with the Cross-Ref marker `tag` in a document of the MIF version.
std::string heading(const std::string& version, int unique, const std::string& tag,
                    const std::string& text) {
    return "<MIFFile " + version +
           ">\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow <Para <Unique " +
           std::to_string(unique) +
           "> <PgfTag `Heading1'> <ParaLine <TextRectID 7> <Marker <MType 9>\n"
           " <MTypeName `Cross-Ref'> <MText `" +
           tag + "'>> <String `" + text + "'>>>>\n";
}

// A cross-reference to the marker `tag` in the file `file` (MIF path text).
std::string xref(const std::string& tag, const std::string& file, const std::string& text) {
    return " <XRef <XRefName `Heading'> <XRefSrcText `" + tag + "'> <XRefSrcFile `<c\\>" + file +
           "'>>\n <String `" + text + "'> <XRefEnd >\n";
}

class PagegenFileNames : public pagegentest::PagegenRun {
  protected:
    std::string fPath(const std::string& name) const { return scratch / name; }
};

// Cross-references between chapters named with their writers' letters, and a graphic imported
// by its name, in locales whose codesets lack some of those letters.
TEST_F(PagegenFileNames, CrossReferencesAndGraphicsNameTheFilesOnDisk) {
    write(fPath(kPicture), "");
    write(fPath(kIntro + ".mif"),
          "<MIFFile 2019>\n<AFrames <Frame <ID 1> <Unique 900> <ImportObject <ImportObFileDI "
          "`<c\\>" +
              kPicture +
              "'>>>>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
              "<TextFlow <Para <Unique 1001> <PgfTag `Body'> <ParaLine <TextRectID 7> "
              "<String `Siehe '>\n" +
              xref("701: Heading1: " + kOverview, kOverview + ".mif", kOverview) +
              " <String ` und '>\n" +
              xref("702: Heading1: " + kSummary, kSummary + ".mif", kSummary) +
              " <String `. Bild: '> <AFrame 1>>>>\n");
    write(fPath(kOverview + ".mif"),
          heading("2019", 2001, "701: Heading1: " + kOverview, kOverview));
    write(fPath(kSummary + ".mif"), heading("2019", 3001, "702: Heading1: " + kSummary, kSummary));
    const std::vector<std::string> documents = {fPath(kIntro + ".mif"), fPath(kOverview + ".mif"),
                                                fPath(kSummary + ".mif")};
    const std::string expected = "<p id=\"1001\">Siehe <a href=\"" + kOverview + ".html#2001\">" +
                                 kOverview + "</a> und <a href=\"" + kSummary + ".html#3001\">" +
                                 kSummary + "</a>. Bild: <img src=\"" + kPicture + "\"/>\n</p>\n";
    // pagegen's display encoding is ISO-8859-1, which lacks the CJK letters, in every locale.
    for (const char* environment : {"LANG=C LC_ALL=de_DE.ISO-8859-1", "LANG=C LC_ALL=ja_JP.EUC-JP",
                                    "LANG=C LC_ALL=C.UTF-8"}) {
        const tooltest::ToolRun run =
            fRun(kLinkStyles, {"out/" + kIntro + ".html"}, documents, {"--link"}, environment);
        const std::string where = environment;
        EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << where << run.output;
        // Every link resolves; the picture, used by reference, is not in the graphics folder,
        // and its name is shown in the display encoding.
        EXPECT_EQ(
            fLogAt(run, 1),
            std::vector<std::string>{"The image Bild Gr\xf6\xdf"
                                     "e.png of an anchored frame in file Einf\xfchrung.mif does "
                                     "not exist."})
            << where << run.output;
        for (const std::string& name : {kIntro, kOverview, kSummary}) {
            EXPECT_NE(run.output.find("\nout/" + name + ".html\t"), std::string::npos)
                << where << run.output;
        }
        EXPECT_EQ(fShown(run.output, "out/" + kIntro + ".html"), expected) << where;
    }
}

// A name of MIF 7 is FrameRoman ("\x86 " is U-umlaut) and names the file in the locale's codeset,
// once: the target file is found and its page linked as it is written.
TEST_F(PagegenFileNames, AnOlderCrossReferenceIsDecodedOnce) {
    write(fPath(kIntro + ".mif"),
          "<MIFFile 7.00>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
          "<TextFlow <Para <Unique 1001> <PgfTag `Body'> <ParaLine <TextRectID 7> "
          "<String `Siehe '>\n" +
              xref("701: Heading1: \\x86 bersicht", "\\x86 bersicht.mif", "\\x86 bersicht") +
              ">>>\n");
    write(fPath(kOverview + ".mif"),
          heading("7.00", 2001, "701: Heading1: \\x86 bersicht", "\\x86 bersicht"));
    const tooltest::ToolRun run =
        fRun(kLinkStyles, {"out/" + kIntro + ".html"},
             {fPath(kIntro + ".mif"), fPath(kOverview + ".mif")}, {"--link"}, "LC_ALL=C.UTF-8");
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fLogAt(run, 1), std::vector<std::string>{}) << run.output;
    EXPECT_NE(fShown(run.output, "out/" + kIntro + ".html")
                  .find("<a href=\"" + kOverview + ".html#2001\">"),
              std::string::npos)
        << run.output;
}

// A cross-reference points at its Cross-Ref marker by the marker's text whatever its letters,
// not only by leading digits; the display encoding (ISO-8859-1 here) has no CJK letter.
TEST_F(PagegenFileNames, SpotCrossReferencesResolveByTagsWithAnyLetters) {
    const std::string overview =
        "\xc3\x9c"
        "berblick";
    for (const std::string& tag : {std::string("Ascii"), overview, kSummary}) {
        write(fPath("spot.mif"),
              "<MIFFile 9.00>\n<Page <PageType BodyPage> <TextRect <ID 11>>>\n<TextFlow\n"
              " <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11>\n"
              "  <Marker <MType 9> <MText `" +
                  tag +
                  "'> <Unique 5>> <String `Target'>>>\n"
                  " <Para <Unique 2> <PgfTag `Body'> <ParaLine <String `See '>\n"
                  "  <XRef <XRefName `P'> <XRefSrcText `" +
                  tag + "'> <XRefSrcFile `'>> <String `Target'>\n  <XRefEnd>>>>\n");
        const tooltest::ToolRun run =
            fRun(kLinkStyles, {"out/spot.html"}, {fPath("spot.mif")}, {"--link"}, "LANG=C");
        EXPECT_EQ(fLogAt(run, 1), std::vector<std::string>{}) << tag << run.output;
        EXPECT_NE(fShown(run.output, "out/spot.html").find("<a href=\"spot.html#1\">Target</a>"),
                  std::string::npos)
            << tag << run.output;
    }
}

// A hypertext command of MIF 7 names its file in FrameRoman with escapes ("\x86 " is U-umlaut):
// decoded as a path, it names the document beside it.
TEST_F(PagegenFileNames, AnOlderHypertextCommandNamesItsFileDecoded) {
    write(fPath("a.mif"),
          "<MIFFile 7.00>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
          "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7>\n"
          " <Marker <MType 8> <MText `gotolink \\x86 bersicht.mif:ziel'>> <String `Link'>>>>\n");
    write(fPath(kOverview + ".mif"),
          "<MIFFile 7.00>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
          "<TextFlow <Para <Unique 5> <PgfTag `Body'> <ParaLine <TextRectID 7>\n"
          " <Marker <MType 8> <MText `newlink ziel'>> <String `Ziel'>>>>\n");
    const tooltest::ToolRun run =
        fRun(kLinkStyles, {"out/a.html"}, {fPath("a.mif"), fPath(kOverview + ".mif")}, {"--link"},
             "LANG=C LC_ALL=C.UTF-8");
    EXPECT_EQ(fLogAt(run, 1), std::vector<std::string>{}) << run.output;
    EXPECT_NE(fShown(run.output, "out/a.html").find("<a href=\"" + kOverview + ".html#5\">"),
              std::string::npos)
        << run.output;
}

// A page name is at most 255 bytes with its extension, cut where a letter ends: a 250-byte
// stem of u-umlauts split into two pages gives two names that can be written.
TEST_F(PagegenFileNames, LongNamesOfSplitPagesFitTheFileSystem) {
    std::string stem;
    for (int i = 0; i < 124; ++i) {
        stem += "\xc3\xbc";
    }
    stem += "ab";
    write(fPath(stem + ".mif"),
          "<MIFFile 9.00>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow\n"
          " <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `one'>>>\n"
          " <Para <Unique 2> <PgfTag `Heading1'> <ParaLine <String `two'>>>>\n");
    const std::string styles = std::string(kLinkStyles) + R"(style paragraph Heading1
  Macro <h1>$DATA;</h1>
  Options 0x0A
)";
    const tooltest::ToolRun run =
        fRun(styles, {}, {fPath(stem + ".mif")}, {"--link"}, "LANG=C LC_ALL=C.UTF-8");
    EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
    EXPECT_EQ(fLogAt(run, 2), std::vector<std::string>{}) << run.output;
    std::vector<std::string> pages;
    for (const std::string& line : tooltest::linesStarting(run, "out/")) {
        pages.push_back(line.substr(4, line.find('\t') - 4));
    }
    ASSERT_EQ(pages.size(), 2u) << run.output;
    for (const std::string& page : pages) {
        EXPECT_LE(page.size(), 255u) << page;
        EXPECT_TRUE(page.starts_with(stem.substr(0, 248))) << page;
        EXPECT_TRUE(page.ends_with(".html")) << page;
        EXPECT_TRUE(frameIsWellFormedUTF8(page)) << page;
    }
}

// A file macro with a character set converts the page's name from its own bytes (UTF-8 here)
// into that set, whatever the locale; without one the bytes are written as they are.
TEST_F(PagegenFileNames, FileMacrosWriteNamesInTheNamedCharset) {
    const std::string paragraph =
        "<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow <Para <Unique 1> <PgfTag "
        "`Body'> <ParaLine <TextRectID 7> <String `x'>>>>\n";
    write(fPath("a.mif"), "<MIFFile 9.00>\n" + paragraph);
    write(fPath(kOverview + ".mif"), "<MIFFile 9.00>\n" + paragraph);
    const char* const styles = R"(style paragraph Body
  Macro $DATA;
style page Default
  Macro [$PAGENEXT(host,basename,UTF-8);][$PAGENEXT(host,basename,ISO-8859-1);][$PAGENEXT(host,basename);]
  prop raz:extension html
)";
    for (const char* locale : {"C.UTF-8", "de_DE.ISO-8859-1"}) {
        const tooltest::ToolRun run =
            fRun(styles, {"out/a.html"}, {fPath("a.mif"), fPath(kOverview + ".mif")}, {"--link"},
                 std::string("LANG=C LC_ALL=") + locale);
        EXPECT_EQ(fShown(run.output, "out/a.html"), "[" + kOverview +
                                                        ".html][\xdc"
                                                        "bersicht.html][" +
                                                        kOverview + ".html]")
            << locale << run.output;
    }
}

// The log is display text: a page's name is shown in the display encoding (pagegen's is
// ISO-8859-1), "?" for a letter that encoding lacks, whatever the locale's codeset.
TEST_F(PagegenFileNames, TheLogShowsPageNamesInTheDisplayEncoding) {
    const std::string paragraph =
        "<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow <Para <Unique 1> <PgfTag "
        "`Body'> <ParaLine <TextRectID 7> <String `x'>>>>\n";
    write(fPath(kIntro + ".mif"), "<MIFFile 2019>\n" + paragraph);
    write(fPath(kSummary + ".mif"), "<MIFFile 2019>\n" + paragraph);
    const struct {
        const char* environment;
        std::string intro;
        std::string summary;
    } cases[] = {
        {"LANG=C LC_ALL=de_DE.ISO-8859-1", "Einf\xfchrung", "??"},
        {"LANG=C LC_ALL=ja_JP.EUC-JP", "Einf\xfchrung", "??"},
        {"LANG=C LC_ALL=C.UTF-8", "Einf\xfchrung", "??"},
    };
    for (const auto& c : cases) {
        const tooltest::ToolRun run =
            fRun(kLinkStyles, {}, {fPath(kIntro + ".mif"), fPath(kSummary + ".mif")}, {"--link"},
                 c.environment);
        const std::vector<std::string> log = fLogAt(run, 0);
        const std::vector<std::string> pages(log.begin() + (log.empty() ? 0 : 1),
                                             log.end() - (log.size() < 2 ? 0 : 1));
        EXPECT_EQ(pages,
                  (std::vector<std::string>{"Successfully generated page " + c.intro + ".html.",
                                            "Successfully generated page " + c.summary + ".html."}))
            << c.environment << run.output;
    }
}

}  // namespace
