// One record of a program's option table. A table is an array of these ended by a record whose
// name is null.
#pragma once

#include <cstdint>

struct bpOption {
    const char* name;
    // The default in text form, or null; it may hold environment references such as
    // $ZUVEZIZUDEZ.
    const char* defaultText;
    // The class id of the value object.
    std::int32_t classId;
};
