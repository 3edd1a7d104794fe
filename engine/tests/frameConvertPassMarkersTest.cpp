// Markers, cross-references and links in the conversion pass, driven by the MIF reader over small
// documents: how each kind of link resolves and what an unresolved one logs (nothing in the
// pre-conversion), where marker expansions land in the paragraph, a marker in the text of an
// anchored frame that becomes an image, and the walk out through the items that anchor a table
// or frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "document/vdtExternFile_Data.h"
#include "read/frameMif.h"

namespace {

using convertpasstest::readAll;
using Probe = frameConvertPassProbe;

// Each link style shows its context, file and tag; the end styles close it.
const char* const kLinkStyles = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style page Default
  Macro [$DATA;]
  prop raz:extension html
style marker Hyper Goto File&Tag
  Macro <a $LINKCONTEXT;|$LINKFILE(host,basename);|$LINKTAG;>
style marker Hyper Goto URL
  Macro <u $LINKTAG;>
style marker Hyper End
  Macro </a>
style marker X-Ref Goto File&Tag
  Macro <x $LINKCONTEXT;|$LINKFILE(host,basename);|$LINKTAG;>
style marker X-Ref End
  Macro </x>
style marker Index
  Macro <i>$DATA;</i>
)";

// A document with one body page (text rectangle 7) and what follows.
std::string document(const std::string& rest) {
    return "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n" + rest;
}

std::string hypertext(const std::string& command) {
    return "<Marker <MType 8> <MText `" + command + "'>>";
}

std::string xref(const std::string& source, const std::string& file) {
    return "<XRef <XRefName `Page'> <XRefSrcText `" + source + "'> <XRefSrcFile `" + file +
           "'>> <String `ref'> <XRefEnd>";
}

// A link as a hook left it.
struct Link {
    bool resolved = false;
    std::string context;
    std::string file;
    std::string tag;
    std::vector<std::string> logged;
    bool operator==(const Link& other) const {
        return resolved == other.resolved && context == other.context && file == other.file &&
               tag == other.tag && logged == other.logged;
    }
};

std::ostream& operator<<(std::ostream& out, const Link& link) {
    out << (link.resolved ? "resolved " : "unresolved ") << link.context << "|" << link.file << "|"
        << link.tag;
    for (const std::string& line : link.logged) {
        out << " [" << line << "]";
    }
    return out;
}

// Records, after each goto marker and each cross-reference's link, the link's outcome, its
// last link item and what it logged; after each paragraph's content, its link item count.
class LinkPass : public frameConvertPass {
  public:
    LinkPass(vdtFileSet& project, int index, bool preConvert, roadtest::App& app)
        : frameConvertPass(project, index, preConvert), app_(app) {}
    void Marker_End() override {
        const std::string type(mMarkerTypeName.view());
        const std::size_t before = app_.logged.size();
        frameConvertPass::Marker_End();
        if (type.find("Goto") != std::string::npos) {
            fRecord(before);
        }
    }
    void XRef_XRefSrcFile(const bString& path) override {
        const std::size_t before = app_.logged.size();
        frameConvertPass::XRef_XRefSrcFile(path);
        fRecord(before);
    }
    void Para_End2() override {
        counts.push_back(Probe::markerLinkCount(*this));
        frameConvertPass::Para_End2();
    }

    std::vector<Link> links;
    std::vector<int> counts;

  private:
    void fRecord(std::size_t before) {
        Link link;
        link.resolved = fMPDGetIfLinkResolved();
        frameSlistframeMarker& items = Probe::markerLinks(*this);
        if (!items.isEmpty()) {
            const auto* item = static_cast<const frameMarker*>(items.at(items.entries() - 1));
            link.context = item->aText().str();
            link.file = item->aFile().basename().str();
            link.tag = item->aTarget().str();
        }
        for (std::size_t at = before; at < app_.logged.size(); ++at) {
            link.logged.push_back(std::to_string(app_.logged[at].first) + " " +
                                  app_.logged[at].second);
        }
        links.push_back(link);
    }

    roadtest::App& app_;
};

