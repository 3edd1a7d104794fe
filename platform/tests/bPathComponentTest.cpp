// Notations, component escaping and conversion between notations, and the list's flag.
#include <gtest/gtest.h>

#include "paths/bPathComponentList.h"

namespace {

// The target is an int, so a test can pass an enumerator or a bare number. Building the result
// from data and length keeps a zero byte from cutting it short.
std::string converted(const bPathComponent& c, int target) {
    bString out;
    c.fComponent(target, out);
    return std::string(out.data(), out.length());
}

// Gives the name as stored, in the component's own notation with its escapes, where converted()
// gives it in another notation.
std::string nameOf(const bPathComponent& c) {
    return std::string(c.name.data(), c.name.length());
}

}  // namespace

TEST(bPathTypeTest, TransPathTypeReducesFlagAndNative) {
    struct Case {
        int in;
        bPathType::TypeEnum out;
        bool plain;
    };
    // The flag adds 20 to a notation: 23 is eUNIX with the flag, so it reduces to eUNIX and plain
    // is true. A bare 20 also gives eUNIX. 12, 8 and 5 carry no flag and come back as they are,
    // and 40 is not taken as flagged either.
    const Case cases[] = {
        {23, bPathType::eUNIX, true},          {12, bPathType::eURLUNIX, false},
        {8, bPathType::eMIFStringUNIX, false}, {20, bPathType::eUNIX, true},
        {5, bPathType::eMIFDOS, false},        {40, static_cast<bPathType::TypeEnum>(40), false}};
    for (const Case& c : cases) {
        bPathType::TypeEnum out = bPathType::eNative;
        // Starting from the opposite of the expected value catches a call that leaves the output
        // unset.
        bool plain = !c.plain;
        bPathType::sfTransPathType(c.in, out, plain);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(plain, c.plain) << c.in;
    }
}

// Notations above 20 say that the text is plain and must be escaped on the way in. 25, for
// example, is 20 + 5, and 5 is eMIFDOS in the table above. For 22 the colon is dropped instead of
// escaped.
TEST(bPathComponentTest, ConstructionEscapesPlainNames) {
    EXPECT_EQ(nameOf(bPathComponent(22, bComponentType::eEntry, "a:b")), "ab");
    EXPECT_EQ(nameOf(bPathComponent(25, bComponentType::eEntry, "x\t>\\y")), "x\\t\\>\\\\y");
    EXPECT_EQ(nameOf(bPathComponent(25, bComponentType::eEntry, "'`")), "\\q\\Q");
    const bPathComponent mifString(29, bComponentType::eEntry, "a>b");
    // Two levels of escaping are stacked here: a>b becomes a\>b, and escaping that backslash and
    // that bracket again gives a\\\>b. Converting to eUNIX has to undo both.
    EXPECT_EQ(nameOf(mifString), "a\\\\\\>b");
    EXPECT_EQ(converted(mifString, bPathType::eUNIX), "a>b");
    const bPathComponent url(35, bComponentType::eEntry, "a b#c");
    EXPECT_EQ(nameOf(url), "a%20b%23c");
    EXPECT_EQ(converted(url, bPathType::eUNIX), "a b#c");
    // An eUp component carries no name, so the text passed in is discarded.
    EXPECT_EQ(nameOf(bPathComponent(3, bComponentType::eUp, "x")), "");
    // Without the flag the text is taken as already escaped.
    EXPECT_EQ(nameOf(bPathComponent(bPathType::eURLUNIX, bComponentType::eEntry, "a b")), "a b");
}

TEST(bPathComponentTest, HighBytesAndHexEscapes) {
    const bPathComponent plain(bPathType::eUNIX, bComponentType::eEntry, "\xe9t\xe9");
    // The blank after the two hex digits belongs to the code, so it must be written even at the
    // end of the name. A URL target takes the high byte as it is.
    EXPECT_EQ(converted(plain, bPathType::eMIFStringUNIX), "\\xe9 t\\xe9 ");
    EXPECT_EQ(converted(plain, bPathType::eURLUNIX), "\xe9t\xe9");
    const bPathComponent mifString(bPathType::eMIFStringDOS, bComponentType::eEntry, "\\xe9 ");
    // Reading consumes the closing blank too, so five characters turn into one byte.
    EXPECT_EQ(converted(mifString, bPathType::eDOS), "\xe9");
    EXPECT_EQ(nameOf(bPathComponent(25, bComponentType::eEntry, "\xe9")), "\\xe9 ");
    // An escape of value 0 vanishes.
    EXPECT_EQ(converted(bPathComponent(bPathType::eURLUNIX, bComponentType::eEntry, "a%00b"), 3),
              "ab");
}

