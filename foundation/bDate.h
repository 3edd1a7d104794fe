// bDate: a calendar day, the foundation's persistent date value (Gregorian calendar, English
// month and week-day names).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "RWCollectable.h"
#include "RWDate.h"
#include "RWFactory.h"
#include "RWLocale.h"
#include "RWZone.h"

class bInt;
class bString;
class bTime;

class bDate : public RWCollectable {
    RW_DECLARE_PERSISTENT(bDate)

  public:
    // Today in the local zone.
    bDate();
    // From a Julian day number (2451545 is 1 January 2000; 0 is the invalid date).
    explicit bDate(std::uint32_t julianDay) : date_(julianDay) {}
    bDate(unsigned dayOfYear, long year);
    bDate(unsigned dayOfMonth, unsigned month, long year);
    // The calendar day of the moment in the zone.
    bDate(const bTime& time, const RWZone& zone = RWZone::local());
    // A date text such as 12/31/99, December 31, 1999 or 31 Dec 1999; an unreadable text
    // gives the invalid date.
    explicit bDate(const bString& text);
    // The month by its full or abbreviated name in the locale (English in the class library's
    // C locale, the only one there is), letter case ignored, the whole text compared; a year
    // below 100 gets 1900 added. An unknown month, or a day the month lacks, gives the invalid
    // date.
    bDate(const bInt& dayOfMonth, const bString& monthName, const bInt& year,
          const RWLocale& locale = RWLocale::global());
    bDate(const bDate&) = default;
    bDate& operator=(const bDate&) = default;

    unsigned day() const { return date_.isValid() ? date_.dayOfYear() : 0; }
    unsigned month() const { return date_.isValid() ? date_.month() : 0; }
    long year() const { return date_.isValid() ? date_.year() : 0; }
    unsigned dayOfMonth() const { return date_.isValid() ? date_.dayOfMonth() : 0; }
    // 0 = Sunday.
    unsigned weekDay() const { return date_.weekDay(); }
    std::uint32_t julian() const { return date_.julian(); }
    bool isValid() const { return date_.isValid(); }
    bool leap() const { return date_.isValid() && RWDate::isLeapYear(date_.year()); }

    // Both ends included, in either order.
    bool between(const bDate& d1, const bDate& d2) const;

    bString& monthName(bString& out) const;
    bString& weekDayName(bString& out) const;
    // One conversion letter (see bTime::asString) for this date at 00:00:00 local time.
    bString& asString(bString& out, char letter) const;
    // The letter-x form: 12/31/99, or 12/13/2026 outside the years 1901 to 1999.
    bString& fAsString(bString& out) const;

    bDate operator++();
    bDate operator--();
    bDate& operator+=(long days);
    bDate& operator-=(long days);

    bool operator<(const bDate& d) const { return julian() < d.julian(); }
    bool operator<=(const bDate& d) const { return julian() <= d.julian(); }
    bool operator>(const bDate& d) const { return julian() > d.julian(); }
    bool operator>=(const bDate& d) const { return julian() >= d.julian(); }
    bool operator==(const bDate& d) const { return julian() == d.julian(); }
    bool operator!=(const bDate& d) const { return julian() != d.julian(); }

    // By day number. Another object of a class that is neither bDate nor derived from it is
    // ordered by class id.
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override { return julian(); }
    bool isEqual(const RWCollectable* other) const override;

    // The body: the day number as one unsigned long.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    // English names, 1-12 and 0 = Sunday.
    static const char* sfMonthName(unsigned month);
    static const char* sfWeekDayName(unsigned weekDay);

  private:
    RWDate date_;
};

bDate operator+(const bDate& date, long days);
bDate operator+(long days, const bDate& date);
bDate operator-(const bDate& date, long days);
// The difference of the day numbers; an earlier date minus a later one wraps around.
unsigned operator-(const bDate& a, const bDate& b);

std::ostream& operator<<(std::ostream& out, const bDate& date);
