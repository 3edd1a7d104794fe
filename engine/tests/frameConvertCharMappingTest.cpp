// The character mapping on its own, with a stand-in for the pass that owns it: where a mapping
// text expands (the pass's main processor, or the second processor while the main one is busy),
// both forms of an 8-bit set from one mapping, and the set chosen for a charset by the current
// font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConvertPassTestSupport.h"
#include "charmaps/vdtCharMapSet.h"
#include "convert/frameConvertCharMapping.h"
#include "vdtMacroProcessor.h"

namespace {

// The pass as the mapping sees it: a font set by the test, a main processor that is busy when
// the test says so, and main expansions recorded rather than made.
class Host : public frameConvertCharMapping::Host {
  public:
    Host(vdtFileSet& project, vdtMacroProcessorData& data) : main(project, data) {}
    frameConvertCharMapping::Font aMappingFont() const override {
        return {family, encoding, combinedName, mifEncoding, mifTextUTF8};
    }
    bool fMainProcessorBusy() const override { return busy; }
    void fExpandInMainProcessor(const bString& macroText, bString& out) override {
        mainTexts.push_back(macroText.str());
        out = bString("main:") + macroText;
    }
    const vdtMacroProcessor& aMainProcessor() const override { return main; }

    bString family;
    bString encoding;
    bString combinedName;
    bString mifEncoding = "Roman";
    bool mifTextUTF8 = false;
    bool busy = false;
    std::vector<std::string> mainTexts;
    vdtMacroProcessor main;
};

const char* const kSets = R"(style paragraph Body
charmap Eight ISO-8859-1
entry normal d <$DOCNUMBER;>
entry normal y 169
charmap First UTF-8 unicode
entry normal \\u00e9 &eacute;
charmap Second utf-8 unicode
)";

class frameConvertCharMappingTest : public convertpasstest::PassTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(fMake(kSets));
        bHashbStringbString fonts;
        fonts.fInsert(bString("Times"), bString("Eight"));
        fonts.fInsert(bString("Uni"), bString("First"));
        fonts.fInsert(bString("Other"), bString("Second"));
        project.Files().Data().fAt(1).Mappings().fUpdateEntries(vdtFSToken(vdtFSToken::eFonts),
                                                                fonts, true);
        // The pass answers the second processor's value requests, as it does in a conversion.
        pass = std::make_unique<frameConvertPass>(project, 1);
        ASSERT_TRUE(pass->fSetup());
        host = std::make_unique<Host>(project, *pass);
    }
    frameConvertCharMapping fMapping() {
        return frameConvertCharMapping(project, &project.Files().Data().fAt(1), *pass, *host, 0);
    }

    std::unique_ptr<frameConvertPass> pass;
    std::unique_ptr<Host> host;
};

TEST_F(frameConvertCharMappingTest, AMappingTextExpandsWhereNoProcessorIsReEntered) {
    frameConvertCharMapping mapping = fMapping();
    host->family = "Times";
    bString out;
    // Between expansions the main processor serves; a number is a byte, never macro text.
    mapping.fMapNormalCharacters("dy", false, false, out);
    EXPECT_EQ(out.str(), "main:<$DOCNUMBER;>\xA9");
    // While it expands, the second processor does, with the pass's values.
    host->busy = true;
    mapping.fMapNormalCharacters("dy", false, false, out);
    EXPECT_EQ(out.str(), "<1>\xA9");
    EXPECT_EQ(host->mainTexts, std::vector<std::string>{"<$DOCNUMBER;>"});

    // Both forms of an 8-bit set come from one mapping: its text expands once.
    host->busy = false;
    host->mainTexts.clear();
    bString textForm;
    bString contentForm;
    mapping.fMapNormalCharacterForms("xd", false, textForm, contentForm);
    EXPECT_EQ(textForm.str(), "xmain:<$DOCNUMBER;>");
    EXPECT_EQ(contentForm.str(), textForm.str());
    EXPECT_EQ(host->mainTexts.size(), 1U);
    // A Unicode set maps each form through the engine's application object.
    host->family = "Uni";
    host->mifTextUTF8 = true;
    mapping.fMapNormalCharacterForms("caf\xC3\xA9", false, textForm, contentForm);
    EXPECT_EQ(textForm.str(), "caf&eacute;");
    EXPECT_EQ(contentForm.str(), "caf&eacute;");
}

TEST_F(frameConvertCharMappingTest, TheSetForACharsetIsTheCurrentFontsWhenItQualifies) {
    frameConvertCharMapping mapping = fMapping();
    const struct {
        const char* font;
        const char* charset;
        const char* expected;
    } cases[] = {
        {"Other", "UTF-8", "Second"},
        {"Uni", "utf-8", "First"},
        // The current set is no Unicode set of the charset: the first that is.
        {"Times", "UTF-8", "First"},
        // No Unicode set of the charset: the project's first set, 8-bit or not.
        {"Uni", "ISO-8859-1", "Eight"},
        {"Uni", "Big5", "Eight"},
    };
    for (const auto& c : cases) {
        host->family = c.font;
        const vdtCharMapSet* set = nullptr;
        ASSERT_TRUE(mapping.fDetermineBestCharMapSet(c.charset, set)) << c.font << " " << c.charset;
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->Name().str(), c.expected) << c.font << " " << c.charset;
    }
}

}  // namespace
