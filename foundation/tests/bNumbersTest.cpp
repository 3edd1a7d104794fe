// bInt, bFloat, bVoid and bPair: values, text conversions, comparisons and stored forms.
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "StreamTestSupport.h"
#include "bFloat.h"
#include "bInt.h"
#include "bPair.h"
#include "bString.h"
#include "bVoid.h"

using streamtest::read;
using streamtest::write;

TEST(bInt, ReadsTextAsAtoiDoes) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"  42abc", 42},
        {"abc", 0},
        {"-7", -7},
        {"+5", 5},
        {"", 0},
        {"- 3", 0},
        {"\t\n12", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        // Leading white space and one sign are accepted, digits are read up to the first other
        // character, and no digits give 0. Values out of range stop at the int limits, where atoi
        // itself promises nothing: 99999999999 becomes INT_MAX.
        EXPECT_EQ(bInt(bString(c.text)).aValue(), c.value) << c.text;
    }
}

TEST(bInt, ArithmeticChangesInPlaceAndYieldsASeparateCopy) {
    bInt n(5);
    bInt result = (n += 3);
    EXPECT_EQ(n.aValue(), 8);
    EXPECT_EQ(result.aValue(), 8);
    result += 1;
    EXPECT_EQ(n.aValue(), 8);
    EXPECT_EQ((n -= bInt(10)).aValue(), -2);
    EXPECT_EQ((10 - bInt(3)).aValue(), 7);
    EXPECT_EQ((bInt(3) - 10).aValue(), -7);
    EXPECT_EQ((bInt(3) + bInt(4)).aValue(), 7);
    // The sum has to wrap around. Plain int addition is undefined on overflow, so the operator
    // must not rely on it.
    EXPECT_EQ((bInt(INT_MAX) + 1).aValue(), INT_MIN);
    EXPECT_TRUE(bInt(4) == 4);
    EXPECT_FALSE(bInt(4) == bInt(5));
}

TEST(bInt, ComparesThreeWayWithoutWrapping) {
    const bInt big(INT_MAX);
    const bInt minusOne(-1);
    const bInt smallest(INT_MIN);
    // Comparing by subtraction would fail here: INT_MAX minus -1 does not fit an int, and wrapped
    // around it is negative, which would put big first.
    EXPECT_GT(big.compareTo(&minusOne), 0);
    EXPECT_LT(minusOne.compareTo(&big), 0);
    EXPECT_LT(smallest.compareTo(&big), 0);
    EXPECT_EQ(big.compareTo(&big), 0);
    EXPECT_EQ(minusOne.hash(), 0xFFFFFFFFu);
}

TEST(bInt, IsNeverEqualToAnotherClass) {
    const bInt one(1);
    const bString text("1");
    EXPECT_FALSE(one.isEqual(&text));
    EXPECT_TRUE(one.isEqual(&static_cast<const bInt&>(bInt(1))));
    // Another class is ordered by class id: bInt (0x103) before bString (0x107).
    EXPECT_LT(one.compareTo(&text), 0);
}

TEST(bInt, TextAndStoredForm) {
    bString out;
    EXPECT_EQ(bInt(-123).fAsString(out), "-123");
    EXPECT_EQ(out, "-123");
    const bInt n(-42);
    EXPECT_EQ(write(&n), ":259\n\\[-42\n\\]");
    auto back = read(write(&n));
    auto* number = dynamic_cast<bInt*>(back.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->aValue(), -42);
}

