/*
 * Builds a content type as a pair of owned text copies and joins them with a slash for output.
 */
#include "bMime.h"

#include <ostream>

#include "bClassIds.h"

RW_DEFINE_PERSISTENT(bMime, bClassId::bMime)

bMime::bMime(const bString& type, const bString& subtype)
    : bPair(new bString(type), new bString(subtype)) {}

namespace {
// A cast of null gives null, so a missing element and one of another class share the empty result.
std::string_view textOf(const RWCollectable* element) {
    auto* text = dynamic_cast<const bString*>(element);
    return text ? text->view() : std::string_view();
}
}  // namespace

bString& bMime::makeContentField(bString& out) const {
    // Built apart from out, which may therefore be one of the pair's own texts.
    bString field(textOf(aFirst()));
    field += '/';
    field += textOf(aSecond());
    out = field;
    return out;
}

std::ostream& operator<<(std::ostream& out, const bMime& mime) {
    bString field;
    mime.makeContentField(field);
    return out.write(field.data(), static_cast<std::streamsize>(field.length()));
}
