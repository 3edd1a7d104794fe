/*
 * Builds log lines whose pixel distances are capped to int; restoring one assigns a fresh default
 * item over the object.
 */
#include "bzLogItem.h"

#include <algorithm>
#include <climits>

RW_DEFINE_PERSISTENT(bzLogItem, bzClassId::bzLogItem)
RW_REGISTER_PERSISTENT(bzSlistbzLogItem)

template class bTypedSlist<bzLogItem, bzClassId::bzSlistbzLogItem>;

namespace {

// The minimum is taken before the cast: UINT_MAX becomes INT_MAX, where the cast alone would give
// -1.
bInt sfCappedLevel(unsigned value) {
    return bInt(static_cast<int>(std::min<unsigned>(value, INT_MAX)));
}

}  // namespace

bzLogItem::bzLogItem(const bInt& level, const bString& text, const bzFontSpec& font,
                     unsigned indent, unsigned gap)
    : level_(level),
      text_(text),
      font_(font),
      indent_(sfCappedLevel(indent)),
      gap_(sfCappedLevel(gap)) {}

void bzLogItem::saveGuts(RWvostream&) const {}

void bzLogItem::restoreGuts(RWvistream&) {
    *this = bzLogItem();
}
