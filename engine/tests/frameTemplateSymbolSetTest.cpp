// The "Symbol" character-map set of the sample and benchmark templates: its entries are written
// by samples/symbol_charmap.py from the Symbol font's encoding table, and must say what that
// table says, code for code, so that an edit of either cannot leave them behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FMUEncoding.h"
#include "bpEnableRuntimeObjects.h"
#include "charmaps/vdtCharMapSet.h"
#include "frameTemplateDescription.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// The entry's value for a character: ASCII as it is, the page's markup characters as entities,
// anything beyond ASCII as a character reference.
std::string expectedValue(unsigned short unit) {
    switch (unit) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            break;
    }
    if (unit < 0x7F) {
        return std::string(1, static_cast<char>(unit));
    }
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%04X;", static_cast<unsigned>(unit));
    return reference;
}

class frameTemplateSymbolSetTest : public ::testing::TestWithParam<const char*> {
  protected:
    frameTemplateSymbolSetTest() {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
    }
    vdtFileSet project;
};

TEST_P(frameTemplateSymbolSetTest, EveryCodeMapsToTheSymbolTablesCharacter) {
    const std::string path = std::string(PAGESMITH_SOURCE_DIR) + "/" + GetParam();
    frameTemplateDescription description;
    bString error;
    ASSERT_TRUE(description.fReadFile(path, project, error)) << error.str();
    description.fApply(project);

    const int row = project.CharMapSets().index(bString("Symbol"));
    ASSERT_GE(row, 0);
    vdtCharMapSet& set = project.CharMapSets().Data().fAt(row);
    EXPECT_EQ(set.UsesUnicode().aValue(), 1);
    vdtMappings_Entry& fonts =
        *project.Files().Data().fAt(0).Mappings().fEntry(vdtFSToken(vdtFSToken::eFonts));
    ASSERT_TRUE(fonts.Hash().fLookup(bString("Symbol")));
    EXPECT_EQ(fonts.Hash().fValue().str(), "Symbol");

    int characters = 0;
    for (unsigned code = 0x20; code <= 0xFE; ++code) {
        SCOPED_TRACE(code);
        const unsigned char bytes[2] = {static_cast<unsigned char>(code), 0};
        unsigned short unit = 0;
        const bool has =
            FMUCvToUni(FMUEncSymbol, bytes, &unit) != 0 && unit != FMUInvalidUnit && unit != 0;
        const bool mapped = set.aUnicodeHash().fLookup(bInt(static_cast<int>(code)));
        ASSERT_EQ(mapped, has);
        if (has) {
            ++characters;
            EXPECT_EQ(set.aUnicodeHash().aValue().str(), expectedValue(unit));
        }
    }
    // Nothing but the font's codes.
    EXPECT_EQ(set.Normal().aRows(), characters);
    EXPECT_EQ(set.Symbolic().aRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, frameTemplateSymbolSetTest,
                         ::testing::Values("samples/sample.desc", "bench/convert/web.desc"));

}  // namespace
