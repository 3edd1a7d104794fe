// A path text in one notation, held in the form that listing and generating it again gives,
// so that equal paths compare and hash equal.
#pragma once

#include <ostream>

#include "RWCollectable.h"
#include "bString.h"
#include "paths/bPathType.h"

class bPath : public RWCollectable {
    RW_DECLARE_PERSISTENT(bPath)

  public:
    // The notation is left for a later assignment.
    bPath() = default;
    // Lists `text` in `notation` (not as a directory) and keeps the text generated back.
    bPath(int notation, const bString& text);
    bPath(const bPath&) = default;
    bPath& operator=(const bPath&) = default;
    ~bPath() override = default;

    // Takes both as they stand.
    void fConstructFromNormalized(int notation, const bString& text);

    bPathType::TypeEnum aNotation() const { return notation_; }
    const bString& aText() const { return text_; }

    // Exact byte order of the texts.
    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;
    unsigned hash() const override { return text_.hash(); }
    bool fIsEqual(const bPath& other, bool unused = false) const;
    // Whether `other` lies strictly below this path: its text begins with this text and the
    // notation's separator, followed by at least one more byte.
    bool fIsInHier(const bPath& other, bool unused = false) const;

    // The notation as a long, then the text as a nested object record.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bPathType::TypeEnum notation_ = bPathType::eUNIX;
    bString text_;
};

// The text and a line feed.
std::ostream& operator<<(std::ostream& out, const bPath& path);
