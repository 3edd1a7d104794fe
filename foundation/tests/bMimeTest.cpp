/*
 * Checks that a two-part content type survives storing, reading and copying, and joins its parts
 * with a slash. A separate test drives the debug log's entry points, which must print nothing yet
 * still report the filter taken from the environment; it sets that variable first and removes it
 * at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "StreamTestSupport.h"
#include "bInt.h"
#include "bMime.h"
#include "blog.h"
#include "bpDebug.h"

TEST(bMime, ContentFieldOfAStoredMime) {
    const bMime mime(bString("text"), bString("html"));
    const std::string bytes = streamtest::write(&mime);
    EXPECT_EQ(bytes.substr(0, 5), ":260\n");
    auto back = streamtest::read(bytes);
    auto* read = dynamic_cast<bMime*>(back.get());
    ASSERT_NE(read, nullptr);
    bString field;
    EXPECT_EQ(read->makeContentField(field), bString("text/html"));
    EXPECT_TRUE(read->isEqual(&mime));
    std::unique_ptr<RWCollectable> copy(read->copy());
    ASSERT_NE(dynamic_cast<bMime*>(copy.get()), nullptr);
    std::ostringstream out;
    out << *dynamic_cast<bMime*>(copy.get());
    EXPECT_EQ(out.str(), "text/html");
}

TEST(bMime, ElementsThatAreNotTextsCountAsEmpty) {
    const bPair pair(new bInt(7), new bString("plain"));
    std::string bytes = streamtest::write(&pair);
    // Both ids take four characters with the colon, so only the class changes and the pair's body
    // stays intact.
    bytes.replace(0, 4, ":260");  // the same body under bMime's class id
    auto back = streamtest::read(bytes);
    auto* read = dynamic_cast<bMime*>(back.get());
    ASSERT_NE(read, nullptr);
    bString field;
    EXPECT_EQ(read->makeContentField(field), bString("/plain"));
    EXPECT_EQ(bMime().makeContentField(field), bString("/"));
}

TEST(DebugLog, EntryPointsProduceNothing) {
    setenv("BLOG_REGEXP", "frame.*", 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    blog() << "written to the debug log " << 42 << std::endl;
    // A stream in the failed state ignores insertions, so the line above writes nothing.
    EXPECT_TRUE(blog().fail());
    const bString root("root");
    bpDebug(&root).dump("tree", 3);
    blogF(bString("text"));
    // An unclosed bracket is an invalid expression, and even that must cause no output.
    blogF(bString("text"), bString("[unclosed"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(aBlogString(), bString("frame.*"));
    std::size_t length = 0;
    EXPECT_EQ(aBlogRE().index(bString("a frame"), &length, 0), 2u);
    EXPECT_TRUE(aPreviousFilter().isNull());
    EXPECT_EQ(&aBlogRE(), &aBlogRE());
    unsetenv("BLOG_REGEXP");
}
