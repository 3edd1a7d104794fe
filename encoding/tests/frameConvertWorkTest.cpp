// The kept work areas of the text conversions: they serve text after text in the capacity they
// have, give back what one huge text made them grow to, and a conversion nested inside the
// mapping of another never works in the outer one's areas.
#include <gtest/gtest.h>

#include <string>

#include "frameApp.h"
#include "frameAppTestSupport.h"
#include "frameConvertWork.h"

namespace {

// The text through the areas: decoded from ISO-8859-1, encoded to UTF-8.
std::string roundTrip(frameConvertWork& work, const std::string& text) {
    bString out("stale text that must not survive");
    const unsigned short* units = work.fDecode(FMUEncISOLatin1, false, text.c_str());
    work.fEncode(FMUEncUTF8, units, out);
    return bytes(out);
}

}  // namespace

TEST(frameConvertWorkTest, AreasServeTextAfterTextAndGiveBackHugeGrowth) {
    frameConvertWorkLevels levels;
    const std::string longText(1000, 'a');
    {
        frameConvertWorkLevels::Scope scope(levels);
        EXPECT_EQ(roundTrip(scope.aWork(), longText), longText);
    }
    const frameConvertWork& work = levels.aLevel(0);
    const std::size_t units = work.aUnitCapacity();
    const std::size_t bytesHeld = work.aByteCapacity();
    EXPECT_GT(units, longText.size());
    EXPECT_GT(bytesHeld, longText.size());
    {
        frameConvertWorkLevels::Scope scope(levels);
        // A shorter text after a longer one: nothing of the longer one is left over.
        EXPECT_EQ(roundTrip(scope.aWork(), "\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
        EXPECT_EQ(roundTrip(scope.aWork(), ""), "");
        EXPECT_EQ(scope.aWork().fDecode(FMUEncISOLatin1, false, ""), nullptr);
    }
    EXPECT_EQ(work.aUnitCapacity(), units);
    EXPECT_EQ(work.aByteCapacity(), bytesHeld);

    const std::string huge(frameConvertWork::keptLimit + 1, '\xE9');
    {
        frameConvertWorkLevels::Scope scope(levels);
        const std::string converted = roundTrip(scope.aWork(), huge);
        EXPECT_EQ(converted.size(), 2 * huge.size());
        scope.aWork().aPlain().assign(huge);
        EXPECT_GT(scope.aWork().aUnitCapacity(), frameConvertWork::keptLimit);
    }
    EXPECT_LE(work.aUnitCapacity(), frameConvertWork::keptLimit);
    EXPECT_LE(work.aByteCapacity(), frameConvertWork::keptLimit);
    EXPECT_LE(work.aMappedCapacity(), frameConvertWork::keptLimit);
    EXPECT_EQ(levels.aLevels(), 1U);
}

namespace {

// Expands every mapping text by converting a long MIF 8 text of its own through the same
// application object, as a template's mapping macro may, and gives its first byte and length.
class ConvertingPass : public frameCharMapPass {
  public:
    explicit ConvertingPass(frameApp& app) : app_(app) {}
    void fExpandCharSetMacros(const bString& text, bString& out) override {
        const std::string inner = std::string(text.view()) + std::string(500, 'i') + "\\x8e ";
        bString converted;
        app_.fConvertMIF8ToCharset(bString(inner), "", "UTF-8", bHashbIntbString(), true, nullptr,
                                   converted);
        const std::string result(converted.view());
        out = bString(result.substr(0, 1) + std::to_string(result.size()));
    }
    void fSetCurrentCharCode(int) override {}

  private:
    frameApp& app_;
};

}  // namespace

TEST(frameConvertWorkTest, NestedConversionsKeepTheOuterText) {
    frameAppUnderLanguage app("de", nullptr);
    bHashbIntbString map;
    map.fInsert(bInt('<'), bString("L"));
    ConvertingPass pass(*app);
    const std::string body(300, 'b');
    bString out;
    ASSERT_TRUE(app->fConvertMIF8ToCharset(bString("<" + body + "\\x8e <"), "", "UTF-8", map, true,
                                           &pass, out));
    EXPECT_EQ(bytes(out), "L503" + body + "\xC3\xA9L503");
    // The outer conversion's areas stay with it from text to text.
    const std::size_t kept = app->aConvertWork().aKeptBytes();
    EXPECT_GT(kept, 4 * body.size());
    ASSERT_TRUE(app->fConvertMIF8ToCharset("x", "", "UTF-8", map, true, &pass, out));
    EXPECT_EQ(bytes(out), "x");
    EXPECT_EQ(app->aConvertWork().aKeptBytes(), kept);
}