TEST(bFloat, ParsesOnlyWholeNumbersInTheCLocale) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"  -1.5e3 ", -1500.0}, {".5", 0.5}, {"- 2", -2.0}, {"1.5mm", 0.0}, {"inf", 0.0},
        {"1,5", 0.0},           {"", 0.0},   {"+3", 3.0},   {"-", 0.0},     {"--1", 0.0},
        {"nan", 0.0},           {"1e", 0.0}, {"0x10", 0.0}, {"5.", 5.0},    {"1E-2", 0.01},
    };
    for (const Case& c : cases) {
        // Unlike bInt, the whole text has to be a number: 1.5mm gives 0, not 1.5, and so do inf,
        // nan and hexadecimal. Spaces may surround the number and follow its sign, so "- 2" is -2
        // here while "- 3" is 0 for bInt.
        EXPECT_DOUBLE_EQ(bFloat(bString(c.text)).aValue(), c.value) << c.text;
    }
}

TEST(bFloat, TextFormsIgnoreTheProcessLocale) {
    // The name is copied because the next setlocale call may overwrite the string behind the
    // returned pointer, and the restore below needs it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.ISO-8859-1") != nullptr;
    bString out;
    EXPECT_EQ(bFloat(0.1).fAsString(out), "0.100000");
    EXPECT_EQ(bFloat(12.5).fAsString(out), "12.500000");
    EXPECT_EQ(bFloat(-0.25).fAsString(out), "-0.250000");
    EXPECT_DOUBLE_EQ(bFloat(bString("2.5")).aValue(), 2.5);
    // The locale belongs to the whole process, so later tests depend on this restore. The checks
    // above run even without the German locale; the skip then only reports that they proved less.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german) {
        GTEST_SKIP() << "locale de_DE.ISO-8859-1 is not installed";
    }
}

TEST(bFloat, TextIsWhatTheStandardConversionWrites) {
    // The text of every value is std::to_chars' fixed form with six places, byte for byte:
    // halves of the last place round to even, signs of zero and of values that round to zero
    // stay, and large, tiny and special values are written too.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5e-6,
                                  1.5e-6,
                                  2.5e-6,
                                  -2.5e-6,
                                  1e-9,
                                  -1e-9,
                                  0.1,
                                  0.3,
                                  2.675,
                                  1.0000005,
                                  999999.9999995,
                                  123456789.123456789,
                                  999999999999999.9,
                                  1e15,
                                  -1e15,
                                  1e300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // A fixed seed gives the same values on every run, so a failure can be repeated. The
    // multiplication wraps at 64 bits, which is defined for unsigned types.
    std::uint64_t state = 42;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns over the whole range, and lengths as documents write them.
        const std::uint64_t bits = next();
        double any = 0.0;
        // Copying the bytes reads the pattern as a double without breaking the aliasing rules; the
        // result may be an infinity or a NaN.
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        // Multiples of 1/8192 are exact in binary, here from -100 to about 144.14, so some lie
        // exactly halfway between two six-place texts, as 0.0078125 does between 0.007812 and
        // 0.007813.
        values.push_back(static_cast<double>(next() % 2000000) / 8192.0 - 100.0);
        values.push_back(static_cast<double>(next() % 100000000) / 1e6);
        // Odd multiples of half a millionth, up to 10, fall on or right beside a rounding
        // boundary.
        values.push_back(static_cast<double>(next() % 20000001) * 0.5e-6);
    }
    for (const double value : values) {
        // The largest double with a minus sign needs 309 digits, a point, six places and the sign,
        // 317 characters in all, so the conversion fits.
        char text[400];
        const auto [end, error] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        ASSERT_EQ(error, std::errc());
        bString out;
        EXPECT_EQ(bFloat(value).fAsString(out).view(),
                  std::string_view(text, static_cast<std::size_t>(end - text)))
            << value;
    }
}

TEST(bFloat, StoredFormAndIdentity) {
    const bFloat tenth(0.1);
    // Seventeen significant digits bring a double back exactly, which is why the value read is
    // compared below without a tolerance.
    EXPECT_EQ(write(&tenth), ":274\n\\[1.0000000000000001e-01\n\\]");
    auto back = read(write(&tenth));
    auto* number = dynamic_cast<bFloat*>(back.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->aValue(), 0.1);
    // Equality is the base's identity.
    const bFloat same(0.1);
    EXPECT_FALSE(tenth.isEqual(&same));
    EXPECT_TRUE(tenth.isEqual(&tenth));
    std::ostringstream text;
    text << bFloat(1.0 / 3.0);
    EXPECT_EQ(text.str(), "0.333333");
}