class frameConvertPassMarkersTest : public convertpasstest::PassTest {
  protected:
    // A project named "proj" of the documents, each given by its name and MIF text, whose
    // template is the description; scanned, so that the registry holds their link targets.
    void fMake(const std::vector<std::pair<std::string, std::string>>& documents,
               const std::string& description = kLinkStyles) {
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(description, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        project.aName() = "proj";
        for (const auto& [name, mif] : documents) {
            fixture.scratch.fWrite(name, mif);
            project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/" + name));
        }
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
        app.logged.clear();
    }
    // Converts the first document with the pass given and gives its page.
    std::string fConvert(frameConvertPass& pass) {
        frameMif reader(project);
        EXPECT_TRUE(reader.fRunPass(pass)) << reader.error.str();
        return readAll(fixture.scratch.root + "/project/out/d.html");
    }
};

TEST_F(frameConvertPassMarkersTest, LinksResolveThroughTheRegistryAndUnresolvedOnesAreLogged) {
    // o.mif holds the hypertext target "Intro" and the cross-reference target "Intro" in its
    // paragraph 301; no project knows gone.mif.
    const std::string other = document(
        "<TextFlow <Para <Unique 301> <PgfTag `Body'> <ParaLine <TextRectID 7> " +
        hypertext("newlink Intro") + " <Marker <MType 9> <MText `Intro'>> <String `Intro'>>>>\n");
    const struct {
        const char* name;
        std::string content;
        Link link;
    } cases[] = {
        {"goto resolved", hypertext("gotolink o.mif:Intro"), {true, "proj", "o.html", "301", {}}},
        {"goto target missing",
         hypertext("gotolink nosuch"),
         {false,
          "",
          "d.html",
          "nosuch",
          {"1 The application encountered an unresolved hypertext marker containing gotolink "
           "nosuch in file d.mif."}}},
        {"goto file missing",
         hypertext("gotolink gone.mif:Intro"),
         {false,
          "",
          "gone.html",
          "Intro",
          {"1 The application encountered a hypertext marker to a missing file called gone.mif "
           "in file d.mif."}}},
        // A web address is in no registry, and that is no fault: the link is the address
        // itself, byte for byte.
        {"url",
         hypertext("message URL http://example.org/"),
         {true, "", "", "http://example.org/", {}}},
        {"url query",
         hypertext("message URL https://example.org/a?b=1&c=2"),
         {true, "", "", "https://example.org/a?b=1&c=2", {}}},
        {"url relative", hypertext("message URL  x.htm"), {true, "", "", "x.htm", {}}},
        // A chapter named as FrameMaker saw it is found as the project's MIF of that name; one
        // the project holds under its exact name is not stood for.
        {"xref to the MIF's .fm",
         xref("Intro: more", "<c\\>o.fm"),
         {true, "proj", "o.html", "301", {}}},
        {"goto to the MIF's .fm",
         hypertext("gotolink o.fm:Intro"),
         {true, "proj", "o.html", "301", {}}},
        {"xref to an exact name", xref("Intro", "<c\\>e.txt"), {true, "proj", "e.html", "501", {}}},
        // The tag is registered by its text before the colon.
        {"xref colon retry",
         xref("Intro: more", "<c\\>o.mif"),
         {true, "proj", "o.html", "301", {}}},
        {"xref target missing",
         xref("999: nope", "<c\\>o.mif"),
         {false,
          "",
          "o.html",
          "999",
          {"1 The application encountered an unresolved X-Ref in file d.mif to file o.mif."}}},
        {"xref file missing",
         xref("5: x", "<c\\>gone.mif"),
         {false,
          "",
          "gone.html",
          "5",
          {"1 The application encountered an X-Ref to a missing file called gone.mif in file "
           "d.mif."}}},
    };
    // d.mif's paragraphs have no Unique, so it registers no target: a link into it still finds
    // the file, only not the target.
    std::string paragraphs;
    for (const auto& c : cases) {
        paragraphs += "<Para <PgfTag `Body'> <ParaLine <TextRectID 7> " + c.content + ">>\n";
    }
    // e.txt, MIF under another extension, is a document of the project under its own name,
    // beside e.mif: the exact name wins.
    const std::string exact = document(
        "<TextFlow <Para <Unique 501> <PgfTag `Body'> <ParaLine <TextRectID 7> "
        "<Marker <MType 9> <MText `Intro'>> <String `Intro'>>>>\n");
    fMake({{"d.mif", document("<TextFlow " + paragraphs + ">\n")},
           {"o.mif", other},
           {"e.txt", exact},
           {"e.mif", other}});
    for (const bool preConvert : {false, true}) {
        SCOPED_TRACE(preConvert ? "pre-conversion" : "conversion");
        app.logged.clear();
        LinkPass pass(project, 1, preConvert, app);
        frameMif reader(project);
        ASSERT_TRUE(reader.fRunPass(pass)) << reader.error.str();
        ASSERT_EQ(pass.links.size(), std::size(cases));
        for (std::size_t at = 0; at < std::size(cases); ++at) {
            SCOPED_TRACE(cases[at].name);
            Link expected = cases[at].link;
            // The pre-conversion warns of nothing.
            if (preConvert) {
                expected.logged.clear();
            }
            EXPECT_EQ(pass.links[at], expected);
        }
    }
}

TEST_F(frameConvertPassMarkersTest, ExpansionsStandWhereTheMarkersAreInTheRun) {
    const std::string description = std::string(kLinkStyles) +
                                    "style paragraph Body\n  Options 0x06\n"
                                    "style character Emph\n  Macro <b>$DATA;</b>\n";
    fMake(
        {{"d.mif", document("<TextFlow <Para <Unique 11> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                            "<String `x'> <Marker <MType 2> <MText `entry'>> <String `y'>>>\n"
                            " <Para <Unique 12> <PgfTag `Body'> <ParaLine <Font <FTag `Emph'>> " +
                            hypertext("gotolink one") +
                            " <String `t'> <Font <FTag `'>> <String `u'>>>\n"
                            " <Para <Unique 13> <PgfTag `Body'> <ParaLine <String `a'> " +
                            hypertext("gotolink two") + " <String `b'> " +
                            hypertext("gotolink three") + " <String `c'>>>>\n")}},
        description);
    LinkPass pass(project, 1, false, app);
    // A plain marker in place; a link that a format change ends, inside the character style
    // that wraps its run; two links in one run: the first in front of the whole run, the
    // second after the first one's end.
    EXPECT_EQ(fConvert(pass),
              "[<p>x<i>entry</i>y</p>"
              "<p><b><a |d.html|one>t</a></b>u</p>"
              "<p><a |d.html|two>ab</a><a |d.html|three>c</a></p>]");
    EXPECT_EQ(pass.counts, (std::vector<int>{0, 1, 2}));
    // "LINKHEADER" holds the paragraph's content before its first link.
    const auto* header = dynamic_cast<const bString*>(pass.fFindStyleData("LINKHEADER", false));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->str(), "a");
}

