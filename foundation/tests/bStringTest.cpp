/*
 * Checks strings by their results: hash values, ordering, case conversion under several locales,
 * and the writable or read-only parts taken out by start and length. The last tests ask the object
 * factory for objects by id and by class name, and copy objects through the base class. Locale and
 * factory registrations are shared by the whole process: the case test puts back the locale it
 * found, while nothing here undoes a registration.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <type_traits>

#include "RWFactory.h"
#include "bClassIds.h"
#include "bString.h"
#include "bpEnableRuntimeObjects.h"

TEST(bString, HashesAsTheStoredOrderExpects) {
    struct Case {
        std::string text;
        unsigned hash;
    };
    // The values fit a hash that starts from the length and, for each group of up to four bytes,
    // rotates left by five bits and XORs the group in, first byte highest. For "abc", 3 becomes
    // 0x60, and 0x616263 XOR 0x60 is 0x616203. Bytes above 0x7F enter sign-extended, hence the
    // leading FF digits.
    const Case cases[] = {
        {"", 0},
        {"abc", 0x00616203},
        {"abcd", 0x616263E4},
        {"abcde", 0x2C4C78E9},
        {"\xe9", 0xFFFFFFC9},
        {"\xe9\x61", 0xFFFFE921},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bString(c.text).hash(), c.hash) << c.text;
    }
}

TEST(bString, EqualityAndOrder) {
    bString same("Ab");
    EXPECT_TRUE(bString("Ab").isEqual(&same));
    bString ab("Ab"), lower("ab");
    EXPECT_FALSE(ab.isEqual(&lower));
    EXPECT_TRUE(ab.fIsEqualIgnoreCase(lower));
    EXPECT_EQ(ab.fCompareToIgnoreCase(lower), 0);
    bString abc("abc"), abd("abd"), abcd("abcd"), high("\xe9"), z("z");
    EXPECT_LT(abc.compareTo(&abd), 0);
    EXPECT_LT(abc.compareTo(&abcd), 0);
    // Bytes compare as unsigned here: taken as signed, 0xE9 would be negative and sort before "z".
    EXPECT_GT(high.compareTo(&z), 0);
    // Another class with the same text is neither equal nor compared as text.
    RWCollectable plain;
    EXPECT_FALSE(abc.isEqual(&plain));
    EXPECT_LT(abc.compareTo(&plain), 0) << "0x107 sorts before 0x8007";
}

TEST(bString, CaseConversionLeavesMultibyteCharactersAlone) {
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // In the C locale bytes above 0x7F are no characters and stay as they are.
    bString ascii("a\xe0");
    ascii.fToUpper();
    EXPECT_EQ(ascii.str(), "A\xe0");

    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.ISO-8859-1"), nullptr);
    bString latin("\x73\xdf\xe0\xf7");
    latin.fToUpper();
    // The shift goes by byte range, not by letter: 0xF7, the division sign, loses 0x20 like 0xE0
    // does and becomes 0xD7.
    EXPECT_EQ(latin.str(), "\x53\xdf\xc0\xd7");
    latin.fToLower();
    EXPECT_EQ(latin.str(), "\x73\xdf\xe0\xf7");
    // The Latin-1 letter ranges end at 0xDE and 0xFE; the bytes after them stay.
    bString edges("\xc0\xde\xdf\xe0\xfe\xff");
    edges.fToLower();
    EXPECT_EQ(edges.str(), "\xe0\xfe\xdf\xe0\xfe\xff");
    edges.fToUpper();
    EXPECT_EQ(edges.str(), "\xc0\xde\xdf\xc0\xde\xff");
    std::setlocale(LC_ALL, saved.c_str());

    if (std::setlocale(LC_ALL, "ja_JP.EUC-JP") == nullptr) {
        GTEST_SKIP() << "locale ja_JP.EUC-JP is not installed";
    }
    // 0xA4 0xA2 is one EUC-JP character: neither byte may change.
    bString japanese("a\xa4\xe2z");
    // A bytewise Latin-1 shift would turn the second byte, 0xE2, into 0xC2 and so make another
    // character.
    japanese.fToUpper();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(japanese.str(), "A\xa4\xe2Z");
}

TEST(bString, SmallOperations) {
    EXPECT_FALSE(bString().fLastCharIsEqual('/'));
    EXPECT_TRUE(bString("a/").fLastCharIsEqual('/'));
    bString text("hello world");
    bSubString part = text(6, 5);
    EXPECT_TRUE(part == "world");
    part = "there";
    EXPECT_EQ(text.str(), "hello there");
    // The part now covers the five characters of "there"; a longer text replaces exactly those and
    // the string grows from 11 to 13.
    part = "you all";
    EXPECT_EQ(text.str(), "hello you all");
    EXPECT_EQ(bString(text(0, 5)).str(), "hello");
    EXPECT_EQ(text.index("YOU", 0, RWCString::ignoreCase), 6u);
    EXPECT_EQ(bString::nullString().length(), 0u);
}

TEST(bString, AConstantTextHandsOutPartsToReadOnly) {
    const bString text("hello world");
    // The extra parentheses keep the macro from splitting its argument at the template's comma.
    EXPECT_FALSE((std::is_convertible_v<decltype(text(6, 5)), bSubString>));
    EXPECT_FALSE((std::is_convertible_v<decltype(text(6, 5)), RWCSubString>));
    EXPECT_TRUE(text(6, 5) == "world");
    EXPECT_EQ(bString(text(0, 5)).str(), "hello");
    EXPECT_TRUE(text(12, 1).isNull());
    bString writable("hello world");
    EXPECT_TRUE((std::is_convertible_v<decltype(writable(6, 5)), bSubString>));
}

TEST(Factory, FirstRegistrationStaysAndUnknownIdsGiveNull) {
    bpEnableRuntimeObjects();
    // The id is already taken, so this creator must be ignored. Had it won, the object made below
    // would report the base class id 0x8007.
    rwAddToFactory([]() -> RWCollectable* { return new RWCollectable; }, bClassId::bString);
    std::unique_ptr<RWCollectable> made(rwCreateFromFactory(bClassId::bString));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), bClassId::bString);
    EXPECT_EQ(rwCreateFromFactory(0x10f), nullptr);
    std::unique_ptr<RWCollectable> byName(rwCreateFromFactory("bString"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->isA(), bClassId::bString);
}

TEST(Factory, BaseObjectCopiesAsAPlainObject) {
    RWCollectable plain;
    std::unique_ptr<RWCollectable> copied(plain.copy());
    EXPECT_EQ(copied->isA(), 0x8007);
    EXPECT_FALSE(copied->isEqual(&plain));
    bString text("t");
    std::unique_ptr<RWCollectable> textCopy(text.copy());
    EXPECT_TRUE(textCopy->isEqual(&text));
}