TEST(bVoid, ComparesPointersAndStoresNothing) {
    // Both pointers lie in one array, where the language defines their order; for unrelated
    // objects the built-in comparison promises none.
    int a[2] = {0, 0};
    const bVoid low(&a[0]);
    const bVoid high(&a[1]);
    const bInt other(0);
    EXPECT_LT(low.compareTo(&high), 0);
    EXPECT_GT(high.compareTo(&low), 0);
    EXPECT_TRUE(low.isEqual(&static_cast<const bVoid&>(bVoid(&a[0]))));
    EXPECT_EQ(low.compareTo(&other), -1);
    EXPECT_FALSE(low.isEqual(&other));
    // The body is empty, so the address is lost and reading back yields a null pointer.
    EXPECT_EQ(write(&low), ":265\n\\[\\]");
    auto back = read(write(&low));
    auto* holder = dynamic_cast<bVoid*>(back.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->aValue(), nullptr);
}

TEST(bPair, OrdersByFirstThenSecond) {
    const bPair ax(new bString("a"), new bString("x"));
    const bPair ay(new bString("a"), new bString("y"));
    const bPair ba(new bString("b"), new bString("a"));
    const bInt number(1);
    EXPECT_LT(ax.compareTo(&ay), 0);
    // The first elements decide, a before b, even though x sorts after a in second place.
    EXPECT_LT(ax.compareTo(&ba), 0);
    EXPECT_GT(ba.compareTo(&ax), 0);
    EXPECT_EQ(ax.compareTo(&number), -1);
    EXPECT_FALSE(ax.isEqual(&number));
    EXPECT_TRUE(ax.isEqual(&static_cast<const bPair&>(bPair(ax))));
    EXPECT_FALSE(ax.isEqual(&ay));
    // Only the first element enters the hash, so ax and ay share one while comparing unequal.
    EXPECT_EQ(ax.hash(), bString("a").hash());
}

TEST(bPair, CopiesOwnElementsAndEmptyPairsAreSafe) {
    const bPair original(new bString("k"), new bInt(3));
    const bPair copy(original);
    EXPECT_NE(copy.aFirst(), original.aFirst());
    EXPECT_TRUE(copy.isEqual(&original));
    const bPair empty;
    EXPECT_EQ(empty.aFirst(), nullptr);
    // An empty pair hashes to 0, sorts before a filled one and equals another empty one, so these
    // operations must allow for null elements.
    EXPECT_EQ(empty.hash(), 0u);
    EXPECT_LT(empty.compareTo(&original), 0);
    EXPECT_TRUE(empty.isEqual(&static_cast<const bPair&>(bPair())));
}

TEST(bPair, StoresItsListAsARecordOfItsOwn) {
    const bPair pair(new bString("a"), new bString("b"));
    // The pair's record, 513, encloses a list record, 515, which encloses one 263 record for each
    // element; 263 is 0x107, bString's class id. The closing marks therefore pile up at the end.
    const std::string stored =
        ":513\n\\[:515\n\\[2\n:263\n\\[1\n\"a\"\\]:263\n\\[1\n\"b\"\\]\\]\\]";
    EXPECT_EQ(write(&pair), stored);
    bool failed = true;
    auto back = read(stored, &failed);
    EXPECT_FALSE(failed);
    auto* restored = dynamic_cast<bPair*>(back.get());
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->isEqual(&pair));
    // The list is object 2: a reference to it from inside is a record still being read.
    EXPECT_ANY_THROW(read(":513\n\\[:515\n\\[1\n@2\n\\]\\]"));
}
