// frameTextRectInfo: the geometry of one text rectangle of a document (left edge, top edge,
// width and height, in inches), as the scan finds it; frameHashbIntTextRectInfo maps a text
// rectangle's id to it in the document's scan record.
//
// Stored form: the four values as bFloat object records, in that order. A body that does not
// hold four new bFloat records (nil, another class, a reference to an object read before)
// fails the stream.
#pragma once

#include "RWFactory.h"
#include "bFloat.h"
#include "bInt.h"
#include "bTypedContainer.h"
#include "scaninfo/frameClassIds.h"

class frameTextRectInfo : public RWCollectable {
    RW_DECLARE_PERSISTENT(frameTextRectInfo)

  public:
    // Four zero values.
    frameTextRectInfo() = default;
    frameTextRectInfo(const bFloat& x, const bFloat& y, const bFloat& width, const bFloat& height);
    frameTextRectInfo(const frameTextRectInfo&) = default;
    frameTextRectInfo& operator=(const frameTextRectInfo&) = default;
    ~frameTextRectInfo() override = default;

    // Comparison, hash and equality stay those of the persistent base (identity).

    const bFloat& aX() const { return x_; }
    const bFloat& aY() const { return y_; }
    const bFloat& aWidth() const { return width_; }
    const bFloat& aHeight() const { return height_; }

    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

  private:
    bFloat x_;
    bFloat y_;
    bFloat width_;
    bFloat height_;
};

using frameHashbIntTextRectInfo =
    bTypedHash<bInt, frameTextRectInfo, frameClassId::frameHashbIntTextRectInfo>;
using frameHashbIntTextRectInfoIter = bTypedHashIter<frameHashbIntTextRectInfo>;
