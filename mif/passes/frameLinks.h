// frameLinks: a link value, the kind of a link target and its target text, with the link
// string that keys every link table: the kind in decimal, one blank, the target.
#pragma once

#include <string_view>

#include "bString.h"

class frameLinks {
  public:
    // The kinds as marker and link parsing produce them. The underlying type is fixed: a kind
    // read from a link string may be any int.
    enum LinkType : int {
        eNamedDestination = 0,
        eMarkerUnique = 1,
        eParagraphUnique = 2,
        eXRefUnique = 3,
        eXRefTag = 4,
        eElementUnique = 5
    };

    // Kind 0, empty target, link string "0 ".
    frameLinks();
    frameLinks(LinkType kind, const bString& target);
    // Keeps the text as the link string. The kind is the number that the text's first run of
    // characters other than blank, tab and line feed reads as (as bInt reads text: digits past
    // the int range clamp, no digits give 0); the target is the text after the first blank
    // that follows that run, from its first non-blank on: empty when there is none.
    explicit frameLinks(const bString& linkString);
    frameLinks(const frameLinks&) = default;
    frameLinks& operator=(const frameLinks&) = default;

    // The kind read from a link string may lie outside the named kinds; it is kept as read.
    LinkType aKind() const { return kind_; }
    const bString& aTarget() const { return target_; }
    const bString& aLinkString() const { return linkString_; }
    // The link string of a kind and target, "KIND TARGET", without making the link.
    static bString sfLinkString(LinkType kind, std::string_view target);

  private:
    LinkType kind_;
    bString target_;
    bString linkString_;
};
