// File names shown in the display encoding of the interface language: read as UTF-8 when their
// bytes are UTF-8, else in the locale's codeset.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "frameAppTestSupport.h"
#include "frameCharacterConversion.h"
#include "frameLocaleEncoding.h"

namespace {

// Restores the locale a case switched to.
class LocaleScope {
  public:
    LocaleScope() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool fSet(const char* locale) { return std::setlocale(LC_ALL, locale) != nullptr; }

  private:
    std::string saved_;
};

}  // namespace

TEST(frameAppLocale, ConvertsFileNamesIntoTheDisplayEncoding) {
    const struct {
        const char* locale;
        const char* langpref;
        std::string text;
        std::string expected;
    } cases[] = {
        // UTF-8 file names, Latin-1 display: what Latin-1 lacks is one mark per character.
        {"en_US.UTF-8", "en",
         "/D/\xC3\x9C"
         "bersicht \xE8\xB3\x87\xE6\x96\x99/log.txt",
         "/D/\xDC"
         "bersicht ?"
         "?/log.txt"},
        // UTF-8 file names, EUC-JP display: the kanji show, the umlaut does not exist there.
        {"en_US.UTF-8", "ja", "/D/\xE8\xB3\x87\xE6\x96\x99/\xC3\xBC", "/D/\xBB\xF1\xCE\xC1/?"},
        // A byte that begins no UTF-8 character, a four-byte character and a cut sequence.
        {"en_US.UTF-8", "en",
         "a\xFF"
         "b",
         "a?b"},
        {"en_US.UTF-8", "en", "\xF0\x9F\x98\x80!", "?!"},
        {"en_US.UTF-8", "en", "x\xE8\xB3", "x?"},
        // Same encoding on both sides: copied as it is, even bytes that are no character.
        {"de_DE.ISO-8859-1", "en", "\xDC\xFF", "\xDC\xFF"},
        {"ja_JP.EUC-JP", "ja", "\xBB\xF1\xFF", "\xBB\xF1\xFF"},
        // EUC-JP file names in a Latin-1 session.
        {"ja_JP.EUC-JP", "en", "\xBB\xF1/a", "?/a"},
        // Latin-1 file names in a Japanese session.
        {"de_DE.ISO-8859-1", "ja",
         "M\xFC"
         "ller",
         "M?ller"},
        // UTF-8 names (from MIF 8 and later) in a Latin-1 or EUC-JP session are read as UTF-8.
        {"de_DE.ISO-8859-1", "en",
         "\xC3\x9C"
         "bersicht.html",
         "\xDC"
         "bersicht.html"},
        {"de_DE.ISO-8859-1", "en", "\xE6\xA6\x82\xE8\xA6\x81.html", "??.html"},
        {"ja_JP.EUC-JP", "ja", "\xE6\xA6\x82\xE8\xA6\x81.html", "\xB3\xB5\xCD\xD7.html"},
        // Latin-1 bytes, no UTF-8, in a UTF-8 session: nothing to read them by.
        {"en_US.UTF-8", "en",
         "M\xFC"
         "ller",
         "M?ller"},
        // The C locale names files in UTF-8.
        {"C", "en", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"en_US.UTF-8", "en", "", ""},
        {"en_US.UTF-8", "en", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        LocaleScope scope;
        if (!scope.fSet(c.locale)) {
            ADD_FAILURE() << "the test locale " << c.locale << " is not installed";
            continue;
        }
        frameAppUnderLanguage engine(c.langpref, "C");
        bString out("stale");
        EXPECT_TRUE(engine->fConvertLocaleToDisplay(bString(c.text.data(), c.text.size()), out));
        EXPECT_EQ(bytes(out), c.expected) << c.locale << " " << c.langpref << " " << c.text;
    }
}

// A name of ASCII characters below DEL is shown without going through the tables; the tables
// give each of them unchanged, so the two ways agree. DEL has no Latin-1 code there.
TEST(frameAppLocale, ShowsAsciiNamesAsTheTablesWould) {
    std::string ascii;
    for (int c = 0; c < 0x7F; ++c) {
        ascii += static_cast<char>(c);
    }
    std::string converted;
    ASSERT_TRUE(frameConvertCharacters(ascii, FMUEncUTF8, FMUEncISOLatin1, true, '?', converted));
    EXPECT_EQ(converted, ascii);
    LocaleScope scope;
    ASSERT_TRUE(scope.fSet("en_US.UTF-8"));
    frameAppUnderLanguage engine("en", "C");
    bString out;
    EXPECT_TRUE(engine->fConvertLocaleToDisplay(bString(ascii.data(), ascii.size()), out));
    EXPECT_EQ(bytes(out), ascii);
    EXPECT_TRUE(engine->fConvertLocaleToDisplay(bString("a\x7F"
                                                        "b"),
                                                out));
    EXPECT_EQ(bytes(out), "a?b");
}
