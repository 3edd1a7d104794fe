// The stored form of bString and the object-record layer, byte for byte.
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

#include "RWCollectableAssociation.h"
#include "RWxmsg.h"
#include "StreamTestSupport.h"
#include "bString.h"

using streamtest::read;
using streamtest::write;

namespace {

std::string readBack(const std::string& bytes) {
    bool failed = true;
    auto object = read(bytes, &failed);
    EXPECT_FALSE(failed);
    auto* text = dynamic_cast<bString*>(object.get());
    EXPECT_NE(text, nullptr);
    return text ? text->str() : std::string();
}

}  // namespace

TEST(bStringStream, WritesEscapesAndWrapsLongTextsAtColumn80) {
    struct Case {
        std::string text;
        std::string stored;
    };
    const std::string letters(200, 'q');
    const Case cases[] = {
        {"", ":263\n\\[0\n\"\"\\]"},
        {"\t\"{\xe9", ":263\n\\[4\n\"\\t\\\"\\[\\xe9\"\\]"},
        {"a b", ":263\n\\[3\n\"a\\x20b\"\\]"},
        // The first text line holds the quote and 78 letters (the counter starts at 1 after the
        // number), the next 80 letters, the last 42 letters, the quote and the closing mark.
        {letters, ":263\n\\[200\n\"" + std::string(78, 'q') + "\n" + std::string(80, 'q') + "\n" +
                      std::string(42, 'q') + "\"\\]"},
        // An escape that would pass column 80 moves to the next line whole, and the count
        // starts again at its length: 78 letters fill that line after it.
        {std::string(77, 'q') + "\t" + std::string(79, 'r'),
         ":263\n\\[157\n\"" + std::string(77, 'q') + "\n\\t" + std::string(78, 'r') + "\nr\"\\]"},
        {std::string(77, 'q') + "\x01" + std::string(77, 'r'),
         ":263\n\\[155\n\"" + std::string(77, 'q') + "\n\\x01" + std::string(76, 'r') + "\nr\"\\]"},
    };
    for (const Case& c : cases) {
        bString text(c.text);
        EXPECT_EQ(write(&text), c.stored);
        EXPECT_EQ(readBack(c.stored), c.text);
    }
}

TEST(bStringStream, EscapedAndRawHighBytesReadTheSame) {
    EXPECT_EQ(readBack(":263\n\\[1\n\"\\xe9\"\\]"), "\xe9");
    EXPECT_EQ(readBack(":263\n\\[1\n\"\xe9\"\\]"), "\xe9");
}

TEST(bStringStream, ReadsEveryEscapeAndSkipsLineBreaksInsideTheQuotes) {
    EXPECT_EQ(readBack(":263\n\\[7\n\"\\a\\b\\f\\n\\r\\t\\v\"\\]"), "\a\b\f\n\r\t\v");
    // Raw line feeds, carriage returns and form feeds are line breaks of the wrapping.
    EXPECT_EQ(readBack(":263\n\\[3\n\"a\nb\r\f\r\nc\"\\]"), "abc");
}

TEST(bStringStream, WritesPrintableHighBytesRawUnderALatin1Locale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.ISO-8859-1") == nullptr) {
        GTEST_SKIP() << "locale de_DE.ISO-8859-1 is not installed";
    }
    bString text("\xe9");
    const std::string stored = write(&text);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(stored, ":263\n\\[1\n\"\xe9\"\\]");
    EXPECT_EQ(readBack(stored), "\xe9");
}

TEST(ObjectRecords, SameObjectTwiceInOneGraphIsABackReference) {
    bString shared("x");
    RWCollectableAssociation entry(&shared, &shared);
    EXPECT_EQ(write(&entry), ":32776\n\\[:263\n\\[1\n\"x\"\\]@2\n\\]");
    entry.release();
    // Each graph numbers from 1 and writes its objects in full.
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &shared << &shared;
    EXPECT_EQ(bytes.str(), ":263\n\\[1\n\"x\"\\]:263\n\\[1\n\"x\"\\]");
}

TEST(ObjectRecords, NullIsTheNilBackReference) {
    RWCollectableAssociation entry(nullptr, nullptr);
    EXPECT_EQ(write(&entry), ":32776\n\\[@0\n@0\n\\]");
    auto object = read(write(&entry));
    auto* back = dynamic_cast<RWCollectableAssociation*>(object.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->key(), nullptr);
    EXPECT_EQ(back->value(), nullptr);
}

TEST(ObjectRecords, BadReferencesAndUnknownClassesThrow) {
    // Three nested entries are numbers 1 to 3: 4 is not given yet.
    EXPECT_THROW(
        {
            try {
                read(":32776\\[:32776\\[:32776\\[@4");
            } catch (const RWInternalErr& e) {
                EXPECT_STREQ(e.why(), "[REF] Bad persistence reference");
                throw;
            }
        },
        RWInternalErr);
    EXPECT_THROW(
        {
            try {
                read(":999\n\\[");
            } catch (const RWInternalErr& e) {
                EXPECT_STREQ(e.why(),
                             "[NOCREATE] RWFactory: no create function for class with ID 999 "
                             "(0x3e7)");
                throw;
            }
        },
        RWInternalErr);
    // An object still being read cannot be referred to: it would contain itself.
    EXPECT_THROW(read(":32776\\[@1\n@0\n\\]"), RWInternalErr);
    // Class-library classes that no stored file holds are unknown.
    EXPECT_THROW(read(":32802\n\\[0\n\\]"), RWInternalErr);
}

