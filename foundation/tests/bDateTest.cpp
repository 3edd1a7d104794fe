/*
 * Checks a calendar date that is at heart a day number: 2451545 is 1 January 2000, and 0 is the
 * invalid date. Dates are built from numbers, from calendar fields and from text, and most checks
 * compare one such route with another. Input that names no real day has to give the invalid date.
 * Stepping moves the day number and stops at the ends of its 32-bit range, and the stored form
 * holds that number alone. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "StreamTestSupport.h"
#include "bDate.h"
#include "bInt.h"
#include "bString.h"

TEST(bDate, CalendarFields) {
    const bDate millennium(2451545u);
    EXPECT_EQ(millennium, bDate(1, 1, 2000));
    EXPECT_EQ(millennium.dayOfMonth(), 1u);
    EXPECT_EQ(millennium.month(), 1u);
    EXPECT_EQ(millennium.year(), 2000);
    EXPECT_EQ(millennium.weekDay(), 6u);  // a Saturday
    EXPECT_TRUE(millennium.leap());

    const bDate lastDay(31, 12, 2024);
    EXPECT_EQ(lastDay.day(), 366u);
    // The two-argument form takes the day of the year, so 366 exists in the leap year 2024 but not
    // in 2023.
    EXPECT_EQ(bDate(366, 2024), lastDay);
    EXPECT_FALSE(bDate(366, 2023).isValid());
    bString name;
    EXPECT_EQ(lastDay.monthName(name), bString("December"));
    EXPECT_EQ(lastDay.weekDayName(name), bString("Tuesday"));

    EXPECT_FALSE(bDate(30, 2, 2001).isValid());
    EXPECT_TRUE(bDate(29, 2, 2000).isValid());
    EXPECT_FALSE(bDate(29, 2, 1900).isValid());
    EXPECT_FALSE(bDate(0u).isValid());
}

TEST(bDate, ReadingDateTexts) {
    const bDate expected(31, 12, 1999);
    for (const char* text :
         {"12/31/99", "December 31, 1999", "31 Dec 1999", "dec 31 1999", "12-31-1999"}) {
        EXPECT_EQ(bDate(bString(text)), expected) << text;
    }
    // These fail for a missing part, a month of 13, a day the month lacks, text after the year, or
    // a zero month or day.
    for (const char* text : {"", "December", "12/31", "13/01/99", "02/30/2001", "12/31/99 1",
                             "0/10/2000", "12/0/2000"}) {
        EXPECT_FALSE(bDate(bString(text)).isValid()) << text;
    }
}

// Day, month name and year, with the class library's locale (its C locale, English names,
// given or by default): the whole text is the month's full or three-letter name, letter case
// folded as ASCII whatever the process locale; a two-digit year is in the 1900s.
TEST(bDate, DayMonthNameAndYearWithALocale) {
    struct Case {
        int day;
        const char* month;
        int year;
        unsigned expectedMonth;  // 0: the invalid date
        long expectedYear;
    } cases[] = {
        {10, "oct", 2000, 10, 2000}, {10, "OCTOBER", 99, 10, 1999}, {29, "Feb", 2000, 2, 2000},
        {1, "mAy", 0, 5, 1900},      {10, "Octob", 2000, 0, 0},     {10, " Oct", 2000, 0, 0},
        {10, "Oct.", 2000, 0, 0},    {10, "", 2000, 0, 0},          {-1, "Oct", 2000, 0, 0},
        {0, "Oct", 2000, 0, 0},      {29, "February", 2001, 0, 0},  {31, "Apr", 2001, 0, 0},
        {10, "Okt", 2000, 0, 0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.month);
        const bDate given(bInt(one.day), bString(one.month), bInt(one.year), RWLocale::global());
        const bDate byDefault(bInt(one.day), bString(one.month), bInt(one.year));
        EXPECT_EQ(given, byDefault);
        if (one.expectedMonth == 0) {
            EXPECT_FALSE(given.isValid());
        } else {
            // Only valid rows get here, so the day is positive and the cast cannot turn -1 into a
            // huge number.
            EXPECT_EQ(given,
                      bDate(static_cast<unsigned>(one.day), one.expectedMonth, one.expectedYear));
        }
    }
    EXPECT_EQ(RWLocale::global().monthIndex("dEcEmBeR"), 12u);
    EXPECT_STREQ(RWLocale::global().monthName(13), "");
    EXPECT_STREQ(RWLocale::global().weekdayName(6), "Saturday");
}

TEST(bDate, AMonthNamedTwiceIsTheLaterMonthOfTheYear) {
    // Months are looked for from December back, each by full name and then by abbreviation,
    // so a later month's abbreviation wins over an earlier month's full name.
    struct Case {
        const char* text;
        bDate expected;
    };
    const Case cases[] = {
        {"Jan June 5 2000", bDate(5, 6, 2000)},
        {"March, dec 5 2000", bDate(5, 12, 2000)},
        {"Mayday in Mar 3 2000", bDate(3, 5, 2000)},
    };
    // In the last row the search meets May, inside Mayday, before it gets back to March, so the 3
    // belongs to May.
    for (const Case& c : cases) {
        EXPECT_EQ(bDate(bString(c.text)), c.expected) << c.text;
    }
}

TEST(bDate, TextForms) {
    bString out;
    // Of the dates here only 1999 is shortened to two digits; 1900, 2000 and 2026 keep all four.
    // Two-digit years are read as 19xx, so 26 would come back as 1926.
    EXPECT_EQ(bDate(31, 12, 1999).fAsString(out), bString("12/31/99"));
    EXPECT_EQ(bDate(13, 12, 2026).fAsString(out), bString("12/13/2026"));
    EXPECT_EQ(bDate(1, 1, 1900).fAsString(out), bString("01/01/1900"));
    EXPECT_EQ(bDate(1, 1, 2000).fAsString(out), bString("01/01/2000"));
    EXPECT_EQ(bDate(31, 12, 1999).asString(out, 'x'), bString("12/31/99"));
    EXPECT_EQ(bDate(1, 1, 2000).asString(out, 'x'), bString("01/01/2000"));
    EXPECT_EQ(bDate(13, 12, 2026).asString(out, 'A'), bString("Sunday"));
    // The day of the year: 334 days before December plus 13 gives 347.
    EXPECT_EQ(bDate(13, 12, 2026).asString(out, 'j'), bString("347"));
    EXPECT_EQ(bDate(13, 12, 2026).asString(out, 'X'), bString("00:00:00"));
    // Days before 1901, which no bTime holds, convert too.
    EXPECT_EQ(bDate(14, 7, 1789).asString(out, 'A'), bString("Tuesday"));
    EXPECT_EQ(bDate(14, 7, 1789).asString(out, 'c'), bString("07/14/1789 00:00:00"));
}

TEST(bDate, ArithmeticAndComparison) {
    bDate d(28, 2, 2000);
    EXPECT_EQ(++d, bDate(29, 2, 2000));
    EXPECT_EQ(d + 1, bDate(1, 3, 2000));
    EXPECT_EQ(1 + d, bDate(1, 3, 2000));
    // 29 February is day 60 of 2000, so 60 days back is the day before 1 January. The + and -
    // operators leave d itself unchanged.
    EXPECT_EQ(d - 60, bDate(31, 12, 1999));
    // Day 60 plus 366 is 426; taking off the 366 days of 2000 leaves day 60 of 2001, which is 1
    // March in a common year.
    d += 366;
    EXPECT_EQ(d, bDate(1, 3, 2001));
    d -= 1;
    EXPECT_EQ(--d, bDate(27, 2, 2001));

    const bDate early(1, 1, 2000), late(11, 1, 2000), mid(5, 1, 2000);
    EXPECT_EQ(late - early, 10u);
    EXPECT_EQ(early - late, 0xFFFFFFF6u);  // wraps around
    // The bounds may come in either order, and a date equal to a bound counts as inside.
    EXPECT_TRUE(mid.between(early, late));
    EXPECT_TRUE(mid.between(late, early));
    EXPECT_TRUE(early.between(late, early));
    EXPECT_FALSE(early.between(mid, late));
    EXPECT_EQ(early.compareTo(&late), -1);
    EXPECT_EQ(late.compareTo(&early), 1);
    EXPECT_EQ(early.compareTo(&early), 0);
    EXPECT_EQ(early.hash(), 2451545u);
    const bInt number(2451545);
    // The class counts before the value: a bInt holding the same number is unequal and sorts after
    // the date.
    EXPECT_FALSE(early.isEqual(&number));
    EXPECT_LT(early.compareTo(&number), 0);
}

TEST(bDate, StepsStopAtTheEndsOfTheDayNumbers) {
    // Below the first day number is the invalid date; beyond the last, the last.
    struct Case {
        std::uint32_t from;
        long days;
        bool forward;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {2451545, LONG_MAX, true, UINT32_MAX},
        {2451545, LONG_MIN, false, UINT32_MAX},
        {UINT32_MAX - 1, 5, true, UINT32_MAX},
        {UINT32_MAX, -1, false, UINT32_MAX},
        {2451545, LONG_MIN, true, 0},
        {2451545, LONG_MAX, false, 0},
        {3, -3, true, 0},
        {3, 2, false, 1},
        {2451545, -2451544, true, 1},
    };
    for (const Case& c : cases) {
        bDate d(c.from);
        if (c.forward) {
            d += c.days;
        } else {
            // Subtraction cannot simply add the negated count: LONG_MIN has no positive
            // counterpart in a long, so negating it would overflow. The row with that value has to
            // end at the last day number.
            d -= c.days;
        }
        EXPECT_EQ(d.julian(), c.expected) << c.from << (c.forward ? " + " : " - ") << c.days;
    }
    bDate last(UINT32_MAX);
    EXPECT_EQ((++last).julian(), UINT32_MAX);
    bDate first(1);
    EXPECT_EQ((--first).julian(), 0u);
}

TEST(bDate, StoredForm) {
    const bDate d(1, 1, 2000);
    EXPECT_EQ(streamtest::write(&d), ":256\n\\[2451545\n\\]");
    auto back = streamtest::read(streamtest::write(&d));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(&d));
    // A day number wider than 32 bits is a damaged file.
    bool failed = false;
    // 4294967296 is one past the largest 32-bit value; cut to 32 bits it would silently become 0,
    // the invalid date.
    streamtest::read(":256\n\\[4294967296\n\\]", &failed);
    EXPECT_TRUE(failed);
}
