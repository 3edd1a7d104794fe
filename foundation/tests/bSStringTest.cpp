// The string-building streams: when the consumer runs, reading through the producer, and
// bSString's text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "StreamTestSupport.h"
#include "bSString.h"
#include "bString.h"
#include "bpGStreambuf.h"
#include "bpStringStreambuf.h"

namespace {

// Records every hand-over.
class RecordingBuffer : public bpGStreambuf {
  public:
    RecordingBuffer() : bpGStreambuf(1024) {}
    // The hand-over has to happen here: once this destructor has finished, a virtual call from the
    // base class no longer reaches this consumer.
    ~RecordingBuffer() override { sync(); }
    int consumer(const char* bytes, int n) override {
        calls.push_back(n);
        // Appending by count keeps zero bytes, which the test data contains, for example at i = 0
        // and i = 256.
        text.append(bytes, static_cast<std::size_t>(n));
        return n;
    }
    std::vector<int> calls;
    std::string text;
};

}  // namespace

TEST(bpGStreambuf, HandsOverFullBuffersThenTheByteThatDidNotFit) {
    struct Case {
        std::size_t bytes;
        std::vector<int> calls;
    };
    // Each entry is the size of one hand-over. For 2049 bytes the full buffer goes first, then the
    // byte that found no room goes alone, and the emptied buffer takes the other 1024.
    const Case cases[] = {
        {1024, {1024}},
        {1025, {1024, 1}},
        {2049, {1024, 1, 1024}},
        {3, {3}},
    };
    for (const Case& c : cases) {
        RecordingBuffer buffer;
        std::ostream out(&buffer);
        std::string written;
        for (std::size_t i = 0; i < c.bytes; ++i) {
            written.push_back(static_cast<char>(i * 7));
        }
        // 0xFF is an ordinary byte, on the path of the byte that did not fit too.
        written[written.size() - 1] = '\xff';
        out.write(written.data(), static_cast<std::streamsize>(written.size()));
        out.flush();
        EXPECT_EQ(buffer.calls, c.calls) << c.bytes;
        EXPECT_EQ(buffer.text, written) << c.bytes;
    }
}

TEST(bpGStreambuf, PutsBackBytesOfTheCurrentRead) {
    bString queue("xy");
    bpStringStreambuf buffer(queue);
    // Nothing has been read yet, so there is no place to put a byte back.
    EXPECT_EQ(buffer.sputbackc('q'), EOF);
    EXPECT_EQ(buffer.sbumpc(), 'x');
    // The byte put back need not be the one read: "z" takes the place of "x" and is read next.
    EXPECT_EQ(buffer.sputbackc('z'), 'z');
    EXPECT_EQ(buffer.sbumpc(), 'z');
    EXPECT_EQ(buffer.sbumpc(), 'y');
    EXPECT_EQ(buffer.sbumpc(), EOF);
}

TEST(bpStringStreambuf, WorksAsAQueueOverTheString) {
    bString queue("abc");
    {
        bpStringStreambuf buffer(queue);
        std::istream in(&buffer);
        EXPECT_EQ(in.get(), 'a');
        EXPECT_EQ(in.get(), 'b');
        EXPECT_EQ(in.get(), 'c');
        EXPECT_EQ(in.get(), EOF);
        EXPECT_EQ(queue, "");
        in.clear();
        // Both streams share the buffer but not their state, so the end of data met by the reader
        // does not stop this writer.
        std::ostream out(&buffer);
        out << "xyz";
        out.flush();
        EXPECT_EQ(queue, "xyz");
        // Left unflushed on purpose for the check after the block. The streams are declared after
        // the buffer and are destroyed before it.
        out << "!";
    }
    // Destroying the buffer hands over what is pending.
    EXPECT_EQ(queue, "xyz!");

    bString large(std::string(3000, 'k') + "\xff");
    bpStringStreambuf buffer(large);
    std::istream in(&buffer);
    // The iterators stop at EOF. If the final 0xFF came back as a negative char it would equal
    // EOF, and the text would end after 3000 letters.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, std::string(3000, 'k') + "\xff");
}

TEST(bSString, TextArrivesAtFlush) {
    bSString text;
    text << 42 << ' ' << "apples";
    // Inserted text stays pending in the stream's buffer, so aString is empty until the flush.
    EXPECT_EQ(text.aString(), "");
    text.flush();
    EXPECT_EQ(text.aString(), "42 apples");
    const bSString copy(text);
    EXPECT_EQ(copy.aString(), "42 apples");
    text << std::string(1024, 'z') << '\xff';
    text.flush();
    // The 9 bytes of "42 apples" are kept, and the 1024 letters and the 0xFF byte follow them.
    EXPECT_EQ(text.aString().length(), 9u + 1025u);
    EXPECT_EQ(text.aString()[text.aString().length() - 1], '\xff');
}

TEST(bSString, InsertingIntoAnotherStreamEmptiesIt) {
    bSString text;
    text << "once";
    std::ostringstream out;
    // No flush is needed before this: inserting also delivers the pending text. It takes the text
    // out, so the second insertion adds nothing.
    out << text;
    out << text;
    EXPECT_EQ(out.str(), "once");
    EXPECT_EQ(text.aString(), "");
}

TEST(bSString, CopiesAWholeInputStreamAndStoresAnEmptyBody) {
    const std::string input = std::string(5000, 'w') + "end";
    std::istringstream in(input);
    bSString text;
    // The result is the number of bytes copied, 5000 + 3; the flush is still needed before aString
    // shows them.
    EXPECT_EQ(text.write(in), 5003);
    text.flush();
    EXPECT_EQ(text.aString(), input);
    // The record has no room for the text, so an object read back is a bSString without the old
    // content.
    EXPECT_EQ(streamtest::write(&text), ":776\n\\[\\]");
    auto back = streamtest::read(":776\n\\[\\]");
    EXPECT_NE(dynamic_cast<bSString*>(back.get()), nullptr);
}
