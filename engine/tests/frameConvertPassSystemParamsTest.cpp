// The values the conversion pass gives the macro processor for macros with parameters, and the
// image action. The state the hooks would build is set through the probe before each case, and
// the macro text is expanded as the paragraph style Body over "Hello".
#include <gd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ConvertPassTestSupport.h"
#include "document/vdtExternFile_Data.h"
#include "image/frameGdImage.h"
#include "project/vdtFileSet.h"

namespace {

using Probe = frameConvertPassProbe;

const char* const kParamsTemplate = R"(charmap Western ISO-8859-1
entry normal & &amp;
charmap Unicode UTF-8 unicode
entry normal \u0071 [kju]
style paragraph Body
style paragraph Note
style page Default
  Macro $DATA;
  prop raz:extension html
style graphic Picture
  prop raz:extension gif
map paragraph Body=Body
)";

// A body paragraph anchoring frame 6 (Unique 600) and a frame 7 the scan does not list.
const char* const kParamsDocument = R"(<MIFFile 2015>
<AFrames <Frame <ID 6> <Unique 600> <ShapeRect 0" 0" 2.5" 1.25">>>
<Page <PageType BodyPage> <TextRect <ID 11>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 11> <AFrame 6>
 <String `Hello'>>>>
)";

// A 2 x 1 inch page filled red.
const char* const kRedPage = "%!PS\n1 0 0 setrgbcolor 0 0 144 72 rectfill showpage\n";

// The size of the first image of a GIF file and the colour of its pixel (x, y) as
// "WIDTHxHEIGHT RED,GREEN,BLUE"; "none" when the file holds no GIF.
std::string gifAt(const std::string& path, int x, int y) {
    const std::string bytes = convertpasstest::readAll(path);
    const frameGdImage gif(bytes.empty()
                               ? nullptr
                               : gdImageCreateFromGifPtr(static_cast<int>(bytes.size()),
                                                         const_cast<char*>(bytes.data())));
    if (gif == nullptr) {
        return "none";
    }
    const int colour = gdImageGetPixel(gif.get(), x, y);
    return std::to_string(gdImageSX(gif.get())) + "x" + std::to_string(gdImageSY(gif.get())) + " " +
           std::to_string(gdImageRed(gif.get(), colour)) + "," +
           std::to_string(gdImageGreen(gif.get(), colour)) + "," +
           std::to_string(gdImageBlue(gif.get(), colour));
}

class frameConvertPassSystemParamsTest : public convertpasstest::PassTest {
  protected:
    void SetUp() override {
        fMake(kParamsTemplate, kParamsDocument);
        fNewPass();
    }
    void fNewPass() {
        pass.reset();
        pass = std::make_unique<frameConvertPass>(project, 1);
    }
    // The macro text expanded while style "Body" is expanded over "Hello".
    std::string fExpand(const std::string& text) {
        bString out;
        pass->fAppendStyleData("Body", bString("Hello"), true, bString(text), out);
        return out.str();
    }
    std::string fPath(const std::string& name) const { return fixture.scratch.root + "/" + name; }

    std::unique_ptr<frameConvertPass> pass;
};

TEST_F(frameConvertPassSystemParamsTest, ValuesFollowThePassState) {
    const auto paragraphSize = [](const char* size) {
        return [size](frameConvertPass& p) {
            Probe::setCurrentProperty(p, false, frameProperty::eFontSize, size);
        };
    };
    const bHashbStringbString* const noProps = nullptr;
    static bHashbStringbString iterated;
    iterated.fInsert("font-size", "10.5");
    const struct {
        const char* text;
        std::function<void(frameConvertPass&)> set;
        std::string expected;
    } cases[] = {
        // Points, as the paragraph holds them, scaled to dots and truncated.
        {"$DATA(font-size,96);|$DATA(font-size);|$DATA(FONT-SIZE, 72);", paragraphSize("12.000000"),
         "16|12|12"},
        {"$DATA(font-size,100);|$DATA(margin-left,100);", paragraphSize("10.5"), "14|0"},
        // Other properties as stored; a property no table has is no value.
        {"$DATA(color);|[$DATA(nosuchproperty);]", paragraphSize("12"), "#000000|[]"},
        // Parameters and values that are no decimal read as 0; products no integer holds
        // saturate.
        {"$DATA(font-size,abc);|$DATA(font-size,1e308);|$DATA(font-size,-1e308);",
         paragraphSize("12"), "0|9223372036854775807|-9223372036854775808"},
        {"$DATA(font-size,96);", paragraphSize("12pt"), "0"},
        // In a character style the run's property answers.
        {"$DATA(font-size);",
         [](frameConvertPass& p) {
             Probe::inCharStyle(p) = true;
             Probe::setCurrentProperty(p, true, frameProperty::eFontSize, "9.000000");
         },
         "9"},
        // While notes are collected, the key's source format answers, else the defaults.
        {"$DATA(font-size);",
         [](frameConvertPass& p) {
             Probe::collectingNotes(p) = true;
             Probe::setCurrentProperty(p, false, frameProperty::eFontSize, "30");
             Probe::commonData(p, "source").fInsert("Body", "Footnote");
             Probe::setCatalogProperty(p, false, "Footnote", frameProperty::eFontSize, "8.0");
         },
         "8"},
        {"$DATA(font-size);",
         [](frameConvertPass& p) {
             Probe::collectingNotes(p) = true;
             Probe::setCurrentProperty(p, false, frameProperty::eFontSize, "30");
         },
         "12"},
        // A name of no macro: its source paragraph format, else the defaults; in a character
        // style its character format, else the character defaults.
        {"$Note(font-size,96);|$Other(font-size);",
         [](frameConvertPass& p) {
             Probe::commonData(p, "source").fInsert("Note", "Heading");
             Probe::setCatalogProperty(p, false, "Heading", frameProperty::eFontSize, "18");
         },
         "24|12"},
        {"$Note(font-size);|[$Note(text-indent);]",
         [](frameConvertPass& p) {
             Probe::inCharStyle(p) = true;
             Probe::commonData(p, "source").fInsert("Note", "Heading");
             Probe::commonData(p, "font").fInsert("Note", "Small");
             Probe::setCatalogProperty(p, true, "Small", frameProperty::eFontSize, "7");
         },
         "7|[]"},
        // The keywords, lower-cased first.
        {"$DATA(Text);|$DATA(text);|$DATA(RAW);|$Note(text);|$Note(raw);|$DATA(StyleName);",
         [](frameConvertPass& p) {
             p.fSaveStyleData("Body", bString("content"), bString("plain"));
             p.fSaveStyleData("Note", bString("note content"), bString("note plain"));
         },
         "content|content|plain|note content|note plain|Body"},
        {"$DATA(autotag);|$DATA(number);|$Note(autotag);|[$Other(number);]",
         [](frameConvertPass& p) {
             Probe::commonData(p, "pgfid").fInsert("Body", "100001");
             Probe::commonData(p, "number").fInsert("Body", "1.2");
             Probe::commonData(p, "pgfid").fInsert("Note", "7");
         },
         "100001|1.2|7|[]"},
        {"$DATA(intablecell);", [](frameConvertPass& p) { Probe::inTableCell(p) = true; }, "1"},
        {"$DATA(intablecell);",
         [](frameConvertPass& p) {
             Probe::inTableCell(p) = true;
             Probe::setFootnote(p, 3);
         },
         "0"},
        {"$DATA(sourcestylename);|$Note(FrameStyleName);",
         [](frameConvertPass& p) {
             Probe::commonData(p, "source").fInsert("Body", "Heading1");
             Probe::commonData(p, "source").fInsert("Note", "Heading2");
         },
         "Heading1|Heading2"},
        {"$DATA(sourcestylename);",
         [](frameConvertPass& p) {
             Probe::inCharStyle(p) = true;
             Probe::commonData(p, "source").fInsert("Body", "Heading1");
             Probe::commonData(p, "font").fInsert("Body", "Strong");
         },
         "Strong"},
        // The page of the key, formatted with the parameters after the kind.
        {"$DATA(page,host,basename);|$DATA(NewFile,unix,basename);|[$Note(page,host,basename);]",
         [](frameConvertPass& p) {
             Probe::commonPage(p).fInsert(
                 "Body", bFile(bPathType::eNative, bString("/o/page3.html"), bString()));
         },
         "page3.html|page3.html|[]"},
        // The link header's kind is compared as written.
        {"$LINKHEADER(text);|$LINKHEADER(raw);|[$LINKHEADER(Text);|$LINKHEADER(x);]",
         [](frameConvertPass& p) {
             p.fSaveStyleData("LINKHEADER", bString("<b>Head</b>"), bString("Head"));
         },
         "<b>Head</b>|Head|[|]"},
        {"$TABLECELLX(20);|$TABLECELLX(x);|$TABLECELLX(1e308);",
         [](frameConvertPass& p) { Probe::rowWidth(p) = bFloat(1.5 + 2.0); },
         "70|0|9223372036854775807"},
        // One parameter: the current element's attributes; two: the innermost open element's,
        // else the element definition's default.
        {"$SGML_ATTR(id);|[$SGML_ATTR(title);]|$SGML_ATTR(Figure,alt);|[$SGML_ATTR(Figure,x);]",
         [](frameConvertPass& p) {
             Probe::curElementAttributes(p).fInsert("id", "s1");
             bHashbStringbString definition;
             definition.fInsert("alt", "none");
             Probe::scanInfo(p)->ElementDefs().fInsert("Figure", definition);
         },
         "s1|[]|none|[]"},
        {"$XMLNAME(1st-Heading);|[$XMLNAME(123);]|$XMLNAME(a b:c);", [](frameConvertPass&) {},
         "st-Heading|[]|ab:c"},
        // The iterated format's property, else the defaults of its type; nothing outside.
        {"[$SOURCESTYLEITERPROP(font-size);]", [](frameConvertPass&) {}, "[]"},
        {"$SOURCESTYLEITERPROP(font-size);|$SOURCESTYLEITERPROP(display);",
         [noProps](frameConvertPass& p) {
             Probe::setIteratedFormat(p, "Emphasis", "character", noProps);
         },
         "12|inline"},
        {"$SOURCESTYLEITERPROP(display);",
         [noProps](frameConvertPass& p) {
             Probe::setIteratedFormat(p, "Body", "paragraph", noProps);
         },
         "block"},
        {"$SOURCESTYLEITERPROP(font-size,96);|[$SOURCESTYLEITERPROP(nothing);]",
         [](frameConvertPass& p) { Probe::setIteratedFormat(p, "Body", "paragraph", &iterated); },
         "14|[]"},
        {"$OBJECT_ATTR(alt);|[$OBJECT_ATTR(title);]",
         [](frameConvertPass& p) {
             Probe::setCurrentFrame(p, 6);
             bHashbStringbString attributes;
             attributes.fInsert("alt", "A figure");
             Probe::objectAttrs(p).fInsert(bInt(6), attributes);
         },
         "A figure|[]"},
        {"[$OBJECT_ATTR(alt);]",
         [](frameConvertPass& p) {
             bHashbStringbString attributes;
             attributes.fInsert("alt", "A figure");
             Probe::objectAttrs(p).fInsert(bInt(6), attributes);
         },
         "[]"},
        {"$APPLYCHARMAPS(a&b);", [](frameConvertPass&) {}, "a&amp;b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fNewPass();
        c.set(*pass);
        EXPECT_EQ(fExpand(c.text), c.expected);
    }
}

TEST_F(frameConvertPassSystemParamsTest, ImageSizesComeFromTheFramesRecord) {
    vdtExternFile_Data* record = nullptr;
    ASSERT_TRUE(project.fGetAnchoredFrameDataFromObjectID(1, 600, record));
    record->aWidth = 2.5;
    record->aHeight = 1.25;
    const char* const sizes = "[$IMAGEWIDTH(72);|$IMAGEHEIGHT(96);|$IMAGEWIDTH(x);]";
    // Outside the frame's anchor there is no frame.
    EXPECT_EQ(fExpand(sizes), "[||]");
    Probe::setCurrentFrame(*pass, 6);
    EXPECT_EQ(fExpand(sizes), "[180|120|0]");
    // A frame the scan did not list has no record.
    Probe::setCurrentFrame(*pass, 7);
    EXPECT_EQ(fExpand(sizes), "[||]");
}

TEST_F(frameConvertPassSystemParamsTest, ConvertsBetweenCharsets) {
    // The display encoding is ISO-8859-1 here: e with acute is the byte 0xE9.
    EXPECT_EQ(fExpand("$CONV(host,javascript,caf\xE9 \"1\" ~);"), "caf\\u00e9 \\\"1\\\" ~");
    EXPECT_EQ(fExpand("$CONV(HOST,host,caf\xE9\x01);"), "caf\xE9\x01");
    EXPECT_EQ(fExpand("$CONV(UTF-8,javascript,\xCE\xB1);"), "\\u03b1");
    EXPECT_EQ(fExpand("$CONV(iso-8859-1,UTF-8,caf\xE9);"), "caf\xC3\xA9");
    EXPECT_EQ(fExpand("$CONV(host,utf-8,\xE9);"), "\xC3\xA9");
    EXPECT_EQ(fExpand("$CONV(UTF-8,host,\xC3\xA9);"), "\xE9");
    // The project's set for the target brings its substitutions, expanded by the pass; a
    // target no set has goes into that charset, not into the charset of the project's first set.
    EXPECT_EQ(fExpand("$CONV(host,utf-8,aq);|$CONV(UTF-8,UTF-8,aq);"), "a[kju]|aq");
    EXPECT_EQ(fExpand("$CONV(host,x-mac-roman,\xE9q);"), "\x8Eq");
    // A charset the application object does not know gives no value, not a guess.
    EXPECT_EQ(fExpand("[$CONV(host,ISO-8859-7,a);|$CONV(ISO-8859-7,host,a);|"
                      "$CONV(nowhere,javascript,a);|$CONV(,javascript,a);]"),
              "[|||]");
}

TEST_F(frameConvertPassSystemParamsTest, MakesTheImageOfTheCurrentFrame) {
    std::filesystem::create_directories(fPath("images"));
    {
        std::FILE* file = std::fopen(fPath("images/fig.ps").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(kRedPage, file);
        std::fclose(file);
    }
    const bFile postScript(bPathType::eNative, bString(fPath("images/fig.ps")), bString());
    const auto image = [this](const char* name) {
        return bFile(bPathType::eNative, bString(fPath(name)), bString());
    };

    // Without a recorded size nothing is rasterised.
    Probe::setCurrentFrame(*pass, 6);
    EXPECT_FALSE(pass->fMPDMakeImage(postScript, image("images/none.gif"), 72, 72, ""));
    EXPECT_FALSE(std::filesystem::exists(fPath("images/none.gif")));

    // The image lands beside the PostScript under the image's own name, whatever folder the
    // image file names.
    Probe::setFrameSize(*pass, 6, 2.0, 1.0);
    EXPECT_TRUE(pass->fMPDMakeImage(postScript, image("elsewhere/fig.gif"), 72, 72, ""));
    EXPECT_EQ(gifAt(fPath("images/fig.gif"), 100, 40), "144x72 255,0,0");
    EXPECT_FALSE(std::filesystem::exists(fPath("elsewhere")));

    // Another frame without a size, and a frame with only a width, make nothing either.
    Probe::setCurrentFrame(*pass, 9);
    EXPECT_FALSE(pass->fMPDMakeImage(postScript, image("images/nine.gif"), 72, 72, ""));
    EXPECT_FALSE(std::filesystem::exists(fPath("images/nine.gif")));
}

TEST_F(frameConvertPassSystemParamsTest, TheImageActionTurnsThePostScriptIntoItsImage) {
    ASSERT_TRUE(pass->fSetup());
    const std::string target = fixture.scratch.root + "/project/out/fig.gif";
    const auto writePostScript = [&target] {
        std::FILE* file = std::fopen(target.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(kRedPage, file);
        std::fclose(file);
    };
    const std::string action = "@MAKEIMAGE(" + target + ", 72, 72, );";

    writePostScript();
    Probe::setCurrentFrame(*pass, 6);
    Probe::setFrameSize(*pass, 6, 2.0, 1.0);
    app.logged.clear();
    fExpand(action);
    EXPECT_EQ(gifAt(target, 10, 10), "144x72 255,0,0");
    ASSERT_EQ(fLog().size(), 1u);
    EXPECT_EQ(fLog()[0].substr(0, 2), "0 ");

    // A frame whose size the reader did not record: the action fails and reports it.
    writePostScript();
    Probe::setCurrentFrame(*pass, 7);
    app.logged.clear();
    fExpand(action);
    EXPECT_EQ(gifAt(target, 0, 0), "none");
    ASSERT_EQ(fLog().size(), 1u);
    EXPECT_EQ(fLog()[0].substr(0, 2), "2 ");
}

}  // namespace
