// Anchored frames as images: the layout and size attributes recorded for a frame's image, the
// macros its anchor publishes, the PostScript that FrameMaker is asked for (through a stand-in
// platform part of the command object that records each request and writes a small PostScript
// file, or fails on demand), the image actions allowed in the frame style's expansion, and the
// SVG facets written straight to a frame's output file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "CorpusDir.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "framepEnableEngine.h"
#include "naming/vdtSplitFilesInfo.h"
#include "read/frameMif.h"

namespace {

using convertpasstest::readAll;

// One request of the stand-in: the absolute paths of the one-page MIF and of the PostScript.
struct Request {
    std::string mif;
    std::string postScript;
    // The one-page MIF was there, written, when FrameMaker was asked.
    bool mifWritten = false;
};

const char* const kPostScript = "%!PS-Adobe-3.0\nstand-in\n%%EOF\n";

// Records every print request; writes kPostScript to the file asked for, or fails with its
// message when told to.
class StandInPlatform : public frameCommandPlatform {
  public:
    bool fGenerateImageFile(const bFile& source, const bFile& postScript,
                            bString& message) override {
        Request request{source.aAbsPath().str(), postScript.aAbsPath().str(), false};
        std::error_code error;
        request.mifWritten = std::filesystem::file_size(request.mif, error) > 0 && !error;
        requests.push_back(request);
        if (cancel) {
            // The user's cancel during the wait for the print, as the link reports it.
            bAppInfo().fSetAbort(true);
            message = "User cancelled last operation.";
            return false;
        }
        if (fail) {
            message = "FrameMaker could not print the frame.";
            return false;
        }
        std::ofstream(request.postScript, std::ios::binary | std::ios::trunc) << kPostScript;
        message = bString();
        return true;
    }
    bool fGenerateMifFile(const bFile&, const bFile&, bString& message) override {
        return refused(message);
    }
    bool fViewFile(const bFile&, bString& message) override { return refused(message); }
    bool fSetConditions(const bFile&, const bSlistbString&, bString& message) override {
        return refused(message);
    }
    bool fSetXREFs(const bFile&, const bSlistbString&, const bSlistbString&,
                   bString& message) override {
        return refused(message);
    }
    bool fShutdown(bString& message) override { return refused(message); }

    static bool refused(bString& message) {
        message = "not asked of the stand-in";
        return false;
    }
    static inline std::vector<Request> requests;
    static inline bool fail = false;
    static inline bool cancel = false;
};

std::unique_ptr<frameCommandPlatform> makeStandIn() {
    return std::make_unique<StandInPlatform>();
}

// Whether each expansion of the frame style may run MAKEIMAGE, as the macro processor asks.
class ProbePass : public frameConvertPass {
  public:
    using frameConvertPass::frameConvertPass;
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID id) override {
        const bool allowed = frameConvertPass::fMPDExecuteMacro(id);
        if (id == vdtMacroInfo::eMakeImage) {
            makeImage.push_back(allowed);
        }
        return allowed;
    }
    std::vector<bool> makeImage;
};

// The frame style asks MAKEIMAGE of every frame (with arguments that make nothing), so that the
// permission is asked for; its markup shows the anchor's macros.
const char* const kTemplate = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style graphic Default
  Macro [$IMAGETAG;:$BESTDPI;:$REFFILE(host,basename);]@MAKEIMAGE(x.gif, 1, 1, x);
style page Default
  Macro $DATA;
  prop raz:extension html
)";

std::string imagesFixturePath(const std::string& name) {
    return std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/fixtures/" + name;
}

class frameConvertPassImagesTest : public convertpasstest::PassTest {
  protected:
    frameConvertPassImagesTest() {
        StandInPlatform::requests.clear();
        StandInPlatform::fail = false;
        StandInPlatform::cancel = false;
    }
    ~frameConvertPassImagesTest() override { framepEnableEngine(); }

