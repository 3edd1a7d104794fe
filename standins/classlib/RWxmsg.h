// Errors of the persistence layer: the only exceptions of the system.
#pragma once

#include <stdexcept>
#include <string>

class RWxmsg : public std::runtime_error {
  public:
    explicit RWxmsg(const std::string& message) : std::runtime_error(message) {}
    const char* why() const { return what(); }
};

// Bad data from outside (a malformed stream).
class RWExternalErr : public RWxmsg {
  public:
    using RWxmsg::RWxmsg;
};

// A broken invariant of a stream (a bad reference, an unknown class).
class RWInternalErr : public RWxmsg {
  public:
    using RWxmsg::RWxmsg;
};
