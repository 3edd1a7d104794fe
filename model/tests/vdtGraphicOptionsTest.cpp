// The old graphic options record: its stored form, and the properties and macro text it becomes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ModelTestSupport.h"
#include "styles/vdtGraphicOptions.h"
#include "styles/vdtStyleProps.h"

namespace {

// Runs graphic options records through fGenerate60MacroAndProps and compares the properties and
// macro text it yields with exact expectations. The generated() helper starts from fresh
// properties on each call and copies both outputs into standard containers, which the tests can
// compare whole. The table test takes the default record's output as its base and applies each
// row's differences to it. The last test goes through the stored bytes instead, and checks
// equality and ordering on the record read back.
struct Result {
    std::map<std::string, std::string> props;
    std::string macro;
};

Result generated(const vdtGraphicOptions& options, bool importOnly) {
    vdtStyleProps props;
    props.fConstruct();
    // The text starts out filled so that the whole-text comparison also proves replacement: a
    // generator that appended would leave "old text" in front of the first block.
    bString macro("old text");
    options.fGenerate60MacroAndProps(importOnly, macro, props);
    Result result{{}, std::string(macro.view())};
    bHashbStringbStringIter walk(props.Hash());
    // The walk returns a null key at its end. The value belongs to the key just returned, so it is
    // fetched before the next step. The sorted map makes the hash order irrelevant to the
    // comparisons.
    while (const auto* name = static_cast<const bString*>(walk())) {
        result.props[std::string(name->view())] =
            std::string(static_cast<const bString*>(walk.value())->view());
    }
    return result;
}

// The length test must come first. With a text of 3 characters and an ending of 5, the unsigned
// subtraction would wrap to a huge position and compare() would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Shared by the ending check and the whole-text check of the default record, so both follow one
// spelling of this block.
const std::string interlacedBlock =
    "$IF_EQUAL(true, $GET_STYLEPROP(raz:interlaced);,\n@SET_ATTR(interlaced, true);,\n"
    "@SET_ATTR(interlaced);\\\n);\\\n";

TEST(vdtGraphicOptionsTest, ADefaultRecordBecomesAGifWithInheritedPlacement) {
    const Result result = generated(vdtGraphicOptions(), false);
    // The maps are compared whole, so a property too many fails just as a missing or changed one
    // does.
    const std::map<std::string, std::string> expected = {
        {"raz:align", "raz:inherit"}, {"raz:float", "raz:inherit"}, {"raz:border", "0"},
        {"raz:hspace", "0"},          {"raz:vspace", "0"},          {"raz:dpi", "raz:inherit"},
        {"raz:device", "gif8"},       {"raz:transparent", "false"}, {"raz:interlaced", "false"},
    };
    EXPECT_EQ(result.props, expected);
    EXPECT_TRUE(endsWith(result.macro, interlacedBlock + "$BZImageGenerate;")) << result.macro;
    // The whole text, piece by piece, so that a changed byte shows.
    const std::string whole =
        "$IF_EXISTS($GET_STYLEPROP(raz:align);,\n"
        "  $IF_NOTEQUAL($GET_STYLEPROP(raz:align);, raz:inherit,\n"
        "    @SET_ATTR(align, $GET_STYLEPROP(raz:align););\\\n"
        "););\\\n"
        "$IF_EXISTS($GET_STYLEPROP(raz:border);,\n@SET_ATTR(border, "
        "$GET_STYLEPROP(raz:border););\\\n);\\\n"
        "$IF_EXISTS($GET_STYLEPROP(raz:hspace);,\n@SET_ATTR(hspace, "
        "$GET_STYLEPROP(raz:hspace););\\\n);\\\n"
        "$IF_EXISTS($GET_STYLEPROP(raz:vspace);,\n@SET_ATTR(vspace, "
        "$GET_STYLEPROP(raz:vspace););\\\n);\\\n"
        "$IF_NOTEQUAL($GET_STYLEPROP(raz:dpi);, raz:inherit,\n"
        "@SET_ATTR(dpi, $GET_STYLEPROP(raz:dpi););\\\n"
        "@SET_ATTR(width, $IMAGEWIDTH($GET_STYLEPROP(raz:dpi);););\\\n"
        "@SET_ATTR(height, $IMAGEHEIGHT($GET_STYLEPROP(raz:dpi);););\\\n"
        ");\\\n"
        "@SET_ATTR(device, $GET_STYLEPROP(raz:device););\\\n"
        "$IF_EQUAL(true, $GET_STYLEPROP(raz:transparent);,\n@SET_ATTR(transparent, true);,\n"
        "@SET_ATTR(transparent);\\\n);\\\n" +
        interlacedBlock + "$BZImageGenerate;";
    EXPECT_EQ(result.macro, whole);
}

TEST(vdtGraphicOptionsTest, ImportOnlySetsNoDeviceProperties) {
    vdtGraphicOptions options;
    options.format = vdtGraphicOptions::eJPEG;
    // A non-zero value is set along with the JPEG format, and still none of the four names below
    // may turn up when only importing.
    options.options = 80;
    const Result result = generated(options, true);
    for (const char* name : {"raz:device", "raz:transparent", "raz:interlaced", "raz:jpegq"}) {
        EXPECT_EQ(result.props.count(name), 0u) << name;
    }
    EXPECT_TRUE(endsWith(result.macro, ");\\\n$BZImageImport;")) << result.macro;
}

TEST(vdtGraphicOptionsTest, FieldsSetOnlyTheirGivenValuesButEveryBlockIsWritten) {
    const struct {
        const char* what;
        void (*change)(vdtGraphicOptions&);
        // An empty string stands for a property that must be absent, not for one that is present
        // with an empty value.
        std::map<std::string, std::string> props;  // the properties that differ from a GIF's
        const char* present;                       // a piece the text still holds
    } cases[] = {
        {"negative border",
         [](vdtGraphicOptions& o) { o.border = -1; },
         {{"raz:border", ""}},
         "@SET_ATTR(border, "},
        {"align 3",
         [](vdtGraphicOptions& o) { o.align = 3; },
         {{"raz:align", ""}, {"raz:float", ""}},
         "@SET_ATTR(align, "},
        {"align center",
         [](vdtGraphicOptions& o) { o.align = 33; },
         {{"raz:align", "center"}, {"raz:float", ""}},
         "@SET_ATTR(align, "},
        {"given dpi",
         [](vdtGraphicOptions& o) { o.dpiMode = 2, o.dpi = 150; },
         {{"raz:dpi", "150"}},
         "$IMAGEWIDTH("},
        {"jpeg without quality",
         [](vdtGraphicOptions& o) { o.format = vdtGraphicOptions::eJPEG; },
         {{"raz:device", "jpeg"}, {"raz:transparent", ""}, {"raz:interlaced", ""}},
         "@SET_ATTR(jpegq, $GET_STYLEPROP(raz:jpegq););\\\n$BZImageGenerate;"},
        {"png options 3",
         [](vdtGraphicOptions& o) { o.format = vdtGraphicOptions::ePNG, o.options = 3; },
         {{"raz:device", ""}, {"raz:transparent", ""}, {"raz:interlaced", ""}},
         "raz:inherit,\n@SET_ATTR(dpi"},
        {"png true colour",
         [](vdtGraphicOptions& o) { o.format = vdtGraphicOptions::ePNG, o.options = 16; },
         {{"raz:device", "png16m"}, {"raz:transparent", ""}, {"raz:interlaced", ""}},
         "$GET_STYLEPROP(raz:device););\\\n$BZImageGenerate;"},
        {"bmp 256",
         [](vdtGraphicOptions& o) { o.format = vdtGraphicOptions::eBMP, o.options = 4; },
         {{"raz:device", "bmp256"}, {"raz:transparent", ""}, {"raz:interlaced", ""}},
         "@SET_ATTR(device, "},
        {"gif transparent interlaced",
         [](vdtGraphicOptions& o) { o.options = 3; },
         {{"raz:transparent", "true"}, {"raz:interlaced", "true"}},
         "@SET_ATTR(transparent, "},
    };
    // The default record is a GIF, so its nine properties serve as the base and each row lists
    // just what its change alters.
    const Result gif = generated(vdtGraphicOptions(), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a new default record, so no change carries over into the next row.
        vdtGraphicOptions options;
        c.change(options);
        const Result result = generated(options, false);
        std::map<std::string, std::string> expected = gif.props;
        for (const auto& [name, value] : c.props) {
            // For "align center" the base loses raz:float and gets raz:align=center, leaving eight
            // properties. For "jpeg without quality" raz:device becomes jpeg and two names go,
            // leaving seven.
            if (value.empty()) {
                expected.erase(name);
            } else {
                expected[name] = value;
            }
        }
        EXPECT_EQ(result.props, expected);
        // The text is searched even for blocks whose property is absent: the JPEG row has no
        // raz:jpegq property, yet its jpegq block must stand directly before the closing call.
        EXPECT_NE(result.macro.find(c.present), std::string::npos) << result.macro;
        EXPECT_TRUE(endsWith(result.macro, "$BZImageGenerate;"));
        // This holds for the negative border row too: the property is gone, but the block that
        // tests for it is still written.
        EXPECT_NE(result.macro.find("@SET_ATTR(border, "), std::string::npos);
    }
    vdtGraphicOptions png;
    png.format = vdtGraphicOptions::ePNG;
    png.options = 3;
    // The device line is the exception to blocks being written regardless: for a PNG with options
    // 3 both the raz:device property and the line that would read it are absent.
    EXPECT_EQ(generated(png, false).macro.find("@SET_ATTR(device, "), std::string::npos);
}

TEST(vdtGraphicOptionsTest, TheStoredFormIsTheVersionAndTheEightFields) {
    vdtGraphicOptions options;
    options.format = vdtGraphicOptions::ePNG;
    options.options = 16;
    options.align = 33;
    options.dpiMode = 2;
    options.dpi = 300;
    options.border = -1;
    options.hspace = 4;
    options.vspace = 5;
    const std::string bytes = objecttest::written(options);
    // Inside the brackets the version 1 comes first, then format 4, options 16, align 33, dpiMode
    // 2, dpi 300, border -1, hspace 4 and vspace 5. Changing this order changes the stored form.
    EXPECT_EQ(bytes, ":1338\n\\[1\n4\n16\n33\n2\n300\n-1\n4\n5\n\\]");
    const auto read = modeltest::roundTrip(options);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isEqual(&options));
    EXPECT_EQ(read->compareTo(&options), 0);

    // Another version is not read further: the record keeps its defaults.
    const auto old = objecttest::readBack<vdtGraphicOptions>(":1338\n\\[2\n\\]");
    // An unknown version still yields an object rather than null. The bytes hold nothing after the
    // 2, so the field values can come only from the defaults.
    ASSERT_NE(old, nullptr);
    const vdtGraphicOptions defaults;
    EXPECT_EQ(old->compareTo(&defaults), 0);
    // Changes the original, not the copy: the copy still has hspace 4 against 0 now, so it
    // compares as greater and the result is 1.
    options.hspace = 0;
    EXPECT_EQ(read->compareTo(&options), 1);
}

}  // namespace