TEST(ObjectRecords, MalformedRecordsFailTheStream) {
    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {":263\nx1\n\"a\"\\]", "no opening brace: nothing is created"},
        {"#263", "a record starts with neither @ nor :"},
        {":263\n\\[2\n\"abc\"\\]", "more bytes than the count"},
        {":263\n\\[5\n\"abc\"\\]", "fewer bytes than the count"},
        {":263\n\\[4000000000\n\"abc\"\\]", "a count far beyond the text"},
        {":263\n\\[3\n\"ab", "end of data inside the string"},
        {":263\n\\[-1\n\"\"\\]", "a negative count"},
        // Read as 64 digits, it would be the nil reference followed by a stray 1.
        {"@" + std::string(64, '0') + "1\n", "a number longer than any written"},
    };
    for (const Case& c : cases) {
        bool failed = false;
        auto object = read(c.bytes, &failed);
        EXPECT_TRUE(failed) << c.why;
    }
    // A number of 64 characters is still read whole.
    bool failed = true;
    auto padded = read(":263\n\\[" + std::string(63, '0') + "1\n\"a\"\\]", &failed);
    EXPECT_FALSE(failed);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(static_cast<bString*>(padded.get())->str(), "a");
    failed = false;
    auto overlong = read(":263\n\\[2\n\"abc\"\\]", &failed);
    ASSERT_NE(overlong, nullptr);
    EXPECT_EQ(static_cast<bString*>(overlong.get())->str(), "ab");
    EXPECT_EQ(read(":263\nx1\n\"a\"\\]"), nullptr);
}

TEST(ObjectRecords, MissingQuoteIsASyntaxError) {
    try {
        read(":263\n\\[1\nx\\]");
        FAIL() << "no exception";
    } catch (const RWExternalErr& e) {
        EXPECT_STREQ(e.why(), "[SYNSTREAM] Syntax error in input stream: expected \", got x");
    }
}

TEST(ObjectRecords, TheClosingMarkIsNotChecked) {
    bpEnableRuntimeObjects();
    std::istringstream input(":263\n\\[1\n\"a\"X:263\n\\[1\n\"b\"\\]");
    RWpistream in(input);
    bString* first = nullptr;
    bString* second = nullptr;
    in >> first >> second;
    std::unique_ptr<bString> a(first), b(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->str(), "a");
    EXPECT_EQ(b->str(), "b");
}

TEST(ObjectRecords, BackReferenceFromAnotherOwnerGetsACopy) {
    // The outer entry holds an inner entry (2) whose key is "k" (3); the outer value refers
    // back to "k", which the inner entry owns.
    auto object = read(":32776\\[:32776\\[:263\\[1\n\"k\"\\]@0\n\\]@3\n\\]");
    auto* outer = dynamic_cast<RWCollectableAssociation*>(object.get());
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<RWCollectableAssociation*>(outer->key());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer->value(), nullptr);
    EXPECT_NE(outer->value(), inner->key());
    EXPECT_TRUE(outer->value()->isEqual(inner->key()));
}

TEST(ObjectRecords, NestingIsCappedWithoutExhaustingTheStack) {
    auto nested = [](int depth) {
        std::string bytes;
        for (int i = 0; i < depth; ++i) {
            bytes += ":32776\\[";
        }
        bytes += "@0\n";
        for (int i = 0; i < depth; ++i) {
            bytes += "@0\n\\]";
        }
        return bytes;
    };
    bool failed = true;
    auto deepest = read(nested(RWCollectable::maxNesting), &failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(deepest, nullptr);
    read(nested(RWCollectable::maxNesting + 1), &failed);
    EXPECT_TRUE(failed);
}

TEST(ObjectRecords, TypedReadRejectsAnotherClass) {
    bpEnableRuntimeObjects();
    {
        std::istringstream input(":32776\\[@0\n@0\n\\]");
        RWpistream in(input);
        bString* text = reinterpret_cast<bString*>(1);
        in >> text;
        EXPECT_EQ(text, nullptr);
        EXPECT_TRUE(in.fail());
    }
    {
        std::istringstream input("@0\n");
        RWpistream in(input);
        bString* text = reinterpret_cast<bString*>(1);
        in >> text;
        EXPECT_EQ(text, nullptr);
        EXPECT_FALSE(in.fail());
    }
}

TEST(ObjectRecords, ClassesStoredByNameAreRead) {
    // The name takes the number after its object: the entry is 1, "k" 2 and the name 3.
    auto object = read(":32776\\[:34959\n7\n\"bString\"\\[1\n\"k\"\\]:34958\n3\n\\[1\n\"v\"\\]\\]");
    auto* entry = dynamic_cast<RWCollectableAssociation*>(object.get());
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(dynamic_cast<bString*>(entry->key()), nullptr);
    EXPECT_EQ(static_cast<bString*>(entry->value())->str(), "v");
    EXPECT_THROW(read(":32776\\[:34958\n1\n\\[1\n\"v\"\\]@0\n\\]"), RWInternalErr);
}
