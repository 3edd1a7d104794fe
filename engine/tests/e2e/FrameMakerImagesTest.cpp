// Anchored frames through the whole FrameMaker link: the road has FrameMaker (fmhost) print the
// frame's one-page MIF to PostScript, waits for the file and lets the frame style's MAKEIMAGE
// rasterise it at 96 dpi. Each behaviour runs over a document of our own (docs/frame.mif) and
// over the corpus's Test03.mif; the images are read back with imagemake (gifinfo, pnginfo), and
// the pixels of a PNG are compared with those of the GIF facet that the frame imports.
#include <gd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "FrameMakerRoad.h"

namespace {

using e2etest::Call;

// A point of the image at 96 dpi.
struct Point {
    int x;
    int y;
};

// A document whose one anchored frame imports a GIF facet at 72 dpi.
struct FrameDocument {
    const char* name;  // D/NAME.fm is made from NAME.mif
    bool corpus;       // NAME.mif is a file of the corpus, else of docs/
    int width;         // the image's pixels at 96 dpi
    int height;
    double offset;    // the import's place from the frame's top left, in pixels at 96 dpi
    Point inside[3];  // points inside the import, each away from colour edges
};

const FrameDocument kOwn{"frame", false, 120, 96, 12, {{28, 24}, {60, 24}, {28, 48}}};
// The same frame importing the same pixels by reference, as a PNG beside the document.
const FrameDocument kOwnByReference{"frame-ref", false, 120,
                                    96,          12,    {{28, 24}, {60, 24}, {28, 48}}};
const FrameDocument kTest03{"Test03", true, 170, 175, 8, {{19, 45}, {46, 106}, {79, 150}}};

// The bytes of the first facet of that name in a MIF file: data lines begin with "&" (the first
// with "&%v"), "\x" switches between text and hexadecimal pairs, and "\\", "\r" and "\n" stand
// for their bytes in text.
std::string facetBytes(const std::string& mif, const std::string& name) {
    std::string bytes;
    bool inFacet = false;
    bool hex = false;
    for (const std::string& line : tooltest::splitLines(fakeprog::readFile(mif))) {
        if (line.rfind("=", 0) == 0) {
            if (inFacet) {
                break;
            }
            inFacet = line == "=" + name;
            continue;
        }
        if (!inFacet || line.rfind("&", 0) != 0) {
            continue;
        }
        const std::string data = line.substr(line.rfind("&%v", 0) == 0 ? 3 : 1);
        for (std::size_t at = 0; at < data.size();) {
            if (data[at] == '\\' && at + 1 < data.size()) {
                const char next = data[at + 1];
                hex = next == 'x' ? !hex : hex;
                if (!hex && next != 'x') {
                    bytes += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
                }
                at += 2;
            } else if (hex) {
                bytes += static_cast<char>(std::stoi(data.substr(at, 2), nullptr, 16));
                at += 2;
            } else {
                bytes += data[at++];
            }
        }
    }
    return bytes;
}

// The "rgb R,G,B" of each "pixel" line that imagemake printed, in order.
std::vector<std::string> colours(const std::string& output) {
    std::vector<std::string> found;
    for (const std::string& line : tooltest::splitLines(output)) {
        const std::size_t rgb = line.find(" rgb ");
        if (line.rfind("pixel ", 0) == 0 && rgb != std::string::npos) {
            found.push_back(line.substr(rgb + 5));
        }
    }
    return found;
}

// The mark of the file in the list of files of pagegen --again's second report.
std::string fileMark(const std::string& report, const std::string& file) {
    for (const std::string& line : tooltest::splitLines(report)) {
        if (line.rfind(file + "\t", 0) == 0) {
            return line.substr(line.rfind('\t') + 1);
        }
    }
    return "(not listed)";
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::string pointText(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

class FrameMakerImages : public e2etest::FrameMakerRoad {
  protected:
    void SetUp() override {
        FrameMakerRoad::SetUp();
        if (!IsSkipped() && !tooltest::built("imagemake")) {
            GTEST_SKIP() << "imagemake is not built";
        }
    }

    // Makes the document D/NAME.fm.
    void fMake(const FrameDocument& document) {
        const std::string mif = document.corpus
                                    ? pagesmithCorpusDir() + "/" + document.name + ".mif"
                                    : fOwnDocument(document.name);
        fMakeDocument(mif, document.name);
        source = mif;
    }

    tooltest::ToolRun fRunFrames(const e2etest::Fixture& fixture) {
        return fRunFixture(fixture, "export FMHOME=" + tooltest::shellWord(home) + ";");
    }

    // The seconds from the last run's document MIF, made before its conversion began, to the
    // image of its frame, made once the frame's PostScript was complete.
    double fMifToImageSeconds(const FrameDocument& document) const {
        std::vector<std::filesystem::path> mifs;
        for (const auto& entry : std::filesystem::directory_iterator(project + "/tmp")) {
            if (entry.path().extension() == ".mif") {
                mifs.push_back(entry.path());
            }
        }
        EXPECT_EQ(mifs.size(), 1u);
        std::error_code error;
        const auto image = std::filesystem::last_write_time(fImage(document), error);
        EXPECT_FALSE(error) << error.message();
        return mifs.size() != 1 || error ? 0
                                         : std::chrono::duration<double>(
                                               image - std::filesystem::last_write_time(mifs[0]))
                                               .count();
    }

    // The print of the run whose calls begin at `from`: the one-page MIF opened from the
    // project's temporary folder, set to print to an absolute file in out/images on 17-inch
    // paper, printed once and closed, its print file settings undone. Gives the MIF and the
    // PostScript file.
    void fExpectOnePrint(const std::vector<Call>& calls, std::size_t from, std::string& mif,
                         std::string& postScript) {
        std::vector<std::size_t> opens;
        std::vector<std::size_t> prints;
        for (std::size_t at = from; at < calls.size(); ++at) {
            if (calls[at].function == "F_ApiOpen" &&
                fQuotedPath(calls[at].arguments).rfind(project + "/tmp/", 0) == 0) {
                opens.push_back(at);
            } else if (calls[at].function == "F_ApiSilentPrintDoc") {
                prints.push_back(at);
            }
        }
        ASSERT_EQ(opens.size(), 1u);
        ASSERT_EQ(prints.size(), 1u);
        mif = fQuotedPath(calls[opens[0]].arguments);
        EXPECT_TRUE(mif.ends_with(".mif")) << mif;
        // The open's result: the document's handle, then its status.
        const std::string& opened = calls[opens[0]].result;
        const std::string document = opened.substr(0, opened.find(' '));
        EXPECT_EQ(calls[prints[0]].arguments, document);
        EXPECT_EQ(calls[prints[0]].result, "0");

        // Property and value of each setting made on the document, in order.
        const std::string on = "0," + document + ",";
        std::vector<std::string> before;
        std::vector<std::string> after;
        for (std::size_t at = opens[0]; at < calls.size(); ++at) {
            if (calls[at].function.rfind("F_ApiSet", 0) == 0 &&
                calls[at].arguments.rfind(on, 0) == 0) {
                (at < prints[0] ? before : after).push_back(calls[at].arguments.substr(on.size()));
            }
        }
        ASSERT_GE(before.size(), 2u);
        postScript = fQuotedPath(before[1]);
        EXPECT_EQ(before[1].rfind("451,", 0), 0u) << before[1];
        EXPECT_EQ(postScript.rfind(project + "/out/images/", 0), 0u) << postScript;
        const std::string paper = std::to_string(17 * 4718592);
        EXPECT_EQ(joined(before), "460,1 451,\"" + postScript +
                                      "\" 452,1 459,1 445,1 455,1 457,0 447,0 448,0 446,0 456,0 "
                                      "463,0 2250,0 461," +
                                      paper + " 462," + paper);
        EXPECT_EQ(joined(after), "460,0 451,\"\"");
        const std::vector<std::string> closes = fArguments(calls, "F_ApiClose", prints[0]);
        ASSERT_FALSE(closes.empty());
        EXPECT_EQ(closes[0], document + ",1");
    }

    // The image the page names in its img element: a file below out/images.
    std::string fImage(const FrameDocument& document) const {
        static const std::regex img("<img src=\"([^\"]*)\"");
        const std::string page = fakeprog::readFile(project + "/out/" + document.name + ".html");
        std::smatch named;
        EXPECT_TRUE(std::regex_search(page, named, img)) << page;
        const std::filesystem::path image =
            std::filesystem::weakly_canonical(project + "/out/" + named[1].str());
        EXPECT_EQ(image.parent_path(), std::filesystem::path(project + "/out/images"))
            << named[1].str();
        return image.string();
    }

    // One run of a frame fixture, without a level-2 log line: its print through FrameMaker, no
    // work file left behind, and the image of the frame's size, beginning with `magic`. Gives
    // the image.
    std::string fExpectFrameRun(const e2etest::Fixture& fixture, const FrameDocument& document,
                                const std::string& magic) {
        const std::size_t from = fTrace().size();
        const tooltest::ToolRun run = fRunFrames(fixture);
        EXPECT_NE(run.output.find("--- result\ntrue\n"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\n2\t"), std::string::npos) << run.output;
        std::string mif;
        std::string postScript;
        fExpectOnePrint(fTrace(), from, mif, postScript);
        EXPECT_FALSE(std::filesystem::exists(mif)) << mif;
        EXPECT_FALSE(std::filesystem::exists(postScript)) << postScript;

        // The image alone in out/images, and no PostScript in the temporary folder.
        const std::string image = fImage(document);
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(project + "/out/images")) {
            left += entry.path() == image ? "" : entry.path().string() + " ";
        }
        for (const auto& entry : std::filesystem::directory_iterator(project + "/tmp")) {
            left += entry.path().extension() == ".ps" ? entry.path().string() + " " : "";
        }
        EXPECT_EQ(left, "");
        EXPECT_EQ(fakeprog::readFile(image).substr(0, magic.size()), magic);

        const bool gif = magic == "GIF8";
        std::vector<std::string> words = {gif ? "gifinfo" : "pnginfo", image};
        for (const Point& point : document.inside) {
            words.push_back(pointText(point.x, point.y));
        }
        const tooltest::ToolRun info = tooltest::runTool("imagemake", words);
        const std::string size =
            std::to_string(document.width) + "x" + std::to_string(document.height);
        EXPECT_EQ(info.output.rfind(gif ? "image 1 " + size + " " : size + "\n", 0), 0u)
            << info.output;
        const std::vector<std::string> seen = colours(info.output);
        EXPECT_EQ(seen.size(), 3u) << info.output;
        EXPECT_FALSE(seen.size() == 3 && seen[0] == seen[1] && seen[1] == seen[2])
            << "one colour: " << info.output;
        return image;
    }

    // The PNG's pixels at the points equal the imported GIF's own, decoded by gd: the import's
    // 72-dpi pixels are 4/3 of a pixel wide at 96 dpi.
    void fExpectFacetPixels(const std::string& png, const FrameDocument& document) {
        const std::string gif = path("D/facet.gif");
        std::ofstream(gif, std::ios::binary) << facetBytes(source, "GIF");
        std::vector<std::string> onPng = {"pnginfo", png};
        std::vector<std::string> onGif = {"gifinfo", gif};
        for (const Point& point : document.inside) {
            onPng.push_back(pointText(point.x, point.y));
            const auto facet = [&](int at) {
                return static_cast<int>(std::floor((at + 0.5 - document.offset) * 72 / 96));
            };
            onGif.push_back(pointText(facet(point.x), facet(point.y)));
        }
        const tooltest::ToolRun image = tooltest::runTool("imagemake", onPng);
        const tooltest::ToolRun facet = tooltest::runTool("imagemake", onGif);
        EXPECT_EQ(colours(image.output).size(), 3u) << image.output;
        EXPECT_EQ(colours(image.output), colours(facet.output)) << image.output << facet.output;
    }

    // The GIF fixture run by a session the road starts, then ended.
    void fGif8(const char* name, const FrameDocument& document) {
        fMake(document);
        fExpectFrameRun(e2etest::readFixture(name), document, "GIF8");
        fQuitSession();
    }

    void fPng16m(const char* name, const FrameDocument& document) {
        fMake(document);
        const std::string png = fExpectFrameRun(e2etest::readFixture(name), document, "\x89PNG");
        fExpectFacetPixels(png, document);
        fQuitSession();
    }

    // The GIF fixture, then the late one (its commands given first, which make FrameMaker
    // write the second half of the PostScript three seconds after the first) in the same
    // session: the same image, made at least three seconds after the document's MIF, where the
    // plain run needed less. The time between two whole runs is not compared: on a busy machine
    // it varies by more than a second.
    void fLate(const char* plainName, const char* lateName, const FrameDocument& document) {
        fMake(document);
        fStartSession();
        fExpectFrameRun(e2etest::readFixture(plainName), document, "GIF8");
        const std::string plainImage = fakeprog::readFile(fImage(document));
        const double plain = fMifToImageSeconds(document);

        const e2etest::Fixture late = e2etest::readFixture(lateName);
        ASSERT_FALSE(late.before.empty());
        fRunBefore(late);
        fExpectFrameRun(late, document, "GIF8");
        EXPECT_EQ(fakeprog::readFile(fImage(document)), plainImage);
        const double delayed = fMifToImageSeconds(document);
        EXPECT_GE(delayed, 3.0);
        EXPECT_LT(plain, delayed);
        fQuitSession();
    }

    // A second Generate All on the same project (pagegen --again) finds the image up to date:
    // the session carried out two commands in all (the MIF and the print of the first run),
    // and the second run kept the image and wrote the page again.
    void fAgain(const char* name, const FrameDocument& document) {
        fMake(document);
        const tooltest::ToolRun run = fRunFrames(e2etest::readFixture(name));
        const std::vector<Call> calls = fTrace();
        EXPECT_EQ(fArguments(calls, "F_ApiTakeControl").size(), 2u);
        EXPECT_EQ(fArguments(calls, "F_ApiSilentPrintDoc").size(), 1u);
        const std::size_t again = run.output.find("=== again\n");
        ASSERT_NE(again, std::string::npos) << run.output;
        const std::string second = run.output.substr(again);
        EXPECT_EQ(fileMark(second, fImage(document).substr(project.size() + 1)), "unchanged");
        EXPECT_EQ(fileMark(second, std::string("out/") + document.name + ".html"), "rewritten");
        EXPECT_EQ(second.find("Successfully generated image"), std::string::npos) << second;
        fQuitSession();
    }

    // The document's MIF, whose facet the frame imports.
    std::string source;
};

TEST_F(FrameMakerImages, AFrameBecomesAGifThroughFrameMaker) {
    fGif8("standin-frame-gif8", kOwn);
}

TEST_F(FrameMakerImages, AFrameImportingAPngByReferenceShowsIt) {
    // quadrants.png beside the document: the GIF that frame.mif holds, written as a PNG.
    const std::string gif = facetBytes(fOwnDocument("frame"), "GIF");
    gdImagePtr image =
        gdImageCreateFromGifPtr(static_cast<int>(gif.size()), const_cast<char*>(gif.data()));
    ASSERT_NE(image, nullptr);
    int size = 0;
    void* png = gdImagePngPtr(image, &size);
    std::ofstream(path("D/quadrants.png"), std::ios::binary)
        .write(static_cast<const char*>(png), size);
    gdFree(png);
    gdImageDestroy(image);
    fGif8("standin-frame-reference", kOwnByReference);
}

TEST_F(FrameMakerImages, CorpusAFrameBecomesAGifThroughFrameMaker) {
    PAGESMITH_REQUIRE_CORPUS();
    fGif8("standin-test03-gif8", kTest03);
}

TEST_F(FrameMakerImages, AFramesPngHoldsTheImportedPixels) {
    fPng16m("standin-frame-png16m", kOwn);
}

TEST_F(FrameMakerImages, CorpusAFramesPngHoldsTheImportedPixels) {
    PAGESMITH_REQUIRE_CORPUS();
    fPng16m("standin-test03-png16m", kTest03);
}

TEST_F(FrameMakerImages, APostScriptFileStillGrowingIsWaitedFor) {
    fLate("standin-frame-gif8", "standin-frame-late", kOwn);
}

TEST_F(FrameMakerImages, CorpusAPostScriptFileStillGrowingIsWaitedFor) {
    PAGESMITH_REQUIRE_CORPUS();
    fLate("standin-test03-gif8", "standin-test03-late", kTest03);
}

TEST_F(FrameMakerImages, ASecondGenerationFindsTheImageUpToDate) {
    fAgain("standin-frame-again", kOwn);
}

TEST_F(FrameMakerImages, CorpusASecondGenerationFindsTheImageUpToDate) {
    PAGESMITH_REQUIRE_CORPUS();
    fAgain("standin-test03-again", kTest03);
}

}  // namespace
