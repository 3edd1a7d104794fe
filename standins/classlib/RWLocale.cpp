/*
 * Turns month and week-day numbers into fixed English names and month names back into numbers,
 * with all text held in constant tables. Months count from 1 and are shifted by one to index their
 * table, while week days count from 0 and index theirs directly.
 */
#include "RWLocale.h"

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kWeekDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

const RWLocale& RWLocale::global() {
    static const RWLocale c;
    return c;
}

const char* RWLocale::monthName(unsigned month) const {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

const char* RWLocale::weekdayName(unsigned weekDay) const {
    return weekDay < 7 ? kWeekDays[weekDay] : "";
}

unsigned RWLocale::monthIndex(std::string_view name) const {
    for (unsigned month = 1; month <= 12; ++month) {
        const std::string_view full = kMonths[month - 1];
        // The short form is cut from the full name, so "sep" gives 9 but "Sept" matches neither
        // form and gives 0.
        if (equalIgnoringAsciiCase(name, full) || equalIgnoringAsciiCase(name, full.substr(0, 3))) {
            return month;
        }
    }
    return 0;
}
