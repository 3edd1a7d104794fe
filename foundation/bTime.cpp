/*
 * Represents a moment as a count of seconds in time_ and converts it to and from text. A zone
 * matters only when the count is turned into calendar fields or built from them; comparison,
 * hashing and storage use the bare count. Output goes from fieldsOf to letterText, which the
 * longer formats call once per part. The two set functions parse into local variables and assign
 * time_ as their last step, so a failed call leaves the old moment in place. Arithmetic goes
 * through shifted and shiftedBack.
 */
#include "bTime.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "RWpstream.h"
#include "bClassIds.h"
#include "bDate.h"
#include "bInt.h"
#include "bRegExp.h"
#include "bSeRe.h"
#include "bString.h"
#include "bpClampedStep.h"
#include "bpValueOrder.h"

RW_DEFINE_PERSISTENT(bTime, bClassId::bTime)

namespace {

RWTimeFields fieldsOf(const RWTime& time, const RWZone& zone) {
    RWTimeFields fields;
    time.fields(zone, fields);
    return fields;
}

// The result is cut at 127 characters, since snprintf keeps one byte of the buffer for the
// terminator.
std::string format(const char* pattern, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string xForm(const RWTimeFields& f) {
    const long year = f.date.isValid() ? f.date.year() : 0;
    const unsigned month = f.date.isValid() ? f.date.month() : 0;
    const unsigned day = f.date.isValid() ? f.date.dayOfMonth() : 0;
    // Years 1901 to 1999 print as two digits and others as four: 1905 gives 05, while 1900 and
    // 2000 are written in full. An invalid date gives 00/00/0000.
    if (year >= 1901 && year <= 1999) {
        return format("%02u/%02u/%02ld", month, day, year - 1900);
    }
    return format("%02u/%02u/%04ld", month, day, year);
}

std::string bigXForm(const RWTimeFields& f) {
    return format("%02u:%02u:%02u", f.hour, f.minute, f.second);
}

std::string abbreviation(const char* name) {
    return std::string(name).substr(0, 3);
}

// The text of one conversion letter for a moment's calendar fields.
std::string letterText(char letter, const RWTimeFields& f) {
    const bool valid = f.date.isValid();
    const long year = valid ? f.date.year() : 0;
    const unsigned month = valid ? f.date.month() : 0;
    const unsigned day = valid ? f.date.dayOfMonth() : 0;
    const unsigned yearDay = valid ? f.date.dayOfYear() : 0;
    const unsigned weekDay = valid ? f.date.weekDay() : 0;
    const char* dayName = valid ? bDate::sfWeekDayName(weekDay) : "";
    const char* monthName = bDate::sfMonthName(month);
    // Counted from 0 and signed, because an invalid date gives -1 here, which must not wrap in the
    // week formulas.
    const int dayOfYear0 = static_cast<int>(yearDay) - 1;
    switch (letter) {
        case 'a':
            return abbreviation(dayName);
        case 'A':
            return dayName;
        case 'b':
            return abbreviation(monthName);
        case 'B':
            return monthName;
        case 0:
        case 'c':
            return xForm(f) + " " + bigXForm(f);
        case 'C':
            return format("%3s %3s %2u %02u:%02u:%02u %s %4ld", abbreviation(dayName).c_str(),
                          abbreviation(monthName).c_str(), day, f.hour, f.minute, f.second,
                          f.zoneName.c_str(), year);
        case 'd':
            return format("%02u", day);
        case 'H':
            return format("%02u", f.hour);
        case 'I':
            // Hours 0 and 12 both show as 12, and 13 shows as 01.
            return format("%02u", f.hour % 12 == 0 ? 12 : f.hour % 12);
        case 'j':
            return format("%03u", yearDay);
        case 'm':
            return format("%02u", month);
        case 'M':
            return format("%02u", f.minute);
        case 'p':
            return f.hour < 12 ? "am" : "pm";
        case 'S':
            return format("%02u", f.second);
        case 'U':
            // Weeks start on weekday 0, and the days before the first one fall in week 00. If day
            // 1 of the year is weekday 3, it gives (0 - 3 + 7) / 7 = 0; day 5 is then weekday 0
            // and gives (4 - 0 + 7) / 7 = 1.
            return format("%02d", (dayOfYear0 - static_cast<int>(weekDay) + 7) / 7);
        case 'w':
            return format("%u", weekDay);
        case 'W':
            // The same count with weeks starting on weekday 1: adding 6 modulo 7 maps weekday 1 to
            // 0 and weekday 0 to 6.
            return format("%02d", (dayOfYear0 - static_cast<int>((weekDay + 6) % 7) + 7) / 7);
        case 'x':
            return xForm(f);
        case 'X':
            return bigXForm(f);
        case 'y':
            return format("%02ld", year % 100);
        case 'Y':
            return format("%04ld", year);
        case 'Z':
            return f.zoneName;
        default:
            return "";
    }
}

// "+HHMM" or "-HHMM" for an offset east of GMT.
std::string offsetText(long offsetEast) {
    // The sign is split off first so that the divisions work on a positive number. An offset of
    // -18000 gives -0500, 19800 gives +0530, and zero takes the plus sign.
    const long west = -offsetEast;
    const long magnitude = west < 0 ? -west : west;
    return format("%c%02ld%02ld", west > 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
}

bool isTimeBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isTimeDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits from `at` and leaves `at` after the last one. Without a digit it returns false and
// changes neither `at` nor the value.
bool readTimeNumber(std::string_view text, std::size_t& at, long& value) {
    if (at >= text.size() || !isTimeDigit(text[at])) {
        return false;
    }
    value = 0;
    while (at < text.size() && isTimeDigit(text[at])) {
        // Once above 100000 the value stops growing but the digits are still consumed, so a long
        // run cannot overflow and still fails the caller's range checks.
        value = value > 100000 ? value : value * 10 + (text[at] - '0');
        ++at;
    }
    return true;
}

// A time of day: hour, then optionally ":" or "." and the minute, likewise the second, then
// an optional AM or PM.
bool parseClock(std::string_view text, unsigned& hour, unsigned& minute, unsigned& second) {
    std::size_t at = 0;
    while (at < text.size() && isTimeBlank(text[at])) {
        ++at;
    }
    long h = 0, m = 0, s = 0;
    if (!readTimeNumber(text, at, h)) {
        return false;
    }
    for (long* part : {&m, &s}) {
        if (at < text.size() && (text[at] == ':' || text[at] == '.')) {
            ++at;
            // The result is ignored on purpose of the grammar: a separator without digits leaves
            // the part at 0, so "7:" reads as 7:00:00.
            readTimeNumber(text, at, *part);
        }
    }
    while (at < text.size() && isTimeBlank(text[at])) {
        ++at;
    }
    if (at + 1 < text.size() && (text[at + 1] == 'M' || text[at + 1] == 'm') &&
        (text[at] == 'A' || text[at] == 'a' || text[at] == 'P' || text[at] == 'p')) {
        // With AM or PM the hour must be 1 to 12, so "0 AM" and "13 PM" are refused.
        if (h < 1 || h > 12) {
            return false;
        }
        const bool pm = text[at] == 'P' || text[at] == 'p';
        // 12 AM becomes 0 and 12 PM stays 12; other PM hours gain 12, so 2 PM becomes 14.
        h = h == 12 ? (pm ? 12 : 0) : (pm ? h + 12 : h);
    } else if (h > 23) {
        return false;
    }
    if (m > 59 || s > 59) {
        return false;
    }
    hour = static_cast<unsigned>(h);
    minute = static_cast<unsigned>(m);
    second = static_cast<unsigned>(s);
    return true;
}

std::uint64_t shifted(std::uint64_t seconds, long delta) {
    return bpClampedStep(seconds, delta, UINT64_MAX);
}

// Stepping back has its own helper because negating delta would overflow for the most negative
// long.
std::uint64_t shiftedBack(std::uint64_t seconds, long delta) {
    return bpClampedStepBack(seconds, delta, UINT64_MAX);
}

}  // namespace

bTime::bTime() : time_(RWTime::now()) {}

// The date is today's in the given zone, which near midnight can differ from the local date.
bTime::bTime(unsigned hour, unsigned minute, unsigned second, const RWZone& zone)
    : time_(RWTime::fromFields(fieldsOf(RWTime::now(), zone).date, hour, minute, second, zone)) {}

bTime::bTime(const bDate& date, unsigned hour, unsigned minute, unsigned second, const RWZone& zone)
    : time_(RWTime::fromFields(RWDate(date.julian()), hour, minute, second, zone)) {}

// The first run of non-blank characters is the date, so it cannot contain blanks, and the rest is
// the clock in the local zone. Both are required: if either fails, the constructor returns early
// and time_ keeps its initial value.
bTime::bTime(const bString& text) {
    const std::string_view t = text.view();
    std::size_t begin = 0;
    while (begin < t.size() && isTimeBlank(t[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < t.size() && !isTimeBlank(t[end])) {
        ++end;
    }
    const bDate date{bString(t.substr(begin, end - begin))};
    unsigned hour = 0, minute = 0, second = 0;
    if (!date.isValid() || !parseClock(t.substr(end), hour, minute, second)) {
        return;
    }
    time_ = RWTime::fromFields(RWDate(date.julian()), hour, minute, second, RWZone::local());
}

unsigned bTime::hour(const RWZone& zone) const {
    return fieldsOf(time_, zone).hour;
}

unsigned bTime::minute(const RWZone& zone) const {
    return fieldsOf(time_, zone).minute;
}

RWDate bTime::fDateIn(const RWZone& zone) const {
    return fieldsOf(time_, zone).date;
}

// Both ends are included. If t1 is later than t2, the result is false for every moment.
bool bTime::between(const bTime& t1, const bTime& t2) const {
    return t1 <= *this && *this <= t2;
}

bString& bTime::asString(bString& out, char letter) const {
    out = letterText(letter, fieldsOf(time_, RWZone::local()));
    return out;
}

bString& bTime::sfLetterText(bString& out, char letter, const RWTimeFields& fields) {
    out = letterText(letter, fields);
    return out;
}

bString& bTime::fAsString(const bString& format, bString& out) const {
    // The fields are computed once, so all letters describe the same moment in the local zone.
    const RWTimeFields fields = fieldsOf(time_, RWZone::local());
    const std::string_view f = format.view();
    std::string text;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // A percent sign at the very end is copied as it stands. Otherwise the sign and its letter
        // are both consumed, even when the letter yields no text.
        if (f[i] == '%' && i + 1 < f.size()) {
            text += letterText(f[++i], fields);
        } else {
            text += f[i];
        }
    }
    // The output is assigned only now, because `f` still views the format, which may be the same
    // object as `out`.
    out = text;
    return out;
}

bString& bTime::fAsString(bString& out) const {
    return asString(out, 'c');
}

bString& bTime::fAsInternet(bString& out) const {
    const RWTimeFields f = fieldsOf(time_, RWZone::local());
    out = letterText('a', f) + ", " + letterText('d', f) + " " + letterText('b', f) + " " +
          letterText('Y', f) + " " + letterText('X', f) + " " + offsetText(f.offsetEast);
    return out;
}

bString& bTime::fAsInternetGMT(bString& out) const {
    const RWTimeFields f = fieldsOf(time_, RWZone::utc());
    out = letterText('a', f) + ", " + letterText('d', f) + " " + letterText('b', f) + " " +
          letterText('Y', f) + " " + letterText('X', f) + " GMT";
    return out;
}

// Produces the form that fSetFromLogEntry reads back: day/month/year:hour:minute:second, then the
// signed zone offset.
bString& bTime::fAsLogEntry(bString& out) const {
    const RWTimeFields f = fieldsOf(time_, RWZone::local());
    out = letterText('d', f) + "/" + letterText('b', f) + "/" + letterText('Y', f) + ":" +
          letterText('X', f) + " " + offsetText(f.offsetEast);
    return out;
}

bool bTime::fSetFromInternet(const bString& text) {
    std::string t(text.view());
    // Dashes become spaces so that dates written 06-Nov-1994 and 06 Nov 1994 both fit the one
    // pattern below.
    for (char& c : t) {
        if (c == '-') {
            c = ' ';
        }
    }
    char weekDay[64];
    char month[4];
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The widths 63 and 3 leave room for the terminator in the two arrays and must change together
    // with them. The seven conversions are counted before GMT is matched, so the count does not
    // depend on it. The weekday is read but not compared with the date.
    const int read = std::sscanf(t.c_str(), "%63s %2d %3s %4d %2d:%2d:%2d GMT", weekDay, &day,
                                 month, &year, &hour, &minute, &second);
    if (read != 7 || hour < 0 || minute < 0 || second < 0) {
        return false;
    }
    // The braces matter: with parentheses this line would declare a function.
    const bDate date{bInt(day), bString(month), bInt(year)};
    const RWTime moment = RWTime::fromFields(RWDate(date.julian()), static_cast<unsigned>(hour),
                                             static_cast<unsigned>(minute),
                                             static_cast<unsigned>(second), RWZone::utc());
    if (!moment.isValid()) {
        return false;
    }
    time_ = moment;
    return true;
}

bool bTime::fSetFromLogEntry(const bString& text) {
    if (text.isNull()) {
        return false;
    }
    static const bRegExp number{bString("[0-9]+")};
    static const bRegExp word{bString("[A-Za-z]+")};
    static const bRegExp sign{bString("[+-]")};
    static const bRegExp zone{bString("[0-9][0-9][0-9][0-9]")};
    bSeRe cursor(text);
    // Takes the next match and moves past it, skipping whatever lies between, such as brackets,
    // slashes and colons. The calls below must therefore follow the order of the parts in the
    // text.
    auto next = [&cursor](const bRegExp& re, bString& out) {
        if (!cursor.fFind(re)) {
            return false;
        }
        out = cursor.fSubString();
        cursor.fAdvance();
        return true;
    };
    bString day, month, year;
    if (!next(number, day) || !next(word, month) || !next(number, year)) {
        return false;
    }
    const bDate date(bInt(day), month, bInt(year));
    if (!date.isValid()) {
        return false;
    }
    bString clock[3];
    for (bString& part : clock) {
        if (!next(number, part)) {
            return false;
        }
    }
    bString direction, offset;
    // The sign is searched for only after the clock, so dashes between the date parts are already
    // behind the cursor.
    if (!next(sign, direction) || !next(zone, offset)) {
        return false;
    }
    const int hour = bInt(clock[0]).aValue();
    const int minute = bInt(clock[1]).aValue();
    const int second = bInt(clock[2]).aValue();
    // The clock is first read as if it were UTC; the offset is applied to the result below.
    const RWTime moment = RWTime::fromFields(RWDate(date.julian()), static_cast<unsigned>(hour),
                                             static_cast<unsigned>(minute),
                                             static_cast<unsigned>(second), RWZone::utc());
    if (!moment.isValid()) {
        return false;
    }
    const std::string_view digits = offset.view();
    // The pattern guarantees four digits, so the indexing stays in range. For 0530 this is 5 *
    // 3600 + 30 * 60 = 19800 seconds.
    const long shift = ((digits[0] - '0') * 10 + (digits[1] - '0')) * 3600L +
                       ((digits[2] - '0') * 10 + (digits[3] - '0')) * 60L;
    const std::uint64_t seconds =
        shifted(moment.seconds(), direction == bString("+") ? -shift : shift);
    // A count of 0 after the shift is treated as a failure, and time_ is not touched.
    if (seconds == 0) {
        return false;
    }
    time_ = RWTime(seconds);
    return true;
}

void bTime::fLocalTimeZoneOffset(bool& westOfGMT, bInt& hours, bInt& minutes) const {
    // Turned round so that west is positive. The hours and minutes carry no sign: an offset of
    // -12600 gives true, 3 and 30, while GMT itself gives false, 0 and 0.
    const long west = -fieldsOf(time_, RWZone::local()).offsetEast;
    const long magnitude = west < 0 ? -west : west;
    westOfGMT = west > 0;
    hours = bInt(static_cast<int>(magnitude / 3600));
    minutes = bInt(static_cast<int>((magnitude % 3600) / 60));
}

bTime bTime::operator++() {
    time_ = RWTime(shifted(seconds(), 1));
    return *this;
}

bTime bTime::operator--() {
    time_ = RWTime(shiftedBack(seconds(), 1));
    return *this;
}

bTime& bTime::operator+=(long delta) {
    time_ = RWTime(shifted(seconds(), delta));
    return *this;
}

bTime& bTime::operator-=(long delta) {
    time_ = RWTime(shiftedBack(seconds(), delta));
    return *this;
}

bTime operator+(const bTime& time, long seconds) {
    bTime result(time);
    result += seconds;
    return result;
}

bTime operator+(long seconds, const bTime& time) {
    return time + seconds;
}

bTime operator-(const bTime& time, long seconds) {
    bTime result(time);
    result -= seconds;
    return result;
}

int bTime::compareTo(const RWCollectable* other) const {
    return bpCompareByKey(*this, other, [](const bTime& time) { return time.seconds(); });
}

unsigned bTime::hash() const {
    // Folds the upper 32 bits into the lower ones. Counts below 4294967296 hash to themselves, and
    // 4294967301 gives 5 ^ 1 = 4.
    return static_cast<unsigned>(seconds() ^ (seconds() >> 32));
}

bool bTime::isEqual(const RWCollectable* other) const {
    return bpEqualByKey(*this, other, [](const bTime& time) { return time.seconds(); });
}

// The base part goes first and then the count; restoreGuts must read them in the same order.
void bTime::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << static_cast<unsigned long>(seconds());
}

void bTime::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    unsigned long value = 0;
    in >> value;
    // After a failed read the previous moment is kept.
    if (in.good()) {
        time_ = RWTime(value);
    }
}

std::ostream& operator<<(std::ostream& out, const bTime& time) {
    bString text;
    return out << time.fAsString(text).data();
}
