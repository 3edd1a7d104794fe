// bTime: a moment to the second, the foundation's persistent time value. It counts seconds
// since 1901-01-01 00:00:00 GMT in 64 bits (0 is the invalid time), so moments from February
// 2037 on do not wrap; the stored number is the same decimal text as before for every earlier
// moment. Texts show the moment in the local zone of the process (TZ) unless they say GMT.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "RWCollectable.h"
#include "RWFactory.h"
#include "RWTime.h"
#include "RWZone.h"

class bDate;
class bInt;
class bString;

class bTime : public RWCollectable {
    RW_DECLARE_PERSISTENT(bTime)

  public:
    // Now.
    bTime();
    explicit bTime(std::uint64_t secondsSince1901) : time_(secondsSince1901) {}
    // The clock time today in the zone.
    bTime(unsigned hour, unsigned minute, unsigned second, const RWZone& zone = RWZone::local());
    // The clock time on the date in the zone; the invalid time when it does not exist.
    bTime(const bDate& date, unsigned hour, unsigned minute, unsigned second,
          const RWZone& zone = RWZone::local());
    // A date text, blank, a time of day (11:05, 11:05:37, 11.05pm): the local clock time;
    // an unreadable text gives the invalid time.
    explicit bTime(const bString& text);
    bTime(const bTime&) = default;
    bTime& operator=(const bTime&) = default;

    unsigned hour(const RWZone& zone = RWZone::local()) const;
    unsigned minute(const RWZone& zone = RWZone::local()) const;
    unsigned hourGMT() const { return hour(RWZone::utc()); }
    unsigned minuteGMT() const { return minute(RWZone::utc()); }
    unsigned second() const { return static_cast<unsigned>(time_.seconds() % 60); }
    std::uint64_t seconds() const { return time_.seconds(); }
    bool isValid() const { return time_.isValid(); }
    // The calendar day of the moment in the zone.
    RWDate fDateIn(const RWZone& zone) const;
    // The calendar fields of the moment in the zone; false beyond what the calendar shows.
    bool fFieldsIn(const RWZone& zone, RWTimeFields& out) const { return time_.fields(zone, out); }

    // t1 <= this <= t2; false when t1 is the later.
    bool between(const bTime& t1, const bTime& t2) const;

    // One conversion letter in the local zone:
    //   a A b B  abbreviated and full week day and month      d H I j m M S  numbers, 2 or 3 digits
    //   c        the x form, a blank, the X form (also the letter of value 0)
    //   C        "Sun Dec 13 11:05:37 MST 2026"                p  am or pm
    //   U W      week of the year from Sunday or Monday       w  week day, Sunday = 0
    //   x        12/31/99, or 12/13/2026 outside 1901-1999    X  11:05:37
    //   y Y      year in 2 and 4 digits                       Z  the zone's name
    // Any other letter gives the empty text.
    bString& asString(bString& out, char letter) const;
    // The same letter for calendar fields given directly.
    static bString& sfLetterText(bString& out, char letter, const RWTimeFields& fields);
    // Expands a format: "%" and a letter give the letter's text (so "%%" gives nothing), any
    // other byte stands for itself, and a "%" at the end is kept.
    bString& fAsString(const bString& format, bString& out) const;
    // The x form, a blank, the X form: 12/13/2026 11:05:37.
    bString& fAsString(bString& out) const;
    // Sun, 06 Nov 1994 08:49:37 +0100 (local time and offset).
    bString& fAsInternet(bString& out) const;
    // Sun, 06 Nov 1994 07:49:37 GMT.
    bString& fAsInternetGMT(bString& out) const;
    // 06/Nov/1994:08:49:37 +0100, as web-server access logs write it.
    bString& fAsLogEntry(bString& out) const;

    // Reads the Internet form (RFC 1123, or RFC 850 with a two-digit year, in GMT). False,
    // with the time unchanged, unless all seven fields are read and name a valid moment.
    bool fSetFromInternet(const bString& text);
    // Reads the access-log form; false, with the time unchanged, when a part is missing, the
    // date or the clock time is invalid, or the zone offset is missing.
    bool fSetFromLogEntry(const bString& text);

    // The local zone's offset from GMT at this moment, daylight-saving time included.
    void fLocalTimeZoneOffset(bool& westOfGMT, bInt& hours, bInt& minutes) const;

    bTime operator++();
    bTime operator--();
    bTime& operator+=(long seconds);
    bTime& operator-=(long seconds);

    bool operator<(const bTime& t) const { return seconds() < t.seconds(); }
    bool operator<=(const bTime& t) const { return seconds() <= t.seconds(); }
    bool operator>(const bTime& t) const { return seconds() > t.seconds(); }
    bool operator>=(const bTime& t) const { return seconds() >= t.seconds(); }
    bool operator==(const bTime& t) const { return seconds() == t.seconds(); }
    bool operator!=(const bTime& t) const { return seconds() != t.seconds(); }

    // By the seconds. Another object of a class that is neither bTime nor derived from it is
    // ordered by class id.
    int compareTo(const RWCollectable* other) const override;
    // The seconds; for moments beyond 32 bits the high half is folded in.
    unsigned hash() const override;
    bool isEqual(const RWCollectable* other) const override;

    // The body: the seconds as one unsigned long.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    RWTime time_;
};

bTime operator+(const bTime& time, long seconds);
bTime operator+(long seconds, const bTime& time);
bTime operator-(const bTime& time, long seconds);

std::ostream& operator<<(std::ostream& out, const bTime& time);
