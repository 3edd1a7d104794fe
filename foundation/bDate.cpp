/*
 * Turns texts, calendar fields, days of the year and moments into one RWDate, and that date back
 * into text or a stored number. Comparing, stepping, hashing and storing all work on the day
 * number from julian(), so they agree on which dates are equal. Input that forms no date gives an
 * invalid date instead of an error, and callers find out through isValid(). For texts, parseDate
 * looks for a month name first, then readNumber and skipToDigit move one shared position through
 * the digits.
 */
#include "bDate.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bInt.h"
#include "bString.h"
#include "bTime.h"
#include "bpClampedStep.h"
#include "bpValueOrder.h"

RW_DEFINE_PERSISTENT(bDate, bClassId::bDate)

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char other than EOF, which
        // bytes from 0x80 can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    // Adding on the left keeps the unsigned sizes from wrapping: for "May" and "December", 0 + 8
    // <= 3 fails at once, whereas 3 - 8 would be a huge number.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (equalIgnoringCase(text.substr(at, word.size()), word)) {
            return true;
        }
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at `at`; false when there are none. Long runs saturate rather than wrap.
bool readNumber(std::string_view text, std::size_t& at, long& value) {
    if (at >= text.size() || !isDigit(text[at])) {
        return false;
    }
    value = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Once the value passes 100000000, further digits are consumed but not counted. The
        // largest result is 100000000 * 10 + 9 = 1000000009, which fits a 32-bit long.
        value = value > 100000000 ? value : value * 10 + (text[at] - '0');
        ++at;
    }
    return true;
}

void skipToDigit(std::string_view text, std::size_t& at) {
    while (at < text.size() && !isDigit(text[at])) {
        ++at;
    }
}

// The class library's date reader under the C locale: a month named anywhere in the text (the
// last month of the year first, full name before abbreviation), else a month number first;
// then day and year; nothing but non-digits may follow.
RWDate parseDate(std::string_view text) {
    unsigned month = 0;
    for (unsigned m = 12; m >= 1 && month == 0; --m) {
        const std::string_view full = RWLocale::global().monthName(m);
        if (containsIgnoringCase(text, full) || containsIgnoringCase(text, full.substr(0, 3))) {
            month = m;
        }
    }
    std::size_t at = 0;
    skipToDigit(text, at);
    long value = 0;
    // Without a month name the first number is the month: 12/31/99 gives 12, then day 31 and year
    // 99. In 31 Dec 1999 the name has set the month, so the first number is already the day.
    if (month == 0) {
        if (!readNumber(text, at, value)) {
            return RWDate();
        }
        // Every number above 12 becomes 13, a month that does not exist.
        month = value > 12 ? 13 : static_cast<unsigned>(value);
        skipToDigit(text, at);
    }
    long day = 0;
    if (!readNumber(text, at, day)) {
        return RWDate();
    }
    skipToDigit(text, at);
    long year = 0;
    if (!readNumber(text, at, year)) {
        return RWDate();
    }
    skipToDigit(text, at);
    // A digit left over means a fourth number, so 12/31/99 10:30 is refused, while trailing words
    // or punctuation pass.
    if (at < text.size()) {
        return RWDate();
    }
    // Two-digit years belong to the 1900s: 99 becomes 1999 and 5 becomes 1905.
    if (year < 100) {
        year += 1900;
    }
    if (day < 1 || day > 31) {
        return RWDate();
    }
    return RWDate(static_cast<unsigned>(day), month, year);
}

}  // namespace

const char* bDate::sfMonthName(unsigned month) {
    return RWLocale::global().monthName(month);
}

const char* bDate::sfWeekDayName(unsigned weekDay) {
    return RWLocale::global().weekdayName(weekDay);
}

bDate::bDate() : date_(bTime().fDateIn(RWZone::local())) {}

bDate::bDate(unsigned dayOfYear, long year) {
    const RWDate first(1, 1, year);
    const unsigned length = RWDate::isLeapYear(year) ? 366 : 365;
    if (first.isValid() && dayOfYear >= 1 && dayOfYear <= length) {
        // Counts on from 1 January, which is day 1, hence the minus 1: day 60 of 2000 is 2451545 +
        // 59 = 2451604, 29 February. Outside the year's length date_ keeps its default.
        date_ = RWDate(first.julian() + dayOfYear - 1);
    }
}

bDate::bDate(unsigned dayOfMonth, unsigned month, long year) : date_(dayOfMonth, month, year) {}

