// Where links lead, asked of the links object directly: a project's registry and what an
// unresolved link still names, a chapter given as MIF standing for the file FrameMaker saw, a
// cross-reference's tag found by its text before the colon with the warnings only a
// conversion gives, and the paragraph's link items and withheld links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "convert/frameConvertLinks.h"
#include "passes/frameLinks.h"

namespace {

const char* const kStyles = R"(style paragraph Body
style page Default
  prop raz:extension html
)";

// A document with one body page, whose paragraph `unique` is the hypertext target "Intro" and
// the cross-reference target "Intro"; with unique 0, a paragraph that is no target.
std::string document(int unique) {
    const std::string targets =
        unique == 0 ? std::string()
                    : "<Unique " + std::to_string(unique) +
                          "> <ParaLine <TextRectID 7> <Marker <MType 8> <MText `newlink Intro'>> "
                          "<Marker <MType 9> <MText `Intro'>>";
    return "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow <Para "
           "<PgfTag `Body'> " +
           (unique == 0 ? std::string("<ParaLine <TextRectID 7>") : targets) + " <String `x'>>>>\n";
}

class frameConvertLinksTest : public convertpasstest::PassTest {
  protected:
    // d.mif registers no target; o.mif holds "Intro" in paragraph 301.
    void SetUp() override {
        frameTemplateDescription reader;
        bString error;
        ASSERT_TRUE(reader.fRead(kStyles, "t.desc", project, error)) << error.str();
        reader.fApply(project);
        project.aName() = "proj";
        for (const auto& [name, unique] :
             {std::pair<const char*, int>{"d.mif", 0}, {"o.mif", 301}}) {
            fixture.scratch.fWrite(name, document(unique));
            project.fAddNormalDocumentToEnd(mifmaketest::file(fixture.scratch.root + "/" + name));
        }
        ASSERT_TRUE(frameUpdateAllScan(project, error)) << error.str();
        app.logged.clear();
    }
    const vdtFile* fDocument() { return &project.Files().Data().fAt(1); }
    bFile fFile(const char* name) { return mifmaketest::file(fixture.scratch.root + "/" + name); }
};

TEST_F(frameConvertLinksTest, ALinkLeadsToItsTargetOrWhereItsDocumentWouldBe) {
    const frameConvertLinks links(project, fDocument(), false);
    const struct {
        const char* name;
        bool own;
        const char* file;
        frameLinks::LinkType kind;
        const char* target;
        bool resolved;
        bool fileMissing;
        const char* context;
        const char* outFile;
        const char* outTag;
    } cases[] = {
        {"hypertext target", false, "o.mif", frameLinks::eNamedDestination, "Intro", true, false,
         "proj", "o.html", "301"},
        {"cross-reference target", false, "o.mif", frameLinks::eXRefTag, "Intro", true, false,
         "proj", "o.html", "301"},
        {"no such target", false, "o.mif", frameLinks::eNamedDestination, "nosuch", false, false,
         "", "o.html", "nosuch"},
        {"no such file", false, "gone.fm", frameLinks::eNamedDestination, "Intro", false, true, "",
         "gone.html", "Intro"},
        // The chapter FrameMaker saw as o.fm is the project's o.mif.
        {"stand-in", false, "o.fm", frameLinks::eNamedDestination, "Intro", true, false, "proj",
         "o.html", "301"},
        // The document being converted exists though it registered no target.
        {"own document", true, "d.mif", frameLinks::eNamedDestination, "Intro", false, false, "",
         "d.html", "Intro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool fileMissing = !c.fileMissing;
        bString context("-");
        bFile outFile;
        bString outTag;
        EXPECT_EQ(links.fDetermineHypertextLink(c.own, fFile(c.file),
                                                frameLinks(c.kind, bString(c.target)), fileMissing,
                                                context, outFile, outTag),
                  c.resolved);
        EXPECT_EQ(fileMissing, c.fileMissing);
        EXPECT_EQ(context.str(), c.context);
        EXPECT_EQ(outFile.basename().str(), c.outFile);
        EXPECT_EQ(outTag.str(), c.outTag);
    }
    bFile standIn;
    EXPECT_TRUE(links.fMifStandIn(fFile("o.fm"), standIn));
    EXPECT_EQ(standIn.basename().str(), "o.mif");
    // A file a project holds under its own name is never stood for.
    EXPECT_FALSE(links.fMifStandIn(fFile("o.mif"), standIn));
}

TEST_F(frameConvertLinksTest, ACrossReferenceResolvesByItsTagBeforeTheColon) {
    // Relative paths are taken from the folder the documents lie in.
    const bFile folder = fFile("d.mif");
    const struct {
        const char* source;
        const char* path;
        bool resolved;
        const char* tag;
        std::vector<std::string> logged;
    } cases[] = {
        {"Intro: more", "<c\\>o.mif", true, "301", {}},
        {"999: nope",
         "<c\\>o.mif",
         false,
         "999",
         {"1 The application encountered an unresolved X-Ref in file d.mif to file o.mif."}},
        {"5: x",
         "<c\\>gone.mif",
         false,
         "5",
         {"1 The application encountered an X-Ref to a missing file called gone.mif in file "
          "d.mif."}},
    };
    for (const bool preConvert : {false, true}) {
        frameConvertLinks links(project, fDocument(), preConvert);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.source) + (preConvert ? " pre-conversion" : ""));
            app.logged.clear();
            links.fReadXRefSource(c.source, "Roman", false);
            EXPECT_EQ(links.aXRefText().str(), c.source);
            bString context;
            bFile file;
            bString tag;
            links.fResolveXRef(c.path, folder, false, context, file, tag);
            EXPECT_EQ(links.aLinkResolved(), c.resolved);
            EXPECT_EQ(tag.str(), c.tag);
            // The pre-conversion plans before the registry is complete: it warns of nothing.
            EXPECT_EQ(fLog(), preConvert ? std::vector<std::string>() : c.logged);
        }
    }
}

TEST_F(frameConvertLinksTest, TheParagraphsLinksEndWithIt) {
    frameConvertLinks links(project, fDocument(), false);
    EXPECT_TRUE(links.fAddMarkerLinkItem("c", bFile(), "a"));
    EXPECT_FALSE(links.fAddMarkerLinkItem("c", bFile(), "b"));
    // A walk counts the items it has reached, and the paragraph's count stands again after.
    links.fClearParagraph();
    for (const char* target : {"a", "b", "c"}) {
        links.fAddMarkerLinkItem("c", bFile(), target);
    }
    std::vector<std::string> seen;
    links.fForEachMarkerLink([&](const frameMarker& item) {
        seen.push_back(item.aTarget().str() + std::to_string(links.aMarkerLinkCount()));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b2", "c3"}));
    EXPECT_EQ(links.aMarkerLinkCount(), 3);

    // The end of a withheld link is withheld once; none outlives its paragraph.
    links.fWithholdLink();
    EXPECT_TRUE(links.fTakeWithheldLinkEnd());
    EXPECT_FALSE(links.fTakeWithheldLinkEnd());
    links.fWithholdLink();
    links.fWithholdXRef(true);
    links.fClearParagraph();
    EXPECT_FALSE(links.fTakeWithheldLinkEnd());
    EXPECT_FALSE(links.fTakeWithheldXRefEnd());
    EXPECT_EQ(links.aMarkerLinkCount(), 0);
    EXPECT_TRUE(links.aMarkerLinks().isEmpty());
    EXPECT_TRUE(links.fAddMarkerLinkItem("c", bFile(), "a"));
}

}  // namespace