    // A project of the one document "d.mif", a copy of the MIF at `source`, scanned.
    void fMake(const std::string& source, const std::string& description = kTemplate) {
        project.Options().fSetGraphicsDir(
            mifmaketest::folder(fixture.scratch.fFolder("project/out/images")));
        fMakeDocument(readAll(source), description);
        app.logged.clear();
    }
    // Converts the document with a pass of its own (pre-converting with `pre`) and gives the
    // page; `result` receives the read's outcome.
    std::string fConvert(bool pre = false, bool* result = nullptr) {
        ProbePass pass(project, 1, pre);
        frameMif reader(project);
        const bool ok = reader.fRunPass(pass);
        if (result != nullptr) {
            *result = ok;
        } else {
            EXPECT_TRUE(ok) << reader.error.str();
        }
        makeImage = pass.makeImage;
        error = pass.aError().str();
        return readAll(fixture.scratch.root + "/project/out/d.html");
    }
    vdtStyle_Data& fFrameStyle() {
        vdtStyleSet_Entry* frames =
            project.StyleSets().Data().fAt(0).fEntry(vdtFSToken(vdtFSToken::eAnchoredFrames));
        EXPECT_TRUE(frames != nullptr && frames->Hash().fLookup(bString("Default")));
        return frames->Hash().fValue();
    }
    void fSetProp(const char* name, const char* value) {
        if (value == nullptr) {
            fFrameStyle().Props().fDeleteProp(bString(name));
        } else {
            fFrameStyle().Props().fSetProp(bString(name), bString(value));
        }
    }
    // The document's record of the frame with the Unique.
    const vdtExternFile_Data& fRecord(const char* unique) {
        const vdtExternFiles_Entry& frames =
            project.Files().Data().fAt(1).ExternFiles().AnchoredFrames();
        EXPECT_TRUE(frames.Hash().fLookup(bString(unique))) << unique;
        return frames.Hash().fValue();
    }
    // The image file of the frame on disk.
    std::string fImage(const char* unique) {
        return fixture.scratch.root + "/project/out/" + fRecord(unique).aOutputFile().aPath().str();
    }
    // An attribute of the frame's image; "-" when it has none.
    std::string fAttribute(const char* unique, const char* name) {
        const vdtExternFile_Data& record = fRecord(unique);
        bString value;
        bool own = false;
        return project.SplitFilesInfo().fGetAttribute(record.aOutputFile(),
                                                      record.UseDOSFileInfo().aValue() != 0,
                                                      bString(name), value, own)
                   ? value.str()
                   : "-";
    }
    // The files of a folder whose names end so.
    static std::vector<std::string> fFilesEnding(const std::string& folder,
                                                 const std::string& ending) {
        std::vector<std::string> found;
        for (const std::string& name : mifmaketest::namesIn(folder)) {
            if (name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }
    // Moves the file's modification time by `seconds` from now.
    static void fTouch(const std::string& path, long seconds) {
        const time_t when = time(nullptr) + seconds;
        const utimbuf times{when, when};
        ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
    }
    // The image of a frame made from its lone imported file, newer than the document, is made
    // again (without FrameMaker) only when the file is newer than the image.
    void fExpectMadeAgainWithTheGraphic(const std::string& image, const std::string& graphic) {
        const struct {
            const char* what;
            // The graphic's age against the image, which is newer than the document.
            long graphicAge;
            bool made;
        } cases[] = {{"older graphic", -200, false}, {"newer graphic", 200, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            std::ofstream(image) << "earlier image";
            fTouch(image, 100);
            fTouch(graphic, c.graphicAge);
            StandInPlatform::requests.clear();
            fConvert();
            EXPECT_TRUE(StandInPlatform::requests.empty());
            EXPECT_EQ(readAll(image) != "earlier image", c.made);
            ASSERT_FALSE(makeImage.empty());
            EXPECT_EQ(makeImage[0], c.made);
        }
    }
    // The graphics folder, without its closing slash.
    std::string fGraphics() const {
        std::string folder = project.fGraphicsFolder().aAbsPath().str();
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder;
    }

    // The command object's platform part is the stand-in while this engine object lives.
    const bool installed = (frameCommand::sfSetPlatformFactory(makeStandIn), true);
    frameApp standIn{vdtApp::eMainProgram};
    std::vector<bool> makeImage;
    std::string error;
};

TEST_F(frameConvertPassImagesTest, AnchorsPublishTheirFramesValuesAndLayout) {
    fMake(imagesFixturePath("frames.mif"));
    // The first imported object's file and resolutions count; BitMapDpi 0 falls back to the
    // raster resolution, and a frame without either keeps "BESTDPI" as it was.
    EXPECT_EQ(fConvert(), "<p>a[101:96:][102:150.000000:one.gif][103:96:][104:96:][105:96:]z</p>");
    EXPECT_EQ(standIn.aCommand().aPlatform() != nullptr, true);
    EXPECT_TRUE(StandInPlatform::requests.empty());
    const struct {
        const char* unique;
        const char* display;
        const char* align;
        const char* dpi;
        const char* width;
        const char* height;
    } frames[] = {
        {"101", "block", "center", "96", "240", "96"},
        {"102", "inline", "-", "150.000000", "150", "150"},
        {"103", "float", "right", "96", "96", "192"},
        {"104", "block", "-", "96", "96", "96"},
        {"105", "block", "left", "96", "48", "48"},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.unique);
        EXPECT_EQ(fAttribute(frame.unique, "display"), frame.display);
        EXPECT_EQ(fAttribute(frame.unique, "align"), frame.align);
        EXPECT_EQ(fAttribute(frame.unique, "dpi"), frame.dpi);
        EXPECT_EQ(fAttribute(frame.unique, "width"), frame.width);
        EXPECT_EQ(fAttribute(frame.unique, "height"), frame.height);
    }
}

TEST_F(frameConvertPassImagesTest, OnlyAFrameReferencedWithoutADeviceTakesItsGraphicsSize) {
    fMake(imagesFixturePath("frames.mif"));
    const struct {
        const char* byReference;
        const char* device;
        const char* width;
        const char* height;
    } cases[] = {
        // Frame 102 is 1.0 by 1.0 inches, its first graphic 0.5 by 0.25, at 150 dpi.
        {"true", nullptr, "75", "37"},
        {"true", "gif8", "150", "150"},
        {"false", nullptr, "150", "150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.byReference) + (c.device != nullptr ? " device" : ""));
        fSetProp("raz:import-by-reference", c.byReference);
        fSetProp("raz:device", c.device);
        // The pre-conversion starts the attributes afresh and sets them.
        fConvert(true);
        EXPECT_EQ(fAttribute("102", "width"), c.width);
        EXPECT_EQ(fAttribute("102", "height"), c.height);
    }
    EXPECT_TRUE(StandInPlatform::requests.empty());
}

TEST_F(frameConvertPassImagesTest, AnImageIsPrintedOnceAndTheActionsFollowIt) {
    fMake(imagesFixturePath("frames.mif"));
    fSetProp("raz:device", "gif8");
    const std::string image = fImage("101");
    const std::set<std::string> temporary = mifmaketest::namesIn(fTemp());
    fConvert();
    // Every frame of the document was missing its image.
    ASSERT_EQ(StandInPlatform::requests.size(), 5u);
    const Request& first = StandInPlatform::requests[0];
    EXPECT_EQ(first.mif.rfind(fTemp() + "/", 0), 0u) << first.mif;
    EXPECT_TRUE(first.mifWritten);
    EXPECT_EQ(first.postScript.rfind(fGraphics() + "/", 0), 0u) << first.postScript;
    EXPECT_NE(first.postScript, image);
    EXPECT_EQ(readAll(image), kPostScript);
    EXPECT_EQ(fAttribute("101", "dpi"), "96");
    EXPECT_EQ(fAttribute("101", "width"), "240");
    EXPECT_EQ(fAttribute("101", "height"), "96");
    EXPECT_EQ(makeImage, std::vector<bool>(5, true));
    // Neither a work file nor the one-page MIF is left.
    EXPECT_TRUE(fFilesEnding(fGraphics(), ".ps").empty());
    EXPECT_EQ(mifmaketest::namesIn(fTemp()), temporary);

    // The images are newer than the document: nothing is printed, nothing may be rasterised.
    StandInPlatform::requests.clear();
    fConvert();
    EXPECT_TRUE(StandInPlatform::requests.empty());
    EXPECT_EQ(makeImage, std::vector<bool>(5, false));
}

TEST_F(frameConvertPassImagesTest, OnlyAMissingOrOutdatedImageOfADeviceStyleIsPrinted) {
    fMake(imagesFixturePath("frames.mif"));
    const std::string document = fixture.scratch.root + "/d.mif";
    const struct {
        const char* what;
        const char* byReference;
        const char* device;
        const char* generated;
        bool pre;
        // The image's age against the document: -1 older, 0 missing, 1 newer.
        int image;
        bool printed;
    } cases[] = {
        {"missing", nullptr, "gif8", "NewFiles AnchoredFrames", false, 0, true},
        {"older", nullptr, "gif8", "NewFiles AnchoredFrames", false, -1, true},
        {"newer", nullptr, "gif8", "NewFiles AnchoredFrames", false, 1, false},
        {"by reference", "TRUE", "gif8", "NewFiles AnchoredFrames", false, 0, false},
        {"no device", "false", nullptr, "NewFiles AnchoredFrames", false, 0, false},
        {"not generated", nullptr, "gif8", "NewFiles", false, 0, false},
        {"pre-conversion", nullptr, "gif8", "NewFiles AnchoredFrames", true, 0, false},
    };
    const std::string image = fImage("101");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fSetProp("raz:import-by-reference", c.byReference);
        fSetProp("raz:device", c.device);
        frameTemplateDescription options;
        bString reason;
        ASSERT_TRUE(options.fSetOption("GenerationList", c.generated, reason)) << reason.str();
        options.fApply(project);
        std::filesystem::remove(image);
        if (c.image != 0) {
            std::ofstream(image) << "old image";
            fTouch(image, c.image * 100);
        }
        StandInPlatform::requests.clear();
        fConvert(c.pre);
        const bool asked = !StandInPlatform::requests.empty() &&
                           StandInPlatform::requests[0].postScript.rfind(fGraphics(), 0) == 0;
        EXPECT_EQ(asked, c.printed);
        EXPECT_EQ(makeImage.empty() ? false : makeImage[0], c.printed);
        // The attributes are recorded whatever is printed.
        EXPECT_EQ(fAttribute("101", "width"), "240");
        EXPECT_EQ(fAttribute("101", "display"), "block");
    }
}

// The frame holds an equation, which only FrameMaker draws: no drawing stands in for its print.
TEST_F(frameConvertPassImagesTest, AFailedPrintKeepsTheEarlierImageAndTheMarkup) {
    std::string mif = readAll(imagesFixturePath("frames.mif"));
    const std::string frame = "<FrameType Below>\n  <AnchorAlign Center>";
    ASSERT_NE(mif.find(frame), std::string::npos);
    mif.replace(mif.find(frame), frame.size(), frame + " <Math <ShapeRect 0 0 10 10>>");
    const std::string document = fixture.scratch.root + "/frames.mif";
    std::ofstream(document, std::ios::binary) << mif;
    fMake(document);
    fSetProp("raz:device", "gif8");
    const std::string image = fImage("101");
    std::ofstream(image) << "earlier image";
    fTouch(image, -100);
    StandInPlatform::fail = true;
    const std::set<std::string> temporary = mifmaketest::namesIn(fTemp());
    const std::string page = fConvert();
    ASSERT_FALSE(StandInPlatform::requests.empty());
    EXPECT_EQ(readAll(image), "earlier image");
    EXPECT_NE(page.find("[101:96:]"), std::string::npos) << page;
    EXPECT_EQ(makeImage[0], false);
    // The failure names the document whose frame it was.
    EXPECT_EQ(error, "d.mif: FrameMaker could not print the frame.");
    const std::vector<std::string> log = fLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "2 d.mif: FrameMaker could not print the frame."),
              log.end());
    EXPECT_TRUE(fFilesEnding(fGraphics(), ".ps").empty());
    EXPECT_EQ(mifmaketest::namesIn(fTemp()), temporary);
}

