/*
 * Turns a link's kind and target into one text and back. Parsing goes in steps, each searching
 * from where the previous match ended, and stops at the first that finds nothing, keeping what it
 * has by then.
 */
#include "passes/frameLinks.h"

#include <string>

#include "bInt.h"
#include "bPathPatterns.h"
#include "framePatterns.h"

frameLinks::frameLinks() : frameLinks(eNamedDestination, bString()) {}

frameLinks::frameLinks(LinkType kind, const bString& target)
    : kind_(kind), target_(target), linkString_(sfLinkString(kind, target.view())) {}

bString frameLinks::sfLinkString(LinkType kind, std::string_view target) {
    std::string text = std::to_string(static_cast<int>(kind));
    text += ' ';
    text += target;
    return bString(text);
}

// The text is not normalised: "2  ab" gives the same kind and target as "2 ab" but remains a
// different key.
frameLinks::frameLinks(const bString& linkString)
    : kind_(eNamedDestination), linkString_(linkString) {
    std::size_t runLength = 0;
    const std::size_t runStart = bNotWSTemplate().index(linkString, &runLength, 0);
    if (runStart == RW_NPOS) {
        return;
    }
    kind_ = static_cast<LinkType>(bInt(bString(linkString(runStart, runLength))).aValue());
    // The target follows the first blank after the run; without one there is no target.
    const std::size_t afterRun = runStart + runLength;
    // For "2 ab" the run ends at 1, the blank is there, and the target starts at 2.
    std::size_t blankLength = 0;
    const std::size_t blank = frameOneSpaceTemplate().index(linkString, &blankLength, afterRun);
    if (blank == RW_NPOS) {
        return;
    }
    std::size_t restLength = 0;
    const std::size_t restStart =
        frameRestOfTemplate().index(linkString, &restLength, blank + blankLength);
    if (restStart != RW_NPOS) {
        target_ = bString(linkString(restStart, restLength));
    }
}
