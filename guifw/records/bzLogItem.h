// bzLogItem: one line of the log as the log pane keeps it: its level, its text (never holding
// LF or CR), its font (an empty face stands for the pane's font), its left indent and the empty
// space above it in pixels, and the rectangle the pane laid it out in. bzSlistbzLogItem is the
// typed list the pane keeps its lines in.
//
// The log never reaches a stored file: a stored bzLogItem is its class record alone, and one
// read back is a default item.
#pragma once

#include "RWFactory.h"
#include "bInt.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "bzClassIds.h"
#include "bzFontSpec.h"
#include "zGeometry.h"

class bzLogItem : public RWCollectable {
    RW_DECLARE_PERSISTENT(bzLogItem)

  public:
    // Level 0, no text, the default font, no indent or gap, an empty rectangle.
    bzLogItem() = default;
    // Indent and gap beyond the largest int are capped there.
    bzLogItem(const bInt& level, const bString& text, const bzFontSpec& font, unsigned indent,
              unsigned gap);
    // Copies and assignment take all six fields, the rectangle included.
    bzLogItem(const bzLogItem&) = default;
    bzLogItem& operator=(const bzLogItem&) = default;
    ~bzLogItem() override = default;

    // Comparison, hash and equality stay those of the persistent base: two lines with the same
    // text are still two lines.

    // The body is empty: nothing is written, and reading one makes the object a default one.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    const bInt& aLevel() const { return level_; }
    const bString& aText() const { return text_; }
    const bzFontSpec& aFont() const { return font_; }
    // Never negative.
    int aIndent() const { return indent_.aValue(); }
    int aGap() const { return gap_.aValue(); }
    const zRect& aRect() const { return rect_; }
    void fSetRect(const zRect& rect) { rect_ = rect; }

  private:
    bInt level_;
    bString text_;
    bzFontSpec font_;
    bInt indent_;
    bInt gap_;
    zRect rect_;
};

using bzSlistbzLogItem = bTypedSlist<bzLogItem, bzClassId::bzSlistbzLogItem>;
using bzSlistbzLogItemIter = bTypedSlistIter<bzSlistbzLogItem>;
