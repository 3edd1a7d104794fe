/*
 * Checks the time class by formatting instants, parsing texts back, stepping the count of seconds
 * and writing the stored form. Instants are mostly built from POSIX seconds, so the expected texts
 * do not depend on the code that parses. The time zone is state of the whole process: the fixture
 * saves it, starts each test in UTC and restores it at the end, and a test that needs local time
 * switches zones before it formats or parses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

#include "RWTime.h"
#include "StreamTestSupport.h"
#include "bDate.h"
#include "bInt.h"
#include "bString.h"
#include "bTime.h"

namespace {

// Runs a test under a time zone given as a POSIX TZ string or a zone name, and puts the
// process's zone back afterwards.
class ZoneTest : public ::testing::Test {
  protected:
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library takes over a changed TZ for certain only after tzset, so the two calls
        // belong together.
        tzset();
    }
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        if (hadZone_) {
            // Copied at once, since the pointer from getenv may no longer be valid after the
            // setenv in useZone.
            oldZone_ = old;
        }
        useZone("UTC0");
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", oldZone_.c_str(), 1);
        } else {
            // A variable that was unset must be removed again; setting it to an empty text would
            // be a different state.
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    bool hadZone_ = false;
    std::string oldZone_;
};

bTime fromPosix(long long seconds) {
    // Shifts the POSIX epoch of 1970 to the count from 1901. The distance is 25202 days or
    // 2177452800 seconds, so 1797159937 becomes 3974612737, the number expected in the stored form
    // further down.
    return bTime(static_cast<std::uint64_t>(seconds + RWTime::posixOffset));
}

std::string text(const bTime& time, const char* format) {
    bString out;
    // The characters are copied into the result while the local buffer they were written to still
    // exists.
    return std::string(time.fAsString(bString(format), out).view());
}

std::string letter(const bTime& time, char c) {
    bString out;
    return std::string(time.asString(out, c).view());
}

// 2026-12-13 11:05:37 UTC, a Sunday.
constexpr long long kSunday2026 = 1797159937;
// 1994-11-06 07:49:37 UTC, a Sunday.
constexpr long long kSunday1994 = 784108177;

}  // namespace

using bTimeZones = ZoneTest;

TEST_F(bTimeZones, ConversionLetters) {
    const bTime t = fromPosix(kSunday2026);
    struct Case {
        char letter;
        const char* utc;
        const char* mst;
    };
    // One instant is expected in two zones. The week numbers follow from the day of the year
    // counted from zero, 346 for 13 December: from Sunday (346 + 7 - 0) / 7 gives 50, from Monday
    // (346 + 7 - 6) / 7 gives 49. Letters without a meaning, and the percent sign itself, give an
    // empty text.
    const Case cases[] = {
        {'a', "Sun", "Sun"},
        {'A', "Sunday", "Sunday"},
        {'b', "Dec", "Dec"},
        {'B', "December", "December"},
        {'c', "12/13/2026 11:05:37", "12/13/2026 04:05:37"},
        {0, "12/13/2026 11:05:37", "12/13/2026 04:05:37"},
        {'C', "Sun Dec 13 11:05:37 UTC 2026", "Sun Dec 13 04:05:37 MST 2026"},
        {'d', "13", "13"},
        {'H', "11", "04"},
        {'I', "11", "04"},
        {'j', "347", "347"},
        {'m', "12", "12"},
        {'M', "05", "05"},
        {'p', "am", "am"},
        {'S', "37", "37"},
        {'U', "50", "50"},
        {'w', "0", "0"},
        {'W', "49", "49"},
        {'x', "12/13/2026", "12/13/2026"},
        {'X', "11:05:37", "04:05:37"},
        {'y', "26", "26"},
        {'Y', "2026", "2026"},
        {'Z', "UTC", "MST"},
        {'q', "", ""},
        {'%', "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letter(t, c.letter), c.utc) << "letter " << c.letter;
    }
    // In a POSIX zone text a positive number lies west of Greenwich, so MST7 is seven hours behind
    // and 11:05 shows as 04:05.
    useZone("MST7");
    for (const Case& c : cases) {
        EXPECT_EQ(letter(t, c.letter), c.mst) << "letter " << c.letter;
    }
    // Noon and midnight on the twelve-hour clock.
    useZone("UTC0");
    // Subtracting 11:05 from 11:05:37 leaves 00:00:37, which must read 12 am and not 00. The next
    // two lines reach 12:00:37 and 13:05:37 in the same way.
    EXPECT_EQ(text(fromPosix(kSunday2026 - 11 * 3600 - 5 * 60), "%I %p"), "12 am");
    EXPECT_EQ(text(fromPosix(kSunday2026 + 3600 - 5 * 60), "%I %p"), "12 pm");
    EXPECT_EQ(text(fromPosix(kSunday2026 + 2 * 3600), "%I %p"), "01 pm");
}

TEST_F(bTimeZones, LettersAtTheirEdges) {
    struct Case {
        long long posix;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        // Two-digit years end with 1999.
        {946684799, "%x", "12/31/99"},
        {946684800, "%x", "01/01/2000"},
        // The day of the C form is padded with a blank.
        {kSunday1994 - 5 * 86400, "%C", "Tue Nov  1 07:49:37 UTC 1994"},
        // 2023 begins on a Sunday: its first week from Sunday is week 1 from the first day, and
        // its first week from Monday starts on 2 January.
        {1672531200, "%U %W %a", "01 00 Sun"},
        {1673049600, "%U %W %a", "01 01 Sat"},
        {1673136000, "%U %W %a", "02 01 Sun"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(fromPosix(c.posix), c.format), c.text) << c.format << " at " << c.posix;
    }
}

TEST_F(bTimeZones, StepsStopAtTheEndsOfTheCount) {
    // Below 1901 is the invalid time; beyond the last second of the count, the last second.
    bTime late(UINT64_MAX - 1);
    // Plain unsigned addition would wrap round to 3 here.
    late += 5;
    EXPECT_EQ(late.seconds(), UINT64_MAX);
    ++late;
    EXPECT_EQ(late.seconds(), UINT64_MAX);
    // LONG_MIN has no positive counterpart in a long, so simply negating the step would overflow.
    // It has to count as a step forward of one more than LONG_MAX.
    late -= LONG_MIN;
    EXPECT_EQ(late.seconds(), UINT64_MAX);
    EXPECT_EQ((bTime(7) + LONG_MAX).seconds(), std::uint64_t{7} + LONG_MAX);
    // Lands exactly on the last second, the largest step from this start that needs no clamping.
    EXPECT_EQ((bTime(UINT64_MAX - LONG_MAX) + LONG_MAX).seconds(), UINT64_MAX);
    EXPECT_EQ((bTime(7) - 8).seconds(), 0u);
    EXPECT_EQ((bTime(7) + LONG_MIN).seconds(), 0u);
    bTime early(1);
    // One second before count 1 is count 0, which stands for the invalid time and not for a real
    // instant.
    --early;
    EXPECT_FALSE(early.isValid());
}

TEST_F(bTimeZones, FormatsAndDefaultText) {
    const bTime t = fromPosix(kSunday2026);
    // A doubled percent sign is no escape: it asks for the letter '%', which gives nothing. A
    // single one at the very end of the format, as in the next line, is kept as text.
    EXPECT_EQ(text(t, "%Y-%m-%d %%"), "2026-12-13 ");
    EXPECT_EQ(text(t, "at %H:%M%"), "at 11:05%");
    EXPECT_EQ(text(t, "%q100%"), "100%");
    bString out;
    EXPECT_EQ(t.fAsString(out), bString("12/13/2026 11:05:37"));
    // Years 1901 to 1999 show two digits.
    EXPECT_EQ(fromPosix(946684799).fAsString(out), bString("12/31/99 23:59:59"));
    std::ostringstream stream;
    stream << t << ' ' << bDate(t);
    EXPECT_EQ(stream.str(), "12/13/2026 11:05:37 12/13/2026");
}

TEST_F(bTimeZones, InternetAndLogForms) {
    // The sign in the zone text is the reverse of the one printed: CET-1 lies one hour east and
    // shows as +0100.
    useZone("CET-1");
    const bTime t = fromPosix(kSunday1994);
    bString out;
    EXPECT_EQ(t.fAsInternet(out), bString("Sun, 06 Nov 1994 08:49:37 +0100"));
    EXPECT_EQ(t.fAsInternetGMT(out), bString("Sun, 06 Nov 1994 07:49:37 GMT"));
    EXPECT_EQ(t.fAsLogEntry(out), bString("06/Nov/1994:08:49:37 +0100"));
    useZone("MST7");
    EXPECT_EQ(t.fAsLogEntry(out), bString("06/Nov/1994:00:49:37 -0700"));
    EXPECT_EQ(t.fAsInternet(out), bString("Sun, 06 Nov 1994 00:49:37 -0700"));
    // Half-hour zones keep their minutes.
    useZone("IST-5:30");
    EXPECT_EQ(t.fAsLogEntry(out), bString("06/Nov/1994:13:19:37 +0530"));
}

TEST_F(bTimeZones, LocalOffsetFollowsDaylightSavingTime) {
    // A named zone brings its daylight-saving rules with it, which a fixed text such as MST7
    // lacks.
    useZone("America/Denver");
    bool west = false;
    bInt hours, minutes;
    // The direction travels in the flag alone, so hours and minutes come back as positive amounts:
    // -07:00 is west, 7 and 0.
    fromPosix(kSunday2026).fLocalTimeZoneOffset(west, hours, minutes);
    EXPECT_TRUE(west);
    EXPECT_EQ(hours.aValue(), 7);
    EXPECT_EQ(minutes.aValue(), 0);
    // 2026-07-01 12:00 UTC falls in daylight-saving time.
    const bTime summer = fromPosix(1782907200);
    summer.fLocalTimeZoneOffset(west, hours, minutes);
    EXPECT_EQ(hours.aValue(), 6);
    EXPECT_EQ(letter(summer, 'Z'), "MDT");
    useZone("IST-5:30");
    summer.fLocalTimeZoneOffset(west, hours, minutes);
    // The flag was true after the first call for Denver, so false here shows that the call writes
    // it for eastern zones too.
    EXPECT_FALSE(west);
    EXPECT_EQ(hours.aValue(), 5);
    EXPECT_EQ(minutes.aValue(), 30);
}

TEST_F(bTimeZones, ReadingTheLogForm) {
    bTime t = fromPosix(kSunday2026);
    ASSERT_TRUE(t.fSetFromLogEntry(bString("10/Oct/2000:13:55:36 -0700")));
    // The offset is subtracted to reach UTC: 13:55 at -0700 is 20:55, and 13:55 at +0130 below is
    // 12:25.
    EXPECT_EQ(t.hourGMT(), 20u);
    EXPECT_EQ(t.minuteGMT(), 55u);
    EXPECT_EQ(t.second(), 36u);
    EXPECT_EQ(bDate(t, RWZone::utc()), bDate(10, 10, 2000));
    ASSERT_TRUE(t.fSetFromLogEntry(bString("10/Oct/2000:13:55:36 +0130")));
    EXPECT_EQ(t.hourGMT(), 12u);
    EXPECT_EQ(t.minuteGMT(), 25u);

    const bTime before = t;
    // The refused texts cover an empty input, a missing offset, a day the month lacks, an unknown
    // month, missing seconds, an hour out of range and an offset cut to two digits. A refused text
    // must leave the previous time in place, so callers have to look at the return value.
    for (const char* bad :
         {"", "10/Oct/2000:13:55:36", "31/Feb/2001:10:00:00 +0000", "10/Foo/2000:13:55:36 +0000",
          "10/Oct/2000:13:55 +0000", "10/Oct/2000:25:00:00 +0000", "10/Oct/2000:13:55:36 +07"}) {
        EXPECT_FALSE(t.fSetFromLogEntry(bString(bad))) << bad;
        EXPECT_EQ(t, before) << bad;
    }
}

TEST_F(bTimeZones, ReadingTheInternetForm) {
    bTime t;
    ASSERT_TRUE(t.fSetFromInternet(bString("Sun, 06 Nov 1994 07:49:37 GMT")));
    EXPECT_EQ(t, fromPosix(kSunday1994));
    // The older form with a two-digit year and dashes.
    bTime older;
    // The two digits 94 must be read as 1994, which makes this the same instant as the first form.
    ASSERT_TRUE(older.fSetFromInternet(bString("Sunday, 06-Nov-94 07:49:37 GMT")));
    EXPECT_EQ(older, t);
    for (const char* bad : {"", "Sun, 06 Nov 1994", "Sun, 31 Feb 1994 07:49:37 GMT",
                            "Sun, 06 Xyz 1994 07:49:37 GMT", "Sun, 06 Nov 1994 24:49:37 GMT"}) {
        EXPECT_FALSE(t.fSetFromInternet(bString(bad))) << bad;
        EXPECT_EQ(t, fromPosix(kSunday1994)) << bad;
    }
}

TEST_F(bTimeZones, ReadingDateAndTimeTexts) {
    useZone("MST7");
    // A text without a zone is read as local time: 04:05:37 in MST7 is 11:05:37 UTC.
    const bTime t{bString("12/13/2026 04:05:37")};
    EXPECT_EQ(t, fromPosix(kSunday2026));
    struct Case {
        const char* text;
        bool valid;
        unsigned hour;
        unsigned minute;
    };
    // Minutes may be left out and a dot may stand for the colon, but an hour must be present. On
    // the twelve-hour clock 12:30am is 0:30 and 12:30 PM stays 12:30, while 13pm is refused, as
    // are hour 24 and minute 60.
    const Case cases[] = {
        {"12/13/2026 4", true, 4, 0},        {"12/13/2026 4.05", true, 4, 5},
        {"12/13/2026 12:30am", true, 0, 30}, {"12/13/2026 12:30 PM", true, 12, 30},
        {"12/13/2026 1:30pm", true, 13, 30}, {"12/13/2026 13pm", false, 0, 0},
        {"12/13/2026 24:00", false, 0, 0},   {"12/13/2026 10:60", false, 0, 0},
        {"12/13/2026", false, 0, 0},         {"2/30/2026 10:00", false, 0, 0},
    };
    for (const Case& c : cases) {
        const bTime parsed{bString(c.text)};
        EXPECT_EQ(parsed.isValid(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(parsed.hour(), c.hour) << c.text;
            EXPECT_EQ(parsed.minute(), c.minute) << c.text;
        }
    }
}

TEST_F(bTimeZones, ArithmeticComparisonAndStoredForm) {
    bTime t = fromPosix(kSunday2026);
    const bTime later = t + 60;
    EXPECT_TRUE(t < later);
    EXPECT_EQ(later - 60, t);
    EXPECT_EQ(60 + t, later);
    bTime stepped = t;
    ++stepped;
    EXPECT_EQ(stepped.seconds(), t.seconds() + 1);
    --stepped;
    // Subtracting a negative step moves forward, here from t to t + 5.
    stepped -= -5;
    EXPECT_EQ(stepped.seconds(), t.seconds() + 5);
    // The lower bound belongs to the range. Bounds given in the wrong order, as in the next line,
    // are not swapped and match nothing here, although t equals one of them.
    EXPECT_TRUE(t.between(t, later));
    EXPECT_FALSE(t.between(later, t));
    EXPECT_EQ(t.compareTo(&later), -1);
    EXPECT_EQ(later.compareTo(&t), 1);
    EXPECT_TRUE(t.isEqual(&t));

    // The stored body is the seconds since 1901 in decimal.
    EXPECT_EQ(streamtest::write(&t), ":264\n\\[3974612737\n\\]");
    // From 6 February 2037 06:28:16 UTC on, the count no longer fits 32 bits and does not wrap.
    const bTime wide = fromPosix(2117514496);
    EXPECT_EQ(wide.seconds(), 4294967296u);
    EXPECT_EQ(text(wide, "%Y-%m-%d %X"), "2037-02-06 06:28:16");
    EXPECT_EQ(streamtest::write(&wide), ":264\n\\[4294967296\n\\]");
    auto back = streamtest::read(streamtest::write(&wide));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(&wide));
    // The upper half of the count takes part in the hash: 4294967296 has 1 above and 0 below, so
    // cutting it to 32 bits would give 0.
    EXPECT_EQ(wide.hash(), 1u);

    // Times a damaged file may hold beyond what the calendar can show give no crash.
    const bTime huge(~std::uint64_t{0});
    bString out;
    // The text itself is left open; the call just has to return.
    EXPECT_NO_FATAL_FAILURE(huge.fAsString(out));
    EXPECT_FALSE(bTime(0).isValid());
}
