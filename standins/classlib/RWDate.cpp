/*
 * Converts between calendar dates and a single day number using integer arithmetic only. The
 * constructor checks the fields and encodes them, civil() decodes them, and the field getters each
 * call civil() and keep one result.
 */
#include "RWDate.h"

bool RWDate::isLeapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned RWDate::daysInMonth(unsigned month, long year) {
    static const unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// The Gregorian calendar's day numbers (Fliegel and Van Flandern), in 64 bits so that every
// stored day number converts without overflow.
RWDate::RWDate(unsigned dayOfMonth, unsigned month, long year) {
    // A month outside 1 to 12 has 0 days, so the last test rejects it too. Returning early leaves
    // julian_ at 0, the invalid date.
    if (year < 1 || year > 1000000 || dayOfMonth < 1 || dayOfMonth > daysInMonth(month, year)) {
        return;
    }
    // Is 1 for January and February, else 0. They count as months 10 and 11 of the previous year,
    // which puts the leap day last.
    const std::int64_t a = (14 - static_cast<std::int64_t>(month)) / 12;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    // For 1 January 2000, y is 6799 and m is 10: 1 + 306 + 2481635 + 1699 - 67 + 16 - 32045 =
    // 2451545.
    const std::int64_t jdn =
        dayOfMonth + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    julian_ = static_cast<std::uint32_t>(jdn);
}

void RWDate::civil(long& year, unsigned& month, unsigned& day) const {
    const std::int64_t a = static_cast<std::int64_t>(julian_) + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    day = static_cast<unsigned>(e - (153 * m + 2) / 5 + 1);
    month = static_cast<unsigned>(m + 3 - 12 * (m / 10));
    year = static_cast<long>(100 * b + d - 4800 + m / 10);
}

long RWDate::year() const {
    long y;
    unsigned m, d;
    civil(y, m, d);
    return y;
}

unsigned RWDate::month() const {
    long y;
    unsigned m, d;
    civil(y, m, d);
    return m;
}

unsigned RWDate::dayOfMonth() const {
    long y;
    unsigned m, d;
    civil(y, m, d);
    return d;
}

unsigned RWDate::dayOfYear() const {
    long y;
    unsigned m, d;
    civil(y, m, d);
    // Invalid when the year is outside the constructor's range, which gives 0 below.
    const RWDate first(1, 1, y);
    if (!first.isValid()) {
        return 0;
    }
    return julian_ - first.julian_ + 1;
}

unsigned RWDate::weekDay() const {
    // The 64-bit 1 keeps the largest day number from wrapping. Day 2451545 gives 6, a Saturday.
    return static_cast<unsigned>((julian_ + 1ull) % 7);
}
