// Object copies through a string-backed stream.
#include <gtest/gtest.h>

#include "ObjectStreamSupport.h"
#include "bInt.h"
#include "bTypedContainers.h"
#include "files/bPstream.h"

// Text written through mpOStream reaches mpIStream at flush, and the stream, itself a string,
// holds the flushed text until it is read: non-null after the flush, null once 42 has been taken.
TEST(bPstreamTest, BodyTravelsThroughTheText) {
    bPstream stream;
    bInt(42).saveGuts(*stream.mpOStream);
    stream.flush();
    EXPECT_FALSE(stream.isNull());
    int value = 0;
    *stream.mpIStream >> value;
    EXPECT_EQ(value, 42);
    // good() is false at end of input too, so reading 42 must stop at a character saved after the
    // digits.
    EXPECT_TRUE(stream.mpIStream->good());
    EXPECT_TRUE(stream.isNull());
}

TEST(bPstreamTest, CopiesAnObjectByValue) {
    bSlistbString source;
    source.fInsert(bString("first"));
    source.fInsert(bString("second line\nwith a break"));
    bSlistbString target;
    target.fInsert(bString("old"));

    bPstream stream;
    source.saveGuts(*stream.mpOStream);
    stream.flush();
    // Emptied first so that the comparison below does not depend on what restoreGuts does with
    // elements already present.
    target.clearAndDestroy();
    target.restoreGuts(*stream.mpIStream);
    EXPECT_TRUE(stream.mpIStream->good());
    EXPECT_TRUE(target.fIsEqual(source));

    // Writing after a flush appends; the next flush reads on from there.
    bInt(7).saveGuts(*stream.mpOStream);
    bInt(8).saveGuts(*stream.mpOStream);
    stream.flush();
    bInt first;
    bInt second;
    first.restoreGuts(*stream.mpIStream);
    second.restoreGuts(*stream.mpIStream);
    EXPECT_EQ(first.aValue(), 7);
    EXPECT_EQ(second.aValue(), 8);
}

TEST(bPstreamTest, ReadingPastTheTextFailsUntilFlushed) {
    bPstream stream;
    int value = 0;
    *stream.mpIStream >> value;
    EXPECT_TRUE(stream.mpIStream->fail());
    *stream.mpOStream << 5;
    // The failed read left the fail bit set, and standard streams refuse extraction while it is;
    // flush has to clear it before 5 can be read.
    stream.flush();
    EXPECT_TRUE(stream.mpIStream->good());
    *stream.mpIStream >> value;
    EXPECT_EQ(value, 5);
}

TEST(bPstreamTest, IsAStringOfItsOwnClass) {
    bPstream stream;
    *stream.mpOStream << 12;
    stream.flush();
    const bString same(static_cast<const bString&>(stream));
    // Both strings hold 12, so only their classes can make them differ, and the answer must be the
    // same from either side.
    EXPECT_FALSE(stream.isEqual(&same));
    EXPECT_FALSE(same.isEqual(&stream));

    std::unique_ptr<RWCollectable> copy(stream.copy());
    auto* copied = dynamic_cast<bPstream*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // Compared before the read below, which empties the copy.
    EXPECT_TRUE(copied->isEqual(&stream));
    int value = 0;
    *copied->mpIStream >> value;
    EXPECT_EQ(value, 12);
    // The copy read from its own text.
    EXPECT_TRUE(copied->isNull());
    EXPECT_FALSE(stream.isNull());

    bool failed = true;
    const auto restored = objecttest::readBack<bPstream>(objecttest::written(stream), &failed);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(restored->view(), stream.view());
    *restored->mpIStream >> value;
    EXPECT_EQ(value, 12);
}
