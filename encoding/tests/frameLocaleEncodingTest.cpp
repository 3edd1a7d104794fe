// The file-name encoding follows the locale's codeset.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "frameLocaleEncoding.h"

TEST(frameLocaleEncoding, FollowsTheLocalesCodeset) {
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the loop changes the locale.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const struct {
        const char* locale;
        FTextEncodingT expected;
    } cases[] = {
        {"C", FMUEncUTF8},
        {"POSIX", FMUEncUTF8},
        {"en_US.UTF-8", FMUEncUTF8},
        {"de_DE.ISO-8859-1", FMUEncISOLatin1},
        {"ja_JP.EUC-JP", FMUEncEUCJP},
    };
    for (const auto& c : cases) {
        // A failed setlocale leaves the locale as it was, so without the continue the check below
        // would run under the previous row's locale. The missing locale still counts as a failure.
        if (std::setlocale(LC_ALL, c.locale) == nullptr) {
            ADD_FAILURE() << "the test locale " << c.locale << " is not installed";
            continue;
        }
        EXPECT_EQ(frameLocaleEncoding(), c.expected) << c.locale;
    }
    // The locale belongs to the whole process; left alone, later tests would run under the last
    // row's EUC-JP.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(frameLocaleEncoding, CodesetNamesCompareWithoutCaseDashesAndUnderscores) {
    // ISO-8859-15 begins with the whole of ISO-8859-1 yet expects UTF-8, so a comparison by prefix
    // would fail here.
    const struct {
        const char* codeset;
        FTextEncodingT expected;
    } cases[] = {
        {"EUC-JP", FMUEncEUCJP},
        {"eucjp", FMUEncEUCJP},
        {"ISO-8859-1", FMUEncISOLatin1},
        {"iso88591", FMUEncISOLatin1},
        {"SHIFT_JIS", FMUEncShiftJISCharset},
        {"Shift-JIS", FMUEncShiftJISCharset},
        {"EUC-KR", FMUEncEUCKRCharset},
        {"BIG5", FMUEncBig5Charset},
        {"UTF-8", FMUEncUTF8},
        {"ANSI_X3.4-1968", FMUEncUTF8},
        {"ISO-8859-15", FMUEncUTF8},
        {"", FMUEncUTF8},
        {nullptr, FMUEncUTF8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameCodesetEncoding(c.codeset), c.expected) << (c.codeset ? c.codeset : "null");
    }
}
