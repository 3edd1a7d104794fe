// The frames' state on its own, without a pass or a reader: the first value recorded for a
// frame stays (but a by-reference frame's size), the resolution an imported graphic states, the
// layout by frame type, the object attributes of the frame being converted, an image judged up
// to date by its time, and an image dump that replaces its target only once complete.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "convert/frameConvertFrameImages.h"

namespace {

using Keyword = frameMifTokens::MIFKeyword;
using T = frameMifTokens;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

class FrameImagesTest : public ::testing::Test {
  protected:
    bFile fFile(const std::string& name) {
        return bFile(bPathType::eNative, bString(scratch / name), bString());
    }
    // The file written, with its modification time `seconds` after an hour ago.
    bFile fMade(const std::string& name, long seconds) {
        std::ofstream(scratch / name) << name;
        const struct utimbuf times = {0, time(nullptr) - 3600 + seconds};
        utime((scratch / name).c_str(), &times);
        return fFile(name);
    }

    ScratchFolder scratch{"frames"};
    frameConvertFrameImages frames;
};

TEST_F(FrameImagesTest, TheFirstValueOfAFrameStays) {
    const bInt id(4);
    frames.fRecordImportFile(id, fFile("first.png"));
    frames.fRecordImportFile(id, fFile("second.png"));
    frames.fRecordSize(id, bFloat(2.5), bFloat(1));
    frames.fRecordSize(id, bFloat(9), bFloat(9));
    EXPECT_TRUE(frames.fHasImportFile(id));
    ASSERT_NE(frames.fImportFile(id), nullptr);
    EXPECT_EQ(frames.fImportFile(id)->basename().str(), "first.png");
    EXPECT_EQ(frames.fWidth(id)->aValue(), 2.5);
    EXPECT_EQ(frames.fHeight(id)->aValue(), 1);
    // A by-reference frame takes its graphic's size.
    frames.fReplaceSize(id, bFloat(3), bFloat(4));
    EXPECT_EQ(frames.fWidth(id)->aValue(), 3);
    EXPECT_EQ(frames.fHeight(id)->aValue(), 4);
    EXPECT_EQ(frames.fImportFile(bInt(5)), nullptr);
    EXPECT_EQ(frames.fWidth(bInt(5)), nullptr);
    EXPECT_EQ(frames.fLayout(bInt(5)), nullptr);
}

TEST_F(FrameImagesTest, TheGraphicsResolution) {
    const struct {
        const char* name;
        int bitmap;  // -1: none stated
        double raster;
        const char* dpi;  // null: none usable
    } cases[] = {
        {"bitmap", 150, 72, "150"},       {"bitmap 0 falls back", 0, 72, "72"},
        {"raster only", -1, 300, "300"},  {"neither usable", 0, 0, nullptr},
        {"none stated", -1, -1, nullptr},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        if (c.bitmap >= 0) {
            frames.fRecordBitmapDpi(bInt(id), bInt(c.bitmap));
            frames.fRecordBitmapDpi(bInt(id), bInt(600));
        }
        if (c.raster >= 0) {
            frames.fRecordRasterDpi(bInt(id), bFloat(c.raster));
        }
        bString dpi;
        const bool usable = frames.fBestDpi(bInt(id), dpi);
        EXPECT_EQ(usable, c.dpi != nullptr) << c.name;
        if (c.dpi != nullptr && usable) {
            EXPECT_EQ(bFloat(dpi).aValue(), bFloat(bString(c.dpi)).aValue()) << c.name;
        }
    }
}

TEST_F(FrameImagesTest, TheLayoutFollowsTheFrameType) {
    const struct {
        Keyword type;
        const char* anchor;
        const char* layout;
    } cases[] = {
        {T::kwLeft, "center", "block left"}, {T::kwRight, "", "block right"},
        {T::kwInline, "center", "inline "},  {T::kwRunIntoParagraph, "right", "float right"},
        {T::kwBelow, "", "block "},          {T::kwOutside, "center", "block center"},
        {T::kwNone, "center", " "},
    };
    int id = 0;
    for (const auto& c : cases) {
        frames.fRecordLayout(bInt(++id), c.type, bString(c.anchor));
        const bHashbStringbString* layout = frames.fLayout(bInt(id));
        ASSERT_NE(layout, nullptr);
        const auto attribute = [layout](const char* name) {
            return layout->fLookup(bString(name)) ? layout->aValue().str() : std::string("?");
        };
        EXPECT_EQ(attribute("display") + " " + attribute("align"), c.layout) << c.anchor;
    }
}

TEST_F(FrameImagesTest, ObjectAttributesOfTheFrameBeingConverted) {
    frames.fSetObjectAttribute(bInt(6), bString("alt"), bString("first"));
    frames.fSetObjectAttribute(bInt(6), bString("alt"), bString("Map"));
    frames.fSetObjectAttribute(bInt(7), bString("title"), bString("Other"));
    bString value;
    EXPECT_FALSE(frames.fObjectAttribute(bString("alt"), value));
    frames.fEnterFrame(bInt(6));
    EXPECT_EQ(frames.aCurrentFrameId().aValue(), 6);
    ASSERT_TRUE(frames.fObjectAttribute(bString("alt"), value));
    EXPECT_EQ(value.str(), "Map");
    EXPECT_FALSE(frames.fObjectAttribute(bString("title"), value));
    frames.fLeaveFrame();
    EXPECT_EQ(frames.aCurrentFrameId().aValue(), 0);
    EXPECT_FALSE(frames.fObjectAttribute(bString("alt"), value));
}

TEST_F(FrameImagesTest, AnImageIsUpToDateWhenNotOlderThanItsDocument) {
    const bFile document = fMade("a.mif", 100);
    EXPECT_TRUE(frameConvertFrameImages::sfUpToDate(fMade("newer.svg", 200), document));
    EXPECT_TRUE(frameConvertFrameImages::sfUpToDate(fMade("same.svg", 100), document));
    EXPECT_FALSE(frameConvertFrameImages::sfUpToDate(fMade("older.svg", 0), document));
    EXPECT_FALSE(frameConvertFrameImages::sfUpToDate(fFile("missing.svg"), document));
}

TEST_F(FrameImagesTest, ADumpReplacesItsTargetOnlyWhenComplete) {
    fMade("image.svg", 0);
    frames.fOpenImageDump(fFile("image.svg.work"), fFile("image.svg"));
    frames.fImageDumpData(bString("<svg/>"));
    EXPECT_EQ(readText(scratch / "image.svg"), "image.svg");
    frames.fEndImageDump();
    EXPECT_EQ(readText(scratch / "image.svg"), "<svg/>");
    EXPECT_FALSE(exists(scratch / "image.svg.work"));
    // Data after the end, or for a dump never opened, goes nowhere.
    frames.fImageDumpData(bString("late"));
    EXPECT_EQ(readText(scratch / "image.svg"), "<svg/>");

    // A dump abandoned, or one a read left open, leaves its target and no work file.
    frames.fOpenImageDump(fFile("image.svg.work"), fFile("image.svg"));
    frames.fImageDumpData(bString("<svg>half"));
    frames.fAbandonImageDump();
    EXPECT_FALSE(exists(scratch / "image.svg.work"));
    {
        frameConvertFrameImages open;
        open.fOpenImageDump(fFile("open.work"), fFile("image.svg"));
        open.fImageDumpData(bString("<svg>half"));
        EXPECT_TRUE(exists(scratch / "open.work"));
    }
    EXPECT_FALSE(exists(scratch / "open.work"));
    EXPECT_EQ(readText(scratch / "image.svg"), "<svg/>");

    // A work file that cannot be opened drops the dump.
    frames.fOpenImageDump(fFile("missing/image.svg.work"), fFile("image.svg"));
    frames.fImageDumpData(bString("<svg>lost"));
    frames.fEndImageDump();
    EXPECT_EQ(readText(scratch / "image.svg"), "<svg/>");
}

}  // namespace
