// The class library's calendar day: the Julian day number of a day of the Gregorian calendar
// (2451545 is 1 January 2000; 0 is the invalid date).
#pragma once

#include <cstdint>

class RWDate {
  public:
    RWDate() = default;
    explicit RWDate(std::uint32_t julian) : julian_(julian) {}
    // The invalid date when the day does not exist (30 February, month 13, year 0 and before).
    RWDate(unsigned dayOfMonth, unsigned month, long year);

    std::uint32_t julian() const { return julian_; }
    bool isValid() const { return julian_ != 0; }

    // The calendar fields of a valid date.
    long year() const;
    unsigned month() const;       // 1-12
    unsigned dayOfMonth() const;  // 1-31
    unsigned dayOfYear() const;   // 1-366
    unsigned weekDay() const;     // 0 = Sunday

    static bool isLeapYear(long year);
    static unsigned daysInMonth(unsigned month, long year);

  private:
    void civil(long& year, unsigned& month, unsigned& day) const;

    std::uint32_t julian_ = 0;
};
