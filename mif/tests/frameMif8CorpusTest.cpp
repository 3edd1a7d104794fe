// MIF 8 text and paths of real files written by FrameMaker: every string value decodes to UTF-8
// that converts without loss, Latin letters reach ISO-8859-1 as themselves, and an imported
// text's device-independent path names the file beside the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "CorpusDir.h"
#include "app/bApp.h"
#include "bTypedContainers.h"
#include "bpEnableRuntimeObjects.h"
#include "frameApp.h"
#include "frameMifEscapes.h"
#include "read/frameDIString.h"

namespace {

// Calls `visit` with each value of the statement in the file, as the file holds it.
template <class Visit>
void forEachValue(const std::filesystem::path& file, const char* statement, Visit visit) {
    std::ifstream in(file, std::ios::binary);
    // The name goes into the pattern unescaped, so it must hold no regex characters. The greedy
    // group runs to the last quote and bracket on the line, so a quote inside the value does not
    // cut it short.
    const std::regex value(std::string("<") + statement + " `(.*)'>");
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        // One search per line gives at most one value from each line, and a value must open and
        // close on the same line to be visited.
        if (std::regex_search(line, match, value)) {
            visit(match[1].str());
        }
    }
}

}  // namespace

TEST(frameMif8CorpusTest, StringValuesAreUTF8WithFrameRomanEscapes) {
    PAGESMITH_REQUIRE_CORPUS();
    bpEnableRuntimeObjects();
    bApp app("Fam", "Prod", "7.0");
    frameApp engine(vdtApp::eMainProgram);
    const bHashbIntbString noMap;
    int values = 0;
    for (const std::filesystem::path& file : pagesmithCorpusMifFiles()) {
        forEachValue(file, "String", [&](const std::string& text) {
            ++values;
            // The value is decoded in two ways, by the escape function alone and by the engine's
            // conversion to UTF-8; equal results show that the conversion dropped or replaced
            // nothing.
            const std::string decoded = frameRemoveMIF8Escapes(text);
            bString converted;
            engine.fConvertMIF8ToCharset(bString(text), bString(), "UTF-8", noMap, true, nullptr,
                                         converted);
            EXPECT_EQ(std::string(converted.view()), decoded) << file << ": " << text;
        });
    }
    // Without this count, a pattern that matched nothing would let the test pass with no value
    // checked.
    EXPECT_GT(values, 1000);

    bString latin1;
    // The input is UTF-8 with two bytes to a letter; the true result is required before the
    // converted bytes serve as the expected value below.
    EXPECT_TRUE(engine.fConvertMIF8ToCharset("\xC3\x80\xC3\x98\xC3\x89\xC3\xAD\xC3\xA6\xC3\xBF",
                                             bString(), "ISO-8859-1", noMap, true, nullptr,
                                             latin1));
    bool found = false;
    forEachValue(pagesmithCorpusFile("TestEncoding-v10.mif"), "String",
                 [&](const std::string& text) {
                     bString out;
                     engine.fConvertMIF8ToCharset(bString(text), bString(), "ISO-8859-1", noMap,
                                                  true, nullptr, out);
                     // Once one whole value matches, the flag stays true through the remaining
                     // values; a value that merely contains the letters does not count.
                     found = found || out.fIsEqual(latin1);
                 });
    EXPECT_TRUE(found) << "the accented Latin letters of TestEncoding-v10.mif";
}

TEST(frameMif8CorpusTest, AnImportedTextsPathNamesTheFileBesideTheDocument) {
    PAGESMITH_REQUIRE_CORPUS();
    const std::filesystem::path document = pagesmithCorpusFile("Test04.mif");
    // The document itself, not its folder, is the base from which the imported path is resolved.
    const bFile base(bPathType::eNative, bString(document.string()), bString());
    int paths = 0;
    forEachValue(document, "TiSrcFile", [&](const std::string& text) {
        ++paths;
        bFile imported;
        frameConvertDIString(bString(text), imported, base, true);
        EXPECT_FALSE(imported.aNotFound()) << text;
        // The canonical call resolves symbolic links and throws if the file does not exist, so the
        // converted path must already be absolute and free of links to compare equal.
        EXPECT_EQ(std::filesystem::path(std::string(imported.aAbsPath().view())),
                  std::filesystem::canonical(pagesmithCorpusFile("ImportedText.mif")));
    });
    // The checks above run only inside the callback, so the exact count also proves that they ran.
    EXPECT_EQ(paths, 1);
}
