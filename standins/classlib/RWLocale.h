// The class library's locale: the names by which dates are written and read. Only its C locale
// is used by the system, and so only that one is here: English month and week-day names, letter
// case folded as ASCII, whatever the process locale.
#pragma once

#include <string_view>

class RWLocale {
  public:
    // The C locale.
    static const RWLocale& global();

    // January ... December for 1-12; "" for any other number.
    const char* monthName(unsigned month) const;
    // Sunday ... Saturday for 0-6; "" for any other number.
    const char* weekdayName(unsigned weekDay) const;
    // 1-12 for a month's full or three-letter name, letter case ignored, the whole text
    // compared; 0 for any other text.
    unsigned monthIndex(std::string_view name) const;

  private:
    RWLocale() = default;
};