TEST_F(frameConvertPassMarkersTest, TheLinkValuesEndWithTheirParagraph) {
    const std::string description = std::string(kLinkStyles) +
                                    "style paragraph Body\n"
                                    "  Macro <p>$DATA;[$LINKTAG;|$LINKFILE(host,basename);]</p>\n";
    fMake({{"d.mif",
            document("<TextFlow <Para <Unique 11> <PgfTag `Body'> <ParaLine <TextRectID 7> " +
                     hypertext("gotolink one") + " <String `t'>>>\n" +
                     " <Para <Unique 12> <PgfTag `Body'> <ParaLine <String `after'>>>>\n")}},
          description);
    LinkPass pass(project, 1, false, app);
    const std::string page = fConvert(pass);
    EXPECT_NE(page.find("t</a>[one|d.html]</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>after[|]</p>"), std::string::npos) << page;
}

// Records, around a goto marker in frame text, "FILE" before and after, and the link items.
class FramePass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    void Marker_End() override {
        const bool gotoMarker = mMarkerTypeName.view().starts_with("Image Hyper Goto");
        const std::string before = fFile();
        frameConvertPass::Marker_End();
        if (gotoMarker) {
            fileBefore = before;
            fileAfter = fFile();
            items = Probe::markerLinkCount(*this);
        }
    }
    std::string fileBefore = "-";
    std::string fileAfter = "-";
    int items = 0;

  private:
    std::string fFile() const {
        return aFileMacros().fLookup(bString("FILE")) ? aFileMacros().aValue().basename().str()
                                                      : "-";
    }
};