TEST(bPathComponentTest, ConversionTableBetweenGroups) {
    // The MIF name is a\>b:c. A MIF string target escapes it once more, a Mac target drops the
    // colon, and a plain UNIX target keeps the backslash, so going from MIF to plain text does not
    // undo the MIF escape.
    const bPathComponent mif(bPathType::eMIFUNIX, bComponentType::eEntry, "a\\>b:c");
    EXPECT_EQ(converted(mif, bPathType::eMIFStringUNIX), "a\\\\\\>b:c");
    EXPECT_EQ(converted(mif, bPathType::eMac), "a\\>bc");
    EXPECT_EQ(converted(mif, bPathType::eUNIX), "a\\>b:c");
    const bPathComponent mifString(bPathType::eMIFStringUNIX, bComponentType::eEntry,
                                   "a\\\\\\>\\x3c b");
    EXPECT_EQ(converted(mifString, bPathType::eMIFUNIX), "a\\><b");
    EXPECT_EQ(converted(mifString, bPathType::eURLUNIX), "a%3e%3cb");
    const bPathComponent url(bPathType::eURLUNIX, bComponentType::eEntry, "a%3E%3a");
    EXPECT_EQ(converted(url, bPathType::eMIFStringUNIX), "a\\\\\\>:");
    // A coded colon stays coded in Mac text, where a colon would separate names.
    EXPECT_EQ(converted(url, bPathType::eMac), "a>%3a");
}

// A name from a notation with codes never brings a separator of a plain target into it: a code
// for one stays a URL code, and a separator standing as a byte in the name becomes one.
TEST(bPathComponentTest, NoNameAddsALevelToAPlainTarget) {
    using T = bPathType;
    struct Case {
        T::TypeEnum from;
        const char* name;
        T::TypeEnum to;
        const char* out;
    };
    // A code that stays keeps its own spelling (%2F stays %2F), while a code made from a byte is
    // lower case (%5c). DOS treats both slashes as separators, UNIX just "/". In the MIF string
    // rows \x2f and \\\/ both decode to "/" and become %2f. A colon standing as a byte in a MIF
    // name is dropped for Mac, and a name from plain eUNIX passes unchanged.
    const Case cases[] = {
        {T::eURLUNIX, "..%2F..%2f", T::eUNIX, "..%2F..%2f"},
        {T::eURLUNIX, "..%2F..%2f", T::eMIFUNIX, "../../"},
        {T::eURLUNIX, "a%5Cb%2Fc", T::eDOS, "a%5Cb%2Fc"},
        {T::eURLUNIX, "a%5Cb", T::eUNIX, "a\\b"},
        {T::eURLUNIX, "a\\b", T::eDOS, "a%5cb"},
        {T::eURLUNIX, "a%3Ab", T::eMac, "a%3Ab"},
        {T::eURLUNIX, "a%3Ab", T::eUNIX, "a:b"},
        {T::eMIFStringUNIX, "..\\x2f ..\\\\\\/", T::eDOS, "..%2f..%2f"},
        {T::eMIFStringUNIX, "..\\x2f ..\\\\\\/", T::eUNIX, "..%2f..%2f"},
        {T::eMIFStringUNIX, "a\\x5c b", T::eDOS, "a%5cb"},
        {T::eMIFStringUNIX, "a\\x5c b", T::eUNIX, "a\\b"},
        {T::eMIFUNIX, "../../x", T::eUNIX, "..%2f..%2fx"},
        {T::eMIFDOS, "a/b\\\\c", T::eDOS, "a%2fb%5c%5cc"},
        {T::eMIFMac, "a:b/c", T::eMac, "ab/c"},
        {T::eUNIX, "a\\b:c", T::eDOS, "a\\b:c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(converted(bPathComponent(c.from, bComponentType::eEntry, c.name), c.to), c.out)
            << c.name << " from " << c.from << " to " << c.to;
    }
}

TEST(bPathComponentTest, OrderingByKindThenName) {
    const bPathComponent dosDocs(bPathType::eDOS, bComponentType::eEntry, "Docs");
    const bPathComponent unixDocs(bPathType::eUNIX, bComponentType::eEntry, "docs");
    const bPathComponent unixUpper(bPathType::eUNIX, bComponentType::eEntry, "Docs");
    // With a DOS name on the left, "Docs" and "docs" are equal. Two UNIX names compare by case,
    // and "D" sorts before "d".
    EXPECT_TRUE(dosDocs == unixDocs);
    EXPECT_TRUE(unixUpper != unixDocs);
    EXPECT_LT(unixUpper.compareTo(&unixDocs), 0);
    const bPathComponent up(bPathType::eUNIX, bComponentType::eUp, "");
    // The kind decides before the name, so a step up sorts after an entry whatever the entry is
    // called.
    EXPECT_EQ(up.compareTo(&unixDocs), 1);
    EXPECT_EQ(unixDocs.compareTo(&up), -1);
    const bString other("x");
    // An object of another class gives a fixed -1 instead of a comparison of contents.
    EXPECT_EQ(unixDocs.compareTo(&other), -1);
}

TEST(bPathComponentListTest, DirectoryFlagOnCopyAndAssignment) {
    bPathComponentList source;
    source.fAppend(bPathType::eUNIX, bComponentType::eEntry, "a");
    source.isDirectory = true;
    const bPathComponentList copied(source);
    EXPECT_TRUE(copied.isDirectory);
    EXPECT_EQ(copied.fEntries(), 1u);
    bPathComponentList assigned;
    assigned = source;
    // Assignment copies the components but not the flag, unlike the copy constructor. Code that
    // assigns a list and needs the flag has to set it separately.
    EXPECT_FALSE(assigned.isDirectory);
    ASSERT_EQ(assigned.fEntries(), 1u);
    EXPECT_EQ(nameOf(assigned.fComponentAt(0)), "a");
}
