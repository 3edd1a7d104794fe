// The class library's time stamp: seconds since 1901-01-01 00:00:00 GMT (the POSIX time plus
// 2177452800; 0 is the invalid time), counted in 64 bits.
#pragma once

#include <cstdint>
#include <string>

#include "RWDate.h"
#include "RWZone.h"

// A moment as the calendar shows it in one zone.
struct RWTimeFields {
    RWDate date;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    bool daylight = false;
    // Seconds east of GMT, daylight-saving time included.
    long offsetEast = 0;
    // The zone's name for the moment; empty when the zone does not tell.
    std::string zoneName;
};

class RWTime {
  public:
    static constexpr std::int64_t posixOffset = 2177452800;

    RWTime() = default;
    explicit RWTime(std::uint64_t seconds) : seconds_(seconds) {}
    static RWTime now();
    // The moment at the given clock time of `date` in `zone`; the invalid time when the clock
    // time does not exist or the moment lies before 1901.
    static RWTime fromFields(const RWDate& date, unsigned hour, unsigned minute, unsigned second,
                             const RWZone& zone);

    std::uint64_t seconds() const { return seconds_; }
    bool isValid() const { return seconds_ != 0; }

    // False when the moment lies beyond what the calendar of the platform can show.
    bool fields(const RWZone& zone, RWTimeFields& out) const;

  private:
    std::uint64_t seconds_ = 0;
};
