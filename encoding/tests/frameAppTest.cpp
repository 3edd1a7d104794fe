// The engine's application object: the language rules, the encoding of MIF string values and
// charset names, MIF escapes, the special-character dictionary and the command object.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <sstream>
#include <string>

#include "RWFactory.h"
#include "RWpstream.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "frameAppTestSupport.h"
#include "frameCommand.h"
#include "vdtApp.h"

namespace {

// One row is a language choice and the results it must give. A null lang leaves $LANG unset. The
// display and mif columns number encodings separately, so one language has two codes: the ja row
// expects 7 for display but 6 for MIF.
struct LanguageCase {
    const char* langpref;
    const char* lang;
    FTextEncodingT display;
    const char* charset;
    FTextEncodingT mif;
};

// These two words are passed as a document's MIFEncoding value. When that word decides, the first
// must give code 6 and the second code 7.
const char* const kShiftJISWordApp = "\x93\xFA\x96\x7B\x8C\xEA";
const char* const eucJPWord = "\xC6\xFC\xCB\xDC\xB8\xEC";

}  // namespace

// Each row asks for the display encoding twice, through the accessor and through the output
// parameter, and both must agree. The "system" rows take the language from $LANG, while the "de"
// row keeps German although $LANG is Japanese.
TEST(frameAppTest, LanguageDecidesDisplayMIFAndCharset) {
    const LanguageCase cases[] = {
        {"system", "ja_JP.eucJP", 7, "SHIFT_JIS", 6},
        {"SYSTEM", "ko_KR.eucKR", 20, "EUC-KR", 12},
        {"de", "ja_JP.eucJP", 1, "ISO-8859-1", 0},
        {"zh_TW", nullptr, 19, "Big5", 8},
        {"TChinese", nullptr, 19, "Big5", 8},
        {"zh", nullptr, 9, "GB2312", 9},
        {"zh_CN", nullptr, 9, "GB2312", 9},
        {"ja", nullptr, 7, "SHIFT_JIS", 6},
        // $LANG unset gives the system language "unknown".
        {"system", nullptr, 1, "ISO-8859-1", 0},
        {"", nullptr, 1, "ISO-8859-1", 0},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.langpref) + " / " + (c.lang != nullptr ? c.lang : "unset"));
        frameAppUnderLanguage app(c.langpref, c.lang);
        EXPECT_EQ(app->aDisplayEncoding(), c.display);
        // No encoding expected here is -1, so a call that left its output unwritten would fail the
        // comparison.
        FTextEncodingT display = -1;
        app->fDetermineDisplayEncoding(display);
        EXPECT_EQ(display, c.display);
        bString charset;
        app->fDetermineDefaultCharset(charset);
        EXPECT_EQ(bytes(charset), c.charset);
        EXPECT_EQ(app->fDefaultMIFEncoding(), c.mif);
    }
}