// A frame of a document given as MIF that holds one EPS graphic and nothing else: its page is
// the graphic's own, asked of no FrameMaker, at the graphic's size; it is made again when the
// graphic is newer than the image, as when the document is. The frames that also hold a drawing
// or a second graphic are still printed by FrameMaker.
TEST_F(frameConvertPassImagesTest, ALoneEpsGraphicIsItsFramesPage) {
    const std::string fixtures =
        std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/e2e/mif-eps-frames";
    fMake(fixtures + "/frames.mif");
    fSetProp("raz:device", "gif8");
    const std::string graphic = fixture.scratch.root + "/figure.eps";
    std::filesystem::copy_file(fixtures + "/figure.eps", graphic);
    fConvert(true);
    fConvert();
    ASSERT_EQ(StandInPlatform::requests.size(), 2u);
    const std::string image = fImage("501");
    const std::string page = readAll(image);
    EXPECT_EQ(page.rfind("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 72.000000 36.000000\n", 0), 0u)
        << page;
    EXPECT_NE(page.find(readAll(graphic)), std::string::npos) << page;
    EXPECT_EQ(fAttribute("501", "width"), "96");
    EXPECT_EQ(fAttribute("501", "height"), "48");
    EXPECT_EQ(makeImage, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(fFilesEnding(fGraphics(), ".ps").empty());

    fExpectMadeAgainWithTheGraphic(image, graphic);
}

// A GIF of 4 by 2 pixels, red on the left and blue on the right (kRasterFrames holds it in
// hexadecimal).
const std::string kFourByTwoGif(
    "GIF87a\x04\x00\x02\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF\x2C\x00\x00\x00\x00\x04"
    "\x00\x02\x00\x00\x02\x04\x04\x12\x86\x05\x00\x3B",
    37);

// Frames of raster images copied into the document: 501 holds the GIF after a vector facet,
// 502 the same beside a drawing, 503 a GIF cut short. The image is 1 by 0.5 inch in a frame of
// 1.5 by 0.75.
const char* const kRasterFrames = R"(<MIFFile 2019>
<AFrames
 <Frame <ID 20> <Unique 501> <FrameType Below> <ShapeRect 0.0" 0.0" 1.5" 0.75">
  <ImportObject
=FrameVector
&%v
&\x0102\x
=GIF
&%v
&\x47494638376104000200800000FF00000000FF2C000000000400020000020404128605003B\x
=EndInset
   <ImportObFile `2.0 internal inset'> <ShapeRect 0.25" 0.125" 1.0" 0.5">>>
 <Frame <ID 21> <Unique 502> <FrameType Below> <ShapeRect 0.0" 0.0" 1.0" 0.5">
  <ImportObject
=GIF
&%v
&\x47494638376104000200800000FF00000000FF2C000000000400020000020404128605003B\x
=EndInset
   <ImportObFile `2.0 internal inset'> <ShapeRect 0.0" 0.0" 1.0" 0.5">>
  <Rectangle <ShapeRect 0.0" 0.0" 0.5" 0.5">>>
 <Frame <ID 22> <Unique 503> <FrameType Below> <ShapeRect 0.0" 0.0" 1.0" 0.5">
  <ImportObject
=GIF
&%v
&\x4749463837610400020080\x
=EndInset
   <ImportObFile `2.0 internal inset'> <ShapeRect 0.0" 0.0" 1.0" 0.5">>>
>
<Page <PageType BodyPage> <TextRect <ID 7>>>
<TextFlow
 <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> <AFrame 20> <AFrame 21> <AFrame 22>>>
>
)";

TEST_F(frameConvertPassImagesTest, ALoneRasterImageIsItsFramesPage) {
    const std::string source = fixture.scratch.root + "/raster.mif";
    std::ofstream(source, std::ios::binary) << kRasterFrames;
    fMake(source);
    fSetProp("raz:device", "gif8");
    fConvert(true);
    fConvert();
    // The frame beside a drawing and the one whose image does not decode are printed.
    EXPECT_EQ(StandInPlatform::requests.size(), 2u);
    const std::string page = readAll(fImage("501"));
    EXPECT_EQ(page.rfind("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 72.0000 36.0000\n", 0), 0u) << page;
    EXPECT_NE(page.find("/Width 4 /Height 2 "), std::string::npos) << page;
    EXPECT_NE(page.find("\nFF0000FF00000000FF0000FFFF0000FF00000000FF0000FF\n>\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(fAttribute("501", "width"), "96");
    EXPECT_EQ(fAttribute("501", "height"), "48");
    EXPECT_EQ(makeImage, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(fFilesEnding(fTemp(), ".gif").empty());

    // An image made since the document changed is kept: no facet is taken.
    std::ofstream(fImage("501")) << "earlier image";
    fTouch(fImage("501"), 100);
    StandInPlatform::requests.clear();
    fConvert();
    EXPECT_EQ(readAll(fImage("501")), "earlier image");
    ASSERT_FALSE(makeImage.empty());
    EXPECT_FALSE(makeImage[0]);
    EXPECT_TRUE(fFilesEnding(fTemp(), ".gif").empty());
}

// A raster image imported from a file (a GIF named like a PNG: the bytes tell) is read when
// the image is made, and again when the file changed since.
TEST_F(frameConvertPassImagesTest, ALoneRasterFileIsItsFramesPage) {
    const std::string source = fixture.scratch.root + "/raster.mif";
    std::ofstream(source, std::ios::binary) << R"(<MIFFile 2019>
<AFrames
 <Frame <ID 20> <Unique 501> <FrameType Below> <ShapeRect 0.0" 0.0" 1.5" 0.75">
  <ImportObject <ImportObFileDI `<c\>shot.png'> <ShapeRect 0.25" 0.125" 1.0" 0.5">>>
>
<Page <PageType BodyPage> <TextRect <ID 7>>>
<TextFlow <Para <Unique 1> <PgfTag `Body'> <ParaLine <TextRectID 7> <AFrame 20>>>>
)";
    fMake(source);
    fSetProp("raz:device", "gif8");
    const std::string graphic = fixture.scratch.root + "/shot.png";
    std::ofstream(graphic, std::ios::binary) << kFourByTwoGif;
    fConvert(true);
    fConvert();
    EXPECT_TRUE(StandInPlatform::requests.empty());
    const std::string image = fImage("501");
    EXPECT_NE(readAll(image).find("/Width 4 /Height 2 "), std::string::npos);
    EXPECT_EQ(fAttribute("501", "width"), "96");
    EXPECT_EQ(readAll(graphic), kFourByTwoGif);

    fExpectMadeAgainWithTheGraphic(image, graphic);
}

// A graphic that names a pipe is neither waited on nor read: its frame is printed as any other.
TEST_F(frameConvertPassImagesTest, AGraphicThatIsNoFileIsLeftToFrameMaker) {
    fMake(std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/e2e/mif-eps-frames/frames.mif");
    fSetProp("raz:device", "gif8");
    const std::string graphic = fixture.scratch.root + "/figure.eps";
    ASSERT_EQ(::mkfifo(graphic.c_str(), 0600), 0);
    fConvert(true);
    fConvert();
    EXPECT_EQ(StandInPlatform::requests.size(), 3u);
    EXPECT_TRUE(std::filesystem::is_fifo(graphic));
}

// A print the user cancels fails the pass with the cancel text, though its frame stands in the
// document's last paragraph, after which the reader asks for no cancel: no last page, and no
// line logged by the pass (the road logs the text).
TEST_F(frameConvertPassImagesTest, ACancelledPrintFailsThePass) {
    fMake(convertpasstest::fixturePath("frames.mif"));
    fSetProp("raz:device", "gif8");
    StandInPlatform::cancel = true;
    bool converted = true;
    fConvert(false, &converted);
    bAppInfo().fSetAbort(false);
    EXPECT_FALSE(converted);
    ASSERT_EQ(StandInPlatform::requests.size(), 1u);
    EXPECT_EQ(error, "User cancelled last operation.");
    const std::vector<std::string> log = fLog();
    EXPECT_EQ(std::find(log.begin(), log.end(), "2 User cancelled last operation."), log.end());
    EXPECT_FALSE(std::filesystem::exists(fixture.scratch.root + "/project/out/d.html"));
    EXPECT_TRUE(fFilesEnding(fGraphics(), ".ps").empty());
}

// SVG by reference: the facet is the image.
const char* const kSvgTemplate = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style graphic Default
  Macro <img src="$FILE(host,basename);"/>
  prop raz:import-by-reference true
  prop raz:extension svg
style page Default
  Macro $DATA;
  prop raz:extension html
)";

TEST_F(frameConvertPassImagesTest, AnSvgFacetBecomesTheFramesFileOnlyWhenOutdated) {
    fMake(imagesFixturePath("svgdump.mif"), kSvgTemplate);
    const std::string image = fImage("201");
    ASSERT_EQ(image.substr(image.size() - 4), ".svg");
    const std::string page = fConvert();
    EXPECT_EQ(readAll(image), "<svg a=\"1\">&</svg>\n");
    EXPECT_NE(page.find("<img src=\"" + std::filesystem::path(image).filename().string() + "\"/>"),
              std::string::npos)
        << page;
    EXPECT_TRUE(StandInPlatform::requests.empty());

    // Not older than the document: left alone.
    std::ofstream(image, std::ios::trunc) << "kept";
    fConvert();
    EXPECT_EQ(readAll(image), "kept");

    // A document cut off inside the facet fails to read and changes nothing.
    fTouch(image, -100);
    const std::string mif = project.Files().Data().fAt(1).TempFile().aAbsPath().str();
    const std::string whole = readAll(mif);
    std::ofstream(mif, std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.rfind("</svg>"));
    bool read = true;
    fConvert(false, &read);
    EXPECT_FALSE(read);
    EXPECT_EQ(readAll(image), "kept");
    EXPECT_TRUE(fFilesEnding(std::filesystem::path(image).parent_path().string(), ".svg") ==
                std::vector<std::string>{std::filesystem::path(image).filename().string()});
}

TEST_F(frameConvertPassImagesTest, InElementOutputTheFramesMarkupGoesStraightOut) {
    fixture.scratch.fWrite("e.mif",
                           "<MIFFile 2015>\n"
                           "<AFrames <Frame <ID 1> <Unique 301> <ShapeRect 0\" 0\" 1\" 1\">\n"
                           " <Element <Unique 9> <ETag `Figure'>>>>\n"
                           "<Page <PageType BodyPage> <TextRect <ID 7>>>\n"
                           "<TextFlow <Para <Unique 4> <PgfTag `Body'> <ParaLine <TextRectID 7> "
                           "<ElementBegin <Unique 8> <ETag `Para'>> <String `x'> <AFrame 1> "
                           "<ElementEnd `Para'>>>>\n");
    fMake(fixture.scratch.root + "/e.mif");
    // Without the element building block the frame joins the paragraph's run; with it the
    // element hooks write the paragraph, and the frame's markup goes out as it comes.
    EXPECT_EQ(fConvert(), "<p>x[301:96:]</p>");
    frameTemplateDescription block;
    bString reason;
    ASSERT_TRUE(block.fRead("block BZElement <e>$DATA;</e>\n", "b.desc", project, reason))
        << reason.str();
    EXPECT_EQ(fConvert(), "<e>x[301:96:]</e>");
}

class frameConvertPassImagesCorpusTest : public frameConvertPassImagesTest {};

TEST_F(frameConvertPassImagesCorpusTest, AnImportedGifIsReferencedWithItsResolution) {
    PAGESMITH_REQUIRE_CORPUS();
    fMake(pagesmithCorpusFile("Test03.mif"), R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style graphic Default
  Macro <img src="$FILE(host,basename);" id="$IMAGETAG;" dpi="$BESTDPI;"/>
  prop raz:import-by-reference true
  prop raz:extension gif
style page Default
  Macro <html><body>$DATA;</body></html>
  prop raz:extension html
)");
    const std::string name = fRecord("998390").RegFileInfo().basename().str();
    const std::string page = fConvert();
    const std::string tail =
        "<p>With an image: <img src=\"" + name + "\" id=\"998390\" dpi=\"72\"/></p></body></html>";
    ASSERT_GE(page.size(), tail.size());
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
    EXPECT_TRUE(StandInPlatform::requests.empty());
    for (const auto& [level, line] : app.logged) {
        EXPECT_NE(level, 2) << line;
    }
    std::error_code missing;
    EXPECT_FALSE(std::filesystem::exists(fImage("998390"), missing));
}

}  // namespace
