// bMime: a content type held as a pair of texts, the type and the subtype. The system names
// its own content types by plain texts; a bMime only comes into being when one is read from a
// stream.
#pragma once

#include <iosfwd>

#include "RWFactory.h"
#include "bPair.h"
#include "bString.h"

class bMime : public bPair {
    RW_DECLARE_PERSISTENT(bMime)

  public:
    bMime() = default;
    bMime(const bString& type, const bString& subtype);
    bMime(const bMime&) = default;
    bMime& operator=(const bMime&) = default;

    // The type, "/" and the subtype. An element that is missing or not a text (a stored pair
    // may hold anything) counts as the empty text.
    bString& makeContentField(bString& out) const;
};

std::ostream& operator<<(std::ostream& out, const bMime& mime);