TEST_F(frameConvertPassMarkersTest, AMarkerInAFramesTextServesOnlyItsLinkAndEffects) {
    // Frame 20, anchored in the body paragraph, holds text rectangle 21, whose text holds a
    // goto marker; the marker's style logs the file it sees as "FILE".
    fMake({{"d.mif",
            "<MIFFile 2015>\n"
            "<AFrames <Frame <ID 20> <Unique 500> <FrameType Inline> <ShapeRect 0 0 2\" 1\">\n"
            " <TextRect <ID 21> <ShapeRect 0 0 1\" 1\">>>>\n"
            "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
            "<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> "
            "<String `body'> <AFrame 20>>>>\n"
            "<TextFlow <Para <Unique 2> <PgfTag `Body'> <ParaLine <TextRectID 21> " +
                hypertext("gotolink x") + " <String `in frame'>>>>\n"}},
          std::string(kLinkStyles) +
              "style marker Image Hyper Goto File&Tag\n  Macro @WRITELOG(sees "
              "$FILE(host,basename););\n");
    vdtExternFile_Data* image = nullptr;
    ASSERT_TRUE(project.fGetAnchoredFrameDataFromObjectID(1, 500, image));
    const std::string imageName = image->RegFileInfo().basename().str();
    FramePass pass(project, 1);
    EXPECT_EQ(fConvert(pass), "[<p>body</p>]");
    EXPECT_EQ(pass.items, 1);
    EXPECT_EQ(pass.fileBefore, "d.html");
    EXPECT_EQ(pass.fileAfter, "d.html");
    EXPECT_NE(std::find(app.logged.begin(), app.logged.end(),
                        std::pair<int, std::string>(0, "sees " + imageName)),
              app.logged.end())
        << imageName;
}

TEST_F(frameConvertPassMarkersTest, TheOutermostAnchoringItemDecidesWhatIsContent) {
    fMake({{"d.mif", document("")}});
    const struct {
        const char* name;
        bool inTable;
        int id;
        std::vector<std::pair<const char*, const char*>> anchors;
        bool content;
        bool isFrame;
    } cases[] = {
        {"a ring of anchors", true, 1, {{"T1", "A2"}, {"A2", "T1"}}, false, false},
        {"a table anchored in itself", true, 1, {{"T1", "T1"}}, false, false},
        {"a table in a frame in a content table",
         true,
         1,
         {{"T1", "A2"}, {"A2", "T3"}},
         true,
         false},
        {"a frame in a content table's frame", false, 4, {{"A4", "A2"}, {"A2", "T3"}}, true, false},
        {"a frame anchored in body text", false, 5, {}, true, true},
        {"a table in a frame on no page", true, 6, {{"T6", "A7"}}, false, true},
        {"an anchor of no known form", true, 1, {{"T1", "X5"}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frameConvertPass pass(project, 1);
        ASSERT_TRUE(pass.fSetup());
        frameScanInfo* scan = Probe::scanInfo(pass);
        ASSERT_NE(scan, nullptr);
        // The record is the document's: each case starts from its own anchors.
        scan->Containers().clearAndDestroy();
        scan->BodyTables().fInsert(bInt(3));
        scan->BodyFrames().fInsert(bInt(5));
        for (const auto& [key, container] : c.anchors) {
            scan->Containers().fInsert(bString(key), bString(container));
        }
        if (c.inTable) {
            Probe::setTable(pass, c.id);
        } else {
            Probe::setFrameText(pass, c.id);
        }
        bool isFrame = !c.isFrame;
        EXPECT_EQ(Probe::anchoredItemIsContent(pass, isFrame), c.content);
        EXPECT_EQ(isFrame, c.isFrame);
    }
    // Neither in a table nor in a frame's text: no anchored item.
    frameConvertPass pass(project, 1);
    ASSERT_TRUE(pass.fSetup());
    bool isFrame = true;
    EXPECT_FALSE(Probe::anchoredItemIsContent(pass, isFrame));
    EXPECT_FALSE(isFrame);
}

}  // namespace