bDate::bDate(const bTime& time, const RWZone& zone) : date_(time.fDateIn(zone)) {}

bDate::bDate(const bString& text) : date_(parseDate(text.view())) {}

bDate::bDate(const bInt& dayOfMonth, const bString& monthName, const bInt& year,
             const RWLocale& locale) {
    const unsigned month = locale.monthIndex(monthName.view());
    long y = year.aValue();
    if (y < 100) {
        y += 1900;
    }
    // The day must be positive before the cast, which would turn a negative one into a large
    // unsigned number.
    if (month != 0 && dayOfMonth.aValue() > 0) {
        date_ = RWDate(static_cast<unsigned>(dayOfMonth.aValue()), month, y);
    }
}

bool bDate::between(const bDate& d1, const bDate& d2) const {
    const bDate& low = d1 <= d2 ? d1 : d2;
    const bDate& high = d1 <= d2 ? d2 : d1;
    return low <= *this && *this <= high;
}

bString& bDate::monthName(bString& out) const {
    out = sfMonthName(month());
    return out;
}

bString& bDate::weekDayName(bString& out) const {
    // Unlike month(), weekDay() does not check validity itself, so an invalid date is caught here
    // and gives an empty text.
    out = isValid() ? sfWeekDayName(weekDay()) : "";
    return out;
}

bString& bDate::asString(bString& out, char letter) const {
    // The calendar fields come from the date itself, so days before 1901, which no bTime
    // holds, show as well; only the zone's name needs the moment.
    RWTimeFields fields;
    const bTime midnight(*this, 0, 0, 0);
    if (midnight.isValid()) {
        midnight.fFieldsIn(RWZone::local(), fields);
    }
    // Set after fFieldsIn so that they replace what it filled in: the text shows this day at
    // 00:00:00 whether or not the moment was valid.
    fields.date = date_;
    fields.hour = fields.minute = fields.second = 0;
    return bTime::sfLetterText(out, letter, fields);
}

bString& bDate::fAsString(bString& out) const {
    char text[64];
    const long y = year();
    // Years in this range show two digits, so 1905 ends in 05. An invalid date has zero for each
    // field and gives 00/00/0000.
    if (y >= 1901 && y <= 1999) {
        std::snprintf(text, sizeof text, "%02u/%02u/%02ld", month(), dayOfMonth(), y - 1900);
    } else {
        std::snprintf(text, sizeof text, "%02u/%02u/%04ld", month(), dayOfMonth(), y);
    }
    out = text;
    return out;
}

// The date itself moves, but the result is a copy, so a further change to the result does not
// reach it.
bDate bDate::operator++() {
    return *this += 1;
}

bDate bDate::operator--() {
    return *this -= 1;
}

bDate& bDate::operator+=(long days) {
    // Stepping the day number needs no care for month ends or leap years: 2451545 + 31 is 2451576,
    // 1 February 2000.
    date_ = RWDate(bpClampedStep(julian(), days, UINT32_MAX));
    return *this;
}

bDate& bDate::operator-=(long days) {
    date_ = RWDate(bpClampedStepBack(julian(), days, UINT32_MAX));
    return *this;
}

bDate operator+(const bDate& date, long days) {
    bDate result(date);
    result += days;
    return result;
}

bDate operator+(long days, const bDate& date) {
    return date + days;
}

bDate operator-(const bDate& date, long days) {
    bDate result(date);
    result -= days;
    return result;
}

unsigned operator-(const bDate& a, const bDate& b) {
    return a.julian() - b.julian();
}

int bDate::compareTo(const RWCollectable* other) const {
    return bpCompareByKey(*this, other, [](const bDate& date) { return date.julian(); });
}

// Uses the same key as hash(), so equal dates hash alike, as a hashed container needs of its keys.
bool bDate::isEqual(const RWCollectable* other) const {
    return bpEqualByKey(*this, other, [](const bDate& date) { return date.julian(); });
}

void bDate::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned long>(julian());
}

void bDate::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    unsigned long day = 0;
    in >> day;
    // date_ is assigned only after the read and the range check succeed, so a failed restore
    // leaves the old day in place.
    if (!in.good()) {
        return;
    }
    // A day number is 32 bits wide; a larger one comes from a damaged file.
    if (day > 0xFFFFFFFFul) {
        in.setFail();
        return;
    }
    date_ = RWDate(static_cast<std::uint32_t>(day));
}

std::ostream& operator<<(std::ostream& out, const bDate& date) {
    bString text;
    return out << date.fAsString(text).data();
}
