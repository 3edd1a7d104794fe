// The image libraries are loaded when the first image is made, not before: a generation that
// makes no image leaves Ghostscript's library and gd out of the process, and one without the
// FrameMaker link leaves Xlib out. This program links none of them itself (the engine's other
// tests read images back with gd), so the process's loaded objects show what the engine loaded.
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ConvertPassTestSupport.h"
#include "image/frameMakeImage.h"

namespace {

// Whether an object whose file name begins with `stem` ("libgs.so") is loaded in this process.
bool loaded(const std::string& stem) {
    struct Search {
        std::string stem;
        bool found = false;
    } search{stem};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            const std::string name =
                std::filesystem::path(info->dlpi_name == nullptr ? "" : info->dlpi_name)
                    .filename()
                    .string();
            if (name.rfind(search->stem, 0) == 0) {
                search->found = true;
            }
            return 0;
        },
        &search);
    return search.found;
}

const char* const kPages = R"(charmap Web UTF-8 unicode
style paragraph Body
  Macro <p>$DATA;</p>
style page Default
  Macro <html>$DATA;</html>
  prop raz:extension html
)";

class frameImageLoadingTest : public convertpasstest::PassTest {};

TEST_F(frameImageLoadingTest, TheLibrariesAreLoadedByTheFirstImageAlone) {
    ASSERT_FALSE(loaded("libgs.so")) << "the program itself links Ghostscript's library";
    ASSERT_FALSE(loaded("libgd.so")) << "the program itself links gd";
    ASSERT_FALSE(loaded("libX11.so")) << "the program itself links Xlib";

    fMakeDocument(
        "<MIFFile 2015>\n<Page <PageType BodyPage> <TextRect <ID 7>>>\n<TextFlow\n"
        " <Para <Unique 100> <PgfTag `Body'> <ParaLine <TextRectID 7> <String `text'>>>\n>\n",
        kPages);
    bString error;
    ASSERT_TRUE(frameConvertAll(project, error)) << error.str();
    EXPECT_NE(
        convertpasstest::readAll(fixture.scratch.root + "/project/out/d.html").find("<p>text"),
        std::string::npos);
    EXPECT_FALSE(loaded("libgs.so"));
    EXPECT_FALSE(loaded("libgd.so"));
    EXPECT_FALSE(loaded("libX11.so"));

    // The system's GIF output needs both.
    const std::string ps = fixture.scratch.root + "/fig.ps";
    {
        std::FILE* file = std::fopen(ps.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("%!PS\n1 0 0 setrgbcolor 0 0 72 72 rectfill showpage\n", file);
        std::fclose(file);
    }
    frameImageCall call(mifmaketest::file(ps), "fig.gif", "", 72, 72, 1.0, 1.0);
    EXPECT_TRUE(call.fRun()) << call.aMessage().str();
    EXPECT_TRUE(call.aLibraryMessage().isNull());
    EXPECT_TRUE(std::filesystem::exists(fixture.scratch.root + "/fig.gif"));
    EXPECT_TRUE(loaded("libgs.so"));
    EXPECT_TRUE(loaded("libgd.so"));
}

}  // namespace