// The display encoding follows the language alone: a UTF-8 session still shows English in
// ISO-8859-1 and Japanese in EUC-JP, the encodings the language modules are written in.
TEST(frameAppTest, DisplayEncodingForALanguageIgnoresTheLocale) {
    // The string is copied because the pointer setlocale returns may be overwritten by the next
    // setlocale call, and the loop below makes several.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const struct {
        const char* language;
        FTextEncodingT display;
    } cases[] = {
        {"en", FMUEncISOLatin1},        {"de", FMUEncISOLatin1},
        {"fr", FMUEncISOLatin1},        {"ja", FMUEncEUCJP},
        {"JA_jp", FMUEncEUCJP},         {"ko", FMUEncEUCKRCharset},
        {"zh_TW", FMUEncGB2312Charset}, {"zh", FMUEncCNSEUC},
        {"unknown", FMUEncISOLatin1},   {"", FMUEncISOLatin1},
    };
    for (const char* locale : {"C", "en_US.UTF-8", "ja_JP.EUC-JP"}) {
        if (std::setlocale(LC_ALL, locale) == nullptr) {
            // A missing locale is reported without leaving the test, so the remaining locales are
            // still tried and the saved one is restored at the end.
            ADD_FAILURE() << "the test locale " << locale << " is not installed";
            continue;
        }
        for (const auto& c : cases) {
            // No application object is needed here: the language string is the only argument. The
            // "JA_jp" row shows that letter case is ignored and that a country suffix does not
            // change the result.
            EXPECT_EQ(frameDisplayEncodingFor(bString(c.language)), c.display)
                << c.language << " under " << locale;
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

// "System" in any letter case is replaced by the value of $LANG, and the result is lower-cased
// too: "ja_JP.eucJP" becomes "ja_jp.eucjp". Any other preference wins over $LANG, so "DE_de" gives
// "de_de".
TEST(frameAppTest, PreferenceIsLowerCasedAndSystemTakesLang) {
    frameAppUnderLanguage system("System", "ja_JP.eucJP");
    EXPECT_EQ(bytes(system->aLanguagePreference()), "ja_jp.eucjp");
    EXPECT_EQ(bytes(frameLanguagePreference(bAppInfo())), "ja_jp.eucjp");
    frameAppUnderLanguage plain("DE_de", "ja_JP.eucJP");
    EXPECT_EQ(bytes(plain->aLanguagePreference()), "de_de");
}

TEST(frameAppTest, WithoutApplicationObjectTheDefaultLanguageHolds) {
    frameApp app(vdtApp::eMainProgram);
    EXPECT_EQ(bytes(app.aLanguagePreference()), "");
    EXPECT_EQ(app.aDisplayEncoding(), FMUEncISOLatin1);
}

// An engine object is found through both accessors, as the engine's and as the model's current
// object. Both must step back together when it ends.
TEST(frameAppTest, WhenTheCurrentObjectEndsTheOneBeforeItIsCurrentAgain) {
    {
        frameApp first(vdtApp::eMainProgram);
        EXPECT_EQ(&frameAppInfo(), &first);
        EXPECT_EQ(&vdtAppInfo(), &first);
        {
            frameApp second(vdtApp::eOtherProgram);
            EXPECT_EQ(&frameAppInfo(), &second);
            EXPECT_EQ(vdtAppInfo().aAppType(), vdtApp::eOtherProgram);
        }
        // This stops the test if nothing is current, since frameAppInfo() ends the process in that
        // case, as the last check shows.
        ASSERT_TRUE(frameAppExists());
        EXPECT_EQ(&frameAppInfo(), &first);
        EXPECT_EQ(&vdtAppInfo(), &first);
        // A model object of its own, ended before the newer engine object.
        auto model = std::make_unique<vdtApp>(vdtApp::eOtherProgram);
        auto newest = std::make_unique<frameApp>(vdtApp::eOtherProgram);
        // The objects end out of order here. Ending one that is not current must leave the newest
        // in place, and when the newest ends in turn, the search back must pass over the ended
        // model object and arrive at first.
        model.reset();
        EXPECT_EQ(&vdtAppInfo(), newest.get());
        newest.reset();
        EXPECT_EQ(&frameAppInfo(), &first);
        EXPECT_EQ(&vdtAppInfo(), &first);
    }
    EXPECT_FALSE(frameAppExists());
    EXPECT_FALSE(vdtAppExists());
    // The death check runs the call in a child process and matches the text against its error
    // output, so the test itself goes on.
    EXPECT_DEATH(frameAppInfo(), "no engine application object");
}

// The text is looked at first, because in the main program its bytes decide which of the other two
// values counts. With an 8-bit byte the font is ignored: word "UTF-8" and font "BIG5" give 16. A
// word that is not recognised gives 0 even under "ja", whose own default is 6.
TEST(frameAppTest, MIFEncodingOfStringValues) {
    struct Case {
        const char* langpref;
        vdtApp::EAppType type;
        std::string text;
        std::string mifEncoding;
        std::string fontEncoding;
        FTextEncodingT expected;
    };
    const Case cases[] = {
        // Plain ASCII: the font's encoding decides, else the language default.
        {"de", vdtApp::eMainProgram, "abc", kShiftJISWordApp, "JISX0208.ShiftJIS", 6},
        {"de", vdtApp::eMainProgram, "abc", kShiftJISWordApp, "", 0},
        {"ja", vdtApp::eMainProgram, "abc", kShiftJISWordApp, "", 6},
        {"de", vdtApp::eMainProgram, "abc", "", "big5", 8},
        {"de", vdtApp::eMainProgram, "abc", "", "KSC5601-1992", 12},
        {"de", vdtApp::eMainProgram, "abc", "", "ISO-8859-1", 0},
        // An 8-bit byte lets the document's MIFEncoding word decide.
        {"de", vdtApp::eMainProgram, "\x82\xA0", kShiftJISWordApp, "FrameRoman", 6},
        {"de", vdtApp::eMainProgram, "\xA4\xA2", eucJPWord, "", 7},
        {"de", vdtApp::eMainProgram, "\xA4\xA2", "\xD6\xD0\xCE\xC4", "", 10},
        {"de", vdtApp::eMainProgram, "\xA4\xA2", "UTF-8", "BIG5", 16},
        {"ja", vdtApp::eMainProgram, "\xA4\xA2", "unknown word", "", 0},
        {"ja", vdtApp::eMainProgram, "\xA4\xA2", "", "", 6},
        // The other program kind always follows the word.
        {"de", vdtApp::eOtherProgram, "abc", eucJPWord, "BIG5", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.mifEncoding + " / " + c.fontEncoding);
        frameAppUnderLanguage app(c.langpref, nullptr, c.type);
        FTextEncodingT encoding = -1;
        app->fDetermineMIFEncoding(bString(c.text), bString(c.mifEncoding), bString(c.fontEncoding),
                                   encoding);
        EXPECT_EQ(encoding, c.expected);
    }
}

// Charset names lead to other codes than the encoding names of MIF fonts: "big5" is 18 here but 8
// as a font encoding. The whole name must match, so a trailing blank or a missing hyphen makes it
// unknown, and the output then keeps its earlier value.
TEST(frameAppTest, CharsetNamesIgnoreAsciiCase) {
    frameApp app(vdtApp::eMainProgram);
    const std::pair<const char*, FTextEncodingT> known[] = {
        {"UTF-8", 16},  {"utf-8", 16},     {"Shift_JIS", 17},   {"big5", 18}, {"GB2312", 19},
        {"euc-kr", 20}, {"ISO-8859-1", 1}, {"X-MAC-ROMAN", 24}, {"", 0},
    };
    for (const auto& [name, code] : known) {
        FTextEncodingT encoding = -1;
        EXPECT_TRUE(app.fDetermineCharsetEncoding(name, encoding)) << name;
        EXPECT_EQ(encoding, code) << name;
    }
    // MIF names are not charset names.
    for (const char* name : {"FrameRoman", "BIG5 ", "KOI8-R", "UTF8"}) {
        FTextEncodingT encoding = -1;
        EXPECT_FALSE(app.fDetermineCharsetEncoding(name, encoding)) << name;
        EXPECT_EQ(encoding, -1) << name;
    }
    // The limit lies between 0x7F and 0x80: only a byte with its top bit set counts as 8-bit.
    EXPECT_TRUE(app.fMifStringHas8BitChar("ab\x80"));
    EXPECT_FALSE(app.fMifStringHas8BitChar("ab\x7F"));
}

// The encoding is needed to tell a backslash from the second byte of a character. In encoding 6
// the bytes 95 5C form one character, so the "t" after them is plain text. In encoding 0 the same
// 5C starts an escape, and "\t" becomes 08. The tab itself also depends on the encoding: 08 in 0,
// 09 in 6.
TEST(frameAppTest, MIFEscapesAreRemoved) {
    frameApp app(vdtApp::eMainProgram);
    struct Case {
        FTextEncodingT encoding;
        std::string text;
        std::string expected;
    };
    // An "\x" escape takes two hex digits and one byte more: "a\xd1 b" loses its blank, and
    // "\xd1bc" loses the "b". When the text ends before that third byte, only the backslash is
    // dropped, so "\xd1" at the end gives "xd1". A lone backslash at the end stays.
    const Case cases[] = {
        {0, "a\\xd1 b",
         "a\xD1"
         "b"},
        {0, "\\xD1 \\x41 ",
         "\xD1"
         "A"},
        {0, "\\t", "\x08"},
        {6, "\\t", "\x09"},
        {0, "\\Q\\q\\>\\\\", "`'>\\"},
        {0, "\\z", "z"},
        {0, "end\\", "end\\"},
        // A zero value writes nothing; too short an "\x" keeps the "x".
        {0, "a\\x00 b", "ab"},
        {0, "\\x4", "x4"},
        {0, "\\xd1", "xd1"},
        // The byte after the digits ends the escape whatever it is.
        {0, "\\xd1bc",
         "\xD1"
         "c"},
        // The second byte 0x5C of a two-byte character is not a backslash in its own encoding.
        {6, "\x95\\t", "\x95\\t"},
        {0, "\x95\\t", "\x95\x08"},
        {8, "\xA4\\q", "\xA4\\q"},
        {12, "\xB0\xA1\\q", "\xB0\xA1'"},
        // A lead byte without a valid second byte is one byte.
        {6, "\x95\x01\\q", "\x95\x01'"},
    };
    for (const Case& c : cases) {
        // The earlier content shows that the result replaces what the output held and is not
        // appended to it.
        bString out("stale");
        app.fRemoveMIFEscapeEncoding(c.encoding, bString(c.text), out);
        EXPECT_EQ(bytes(out), c.expected) << c.encoding << " " << c.text;
    }
}

TEST(frameAppTest, SpecialCharactersConvertThroughFrameRoman) {
    frameApp app(vdtApp::eMainProgram);
    // A name added to or taken from the dictionary changes this count. The table below converts 18
    // names.
    EXPECT_EQ(app.aMIFSpecialChars().entries(), 23u);
    const bHashbIntbString noMap;
    const std::pair<const char*, std::string> cases[] = {
        {"EmDash", "\xE2\x80\x94"},
        {"EnDash", "\xE2\x80\x93"},
        {"Tab", "\t"},
        {"HardSpace", "\xC2\xA0"},
        {"HardHyphen", "\xE2\x80\x91"},
        {"Cent", "\xC2\xA2"},
        {"Pound", "\xC2\xA3"},
        {"Yen", "\xC2\xA5"},
        {"Dagger", "\xE2\x80\xA0"},
        {"DoubleDagger", "\xE2\x80\xA1"},
        {"Bullet", "\xE2\x80\xA2"},
        {"HardReturn", "\xE2\x80\xA8"},
        {"EndOfPara", "\xE2\x80\xA9"},
        {"EndOfFlow", "\xE2\x80\xA9"},
        {"NumberSpace", "\xE2\x80\x87"},
        {"ThinSpace", "\xE2\x80\x89"},
        {"EnSpace", "\xE2\x80\x82"},
        {"EmSpace", "\xE2\x80\x83"},
    };
    for (const auto& [name, expected] : cases) {
        bString out;
        EXPECT_TRUE(app.fConvertMIFCharNameToCharset(name, "", "UTF-8", noMap, nullptr, out))
            << name;
        EXPECT_EQ(bytes(out), expected) << name;
    }
    // These names have no result in UTF-8. "emdash" fails where "EmDash" converts, so letter case
    // matters here, unlike in charset names. On failure the output is emptied, not left as it was.
    for (const char* name :
         {"SoftHyphen", "DiscHyphen", "NoHyphen", "DiscBreak", "NoBreak", "emdash", "NoSuchName"}) {
        bString out("stale");
        EXPECT_FALSE(app.fConvertMIFCharNameToCharset(name, "", "UTF-8", noMap, nullptr, out))
            << name;
        EXPECT_EQ(bytes(out), "") << name;
    }
}

namespace {

// Stands in for the platform part and counts how many were made and ended. The counters are static
// and never reset, so they add up over all tests in the process.
class CountingPlatform : public frameCommandPlatform {
  public:
    CountingPlatform() { ++made; }
    ~CountingPlatform() override { ++ended; }
    // Each operation names itself in the error text, so that a test sees it handed over.
    bool fGenerateImageFile(const bFile&, const bFile&, bString& message) override {
        return named("image", message);
    }
    bool fGenerateMifFile(const bFile&, const bFile&, bString& message) override {
        return named("mif", message);
    }
    bool fViewFile(const bFile&, bString& message) override { return named("view", message); }
    bool fSetConditions(const bFile&, const bSlistbString&, bString& message) override {
        return named("conditions", message);
    }
    bool fSetXREFs(const bFile&, const bSlistbString&, const bSlistbString&,
                   bString& message) override {
        return named("xrefs", message);
    }
    bool fShutdown(bString& message) override { return named("shutdown", message); }
    // Success with the operation's name as message lets a caller check both that the call arrived
    // and that the message came back.
    static bool named(const char* name, bString& message) {
        message = name;
        return true;
    }
    static inline int made = 0;
    static inline int ended = 0;
};

// The command object receives ownership through the base type. The base destructor is virtual, so
// ending the part through it still raises the counter.
std::unique_ptr<frameCommandPlatform> makeCountingPlatform() {
    return std::make_unique<CountingPlatform>();
}

}  // namespace

// The factory is consulted when an application object is built: one built before it is set has no
// platform part. With the factory set, the main program gets one and the other program kind gets
// none, so the count stays at 1.
TEST(frameAppTest, CommandObjectGetsItsPlatformPartOnlyInTheMainProgram) {
    {
        frameApp withoutFactory(vdtApp::eMainProgram);
        EXPECT_EQ(withoutFactory.aCommand().aPlatform(), nullptr);
    }
    frameCommand::sfSetPlatformFactory(makeCountingPlatform);
    {
        frameApp main(vdtApp::eMainProgram);
        EXPECT_NE(main.aCommand().aPlatform(), nullptr);
        EXPECT_EQ(CountingPlatform::made, 1);
        EXPECT_TRUE(main.aCommand().fShutdown());
        // The text was written by the platform part, so fShutdown must have passed the call on and
        // kept the message.
        EXPECT_EQ(main.aCommand().aMessage().view(), "shutdown");
        frameApp other(vdtApp::eOtherProgram);
        EXPECT_EQ(other.aCommand().aPlatform(), nullptr);
    }
    // The factory is shared by the whole process; cleared here, it gives no platform parts to
    // objects that later tests build.
    frameCommand::sfSetPlatformFactory(nullptr);
    EXPECT_EQ(CountingPlatform::made, 1);
    // The part ended with the application object that held it, when the block above was left.
    EXPECT_EQ(CountingPlatform::ended, 1);
}

TEST(frameAppTest, CommandObjectIsStoredByItsClassAloneAndCopiedWithoutItsPlatformPart) {
    frameCommand::sfSetPlatformFactory(makeCountingPlatform);
    {
        frameApp main(vdtApp::eMainProgram);
        const frameCommand& command = main.aCommand();
        ASSERT_NE(command.aPlatform(), nullptr);
        EXPECT_EQ(command.isA(), 0x703);

        // The caller owns what copy() returns. The pointer from the cast below only borrows it.
        std::unique_ptr<RWCollectable> copied(command.copy());
        auto* copy = dynamic_cast<frameCommand*>(copied.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->aPlatform(), nullptr);
        EXPECT_EQ(copy->aMessage().length(), 0u);
        // Assigning never hands over, nor drops, a platform part.
        main.aCommand() = *copy;
        // The source had no platform part, yet the target keeps its own. The opposite assignment
        // below leaves the copy without one.
        EXPECT_NE(main.aCommand().aPlatform(), nullptr);
        *copy = main.aCommand();
        EXPECT_EQ(copy->aPlatform(), nullptr);
    }
    frameCommand::sfSetPlatformFactory(nullptr);

    // Known to the factory by name as well as by the MIF records' registration of its id.
    std::unique_ptr<RWCollectable> byName(rwCreateFromFactory("frameCommand"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->isA(), 0x703);

    // The stored body is empty.
    const frameCommand unstored;
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &unstored;
    // The number is the class id in decimal: 0x703 is 7 * 256 + 3 = 1795. Nothing stands between
    // the brackets, because the command object stores no data of its own.
    EXPECT_EQ(bytes.str(), ":1795\n\\[\\]");
}
