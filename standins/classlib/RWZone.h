// The time zones a moment can be shown in: the process's local zone (TZ) and GMT.
#pragma once

class RWZone {
  public:
    static const RWZone& local() {
        static const RWZone zone(true);
        return zone;
    }
    static const RWZone& utc() {
        static const RWZone zone(false);
        return zone;
    }
    bool isLocal() const { return local_; }

  private:
    explicit RWZone(bool local) : local_(local) {}
    bool local_;
};
