// bMatchList: a list of wildcard patterns, as a user types them to include or exclude files
// ("*.gif"), each held with the anchored regular expression it stands for. Only "*" is a
// wildcard; every other character stands for itself.
#pragma once

#include "RWCollectable.h"
#include "RWFactory.h"
#include "bRegExp.h"
#include "bString.h"
#include "bTypedContainers.h"

class bMatchList : public RWCollectable {
    RW_DECLARE_PERSISTENT(bMatchList)

  public:
    // No patterns, case folding off.
    bMatchList();
    // The patterns in their order, a repeated one kept at its first place.
    bMatchList(const bSlistbString& patterns, bool caseFold);
    bMatchList(const bMatchList& other);
    // Copies the patterns and the case folding and rebuilds the expressions.
    bMatchList& operator=(const bMatchList& other);
    ~bMatchList() override = default;

    // Appends the pattern; false, with nothing changed, when it is already held.
    bool fInsert(const bString& pattern);
    // Removes the pattern and its expression; false when it is not held.
    bool fDelete(const bString& pattern);
    // True when some pattern matches the whole text; never for an empty list.
    bool fCheckForMatch(const bString& text) const;

    // The expression of one wildcard pattern: "*" is any run of characters; the characters
    // $ + . ? [ \ ] ^ | are escaped (the caret by its code); with case folding each character from
    // "A" to "z" becomes the bracket set of its upper- and lower-case forms. The whole is anchored
    // at both ends.
    void fStringToRegExp(const bString& pattern, bRegExp& out) const;
    // Builds the expressions again from the pattern list, dropping repeated patterns.
    void fStringListToMatchHash();

    const bSlistbString& aPatterns() const { return patterns_; }
    bool aCaseFold() const { return caseFold_; }

    // The pattern list as one object record, then the case folding as an integer. The
    // expressions are not stored: reading builds them from the list.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bSlistbString patterns_;
    bool caseFold_ = false;
    bHashbStringbRegExp expressions_;
};
