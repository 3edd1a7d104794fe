/*
 * Converts between a 64-bit count of seconds and calendar fields in GMT or the process's local
 * zone. GMT fields are turned into seconds by day arithmetic and local ones by mktime, whose POSIX
 * result is shifted by posixOffset; fields takes the same offset off again before asking the
 * platform's calendar.
 */
#include "RWTime.h"

#include <ctime>

namespace {
// The day number of 1 January 1901, where the count of seconds begins.
constexpr std::int64_t kFirstDay = 2415386;
constexpr std::int64_t kDay = 86400;
// Beyond this the platform's calendar (a year held in an int) cannot show a moment.
constexpr std::uint64_t kLastSecond = std::uint64_t{1} << 55;
}  // namespace

RWTime RWTime::now() {
    return RWTime(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(std::time(nullptr)) + posixOffset));
}

RWTime RWTime::fromFields(const RWDate& date, unsigned hour, unsigned minute, unsigned second,
                          const RWZone& zone) {
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59) {
        return RWTime();
    }
    std::int64_t seconds;
    if (zone.isLocal()) {
        std::tm tm{};
        tm.tm_year = static_cast<int>(date.year() - 1900);
        tm.tm_mon = static_cast<int>(date.month()) - 1;
        tm.tm_mday = static_cast<int>(date.dayOfMonth());
        tm.tm_hour = static_cast<int>(hour);
        tm.tm_min = static_cast<int>(minute);
        tm.tm_sec = static_cast<int>(second);
        // A negative value leaves it to mktime to work out whether daylight-saving time applies.
        tm.tm_isdst = -1;
        const std::time_t posix = std::mktime(&tm);
        if (posix == static_cast<std::time_t>(-1) && tm.tm_year != 69) {
            return RWTime();
        }
        seconds = static_cast<std::int64_t>(posix) + posixOffset;
    } else {
        // Whole days since the first day plus the time of day: 01:00:00 on 2 January 1901 gives
        // 86400 + 3600 = 90000.
        seconds = (static_cast<std::int64_t>(date.julian()) - kFirstDay) * kDay + hour * 3600 +
                  minute * 60 + second;
    }
    // Zero already means invalid, so the earliest moment that can be given is one second past the
    // start of 1901 GMT.
    if (seconds <= 0) {
        return RWTime();
    }
    return RWTime(static_cast<std::uint64_t>(seconds));
}

bool RWTime::fields(const RWZone& zone, RWTimeFields& out) const {
    out = RWTimeFields();
    // Tested while still unsigned, so the cast and subtraction below cannot overflow.
    if (seconds_ > kLastSecond) {
        return false;
    }
    const std::time_t posix =
        static_cast<std::time_t>(static_cast<std::int64_t>(seconds_) - posixOffset);
    std::tm tm{};
    if (zone.isLocal()) {
        // localtime_r need not look at TZ again; the zone follows the environment as it is now.
        tzset();
    }
    if ((zone.isLocal() ? localtime_r(&posix, &tm) : gmtime_r(&posix, &tm)) == nullptr) {
        return false;
    }
    out.date = RWDate(static_cast<unsigned>(tm.tm_mday), static_cast<unsigned>(tm.tm_mon + 1),
                      static_cast<long>(tm.tm_year) + 1900);
    out.hour = static_cast<unsigned>(tm.tm_hour);
    out.minute = static_cast<unsigned>(tm.tm_min);
    out.second = static_cast<unsigned>(tm.tm_sec);
    // A negative tm_isdst means unknown and counts as no daylight-saving time.
    out.daylight = tm.tm_isdst > 0;
    out.offsetEast = tm.tm_gmtoff;
    if (tm.tm_zone != nullptr) {
        out.zoneName = tm.tm_zone;
    }
    return true;
}
