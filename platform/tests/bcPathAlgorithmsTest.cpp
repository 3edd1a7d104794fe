// Listing path texts of every notation and generating them back.
#include <gtest/gtest.h>

#include "paths/bcPathAlgorithms.h"

namespace {

using K = bComponentType;

// Lists the text in one notation and writes it in another. Passing directory as true marks the
// result as a folder, which shows as a trailing "/" in a file URL.
std::string trans(int from, const char* text, int to, bool directory = false) {
    bString out;
    bcPathTrans(from, bString(text), to, out, directory);
    return std::string(out.data(), out.length());
}

// The list as "kind:name" words, for example "2: 5:a".
std::string listed(int notation, const char* text, bool* directory = nullptr) {
    // The kinds as they appear in the expected lists: 0 scheme, 1 host, 2 UNIX root, 3 root
    // without a drive, 4 drive or volume, 5 name, 6 step up, 7 the current folder, 8 server, 9
    // share, 11 fragment, 12 query. A kind without a name ends in a bare colon, as in "2:".
    bPathComponentList list;
    bcListComponents(notation, bString(text), list, false);
    std::string words;
    for (std::size_t i = 0; i < list.entries(); ++i) {
        const bPathComponent& c = list.fComponentAt(i);
        if (!words.empty()) {
            words += ' ';
        }
        words += std::to_string(c.kind) + ":" + std::string(c.name.data(), c.name.length());
    }
    if (directory != nullptr) {
        *directory = list.isDirectory;
    }
    return words;
}

}  // namespace

TEST(bcPathAlgorithmsTest, UNIXPathInEveryNotation) {
    const char* path = "/docs/a b.htm";
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eDOS), "/docs/a b.htm");
    // An absolute Mac path has no leading colon, so "docs" moves into the place of the volume. The
    // root is not written, and reading the result as Mac would list docs as kind 4.
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eMac), "docs:a b.htm");
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eMIFNative), "<r><c>docs<c>a b.htm");
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eMIFStringNative),
              "<r\\><c\\>docs<c\\>a b.htm");
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eURLNative), "file:///docs/a%20b.htm");
    EXPECT_EQ(trans(bPathType::eUNIX, path, bPathType::eFileURLNative), "/docs/a%20b.htm");
    EXPECT_EQ(trans(bPathType::eNative, path, bPathType::eNative), path);
    EXPECT_EQ(trans(bPathType::eUNIX, "/a/b", bPathType::eMIFStringUNIX), "<r\\><c\\>a<c\\>b");
    EXPECT_EQ(trans(bPathType::eUNIX, "/a/b", bPathType::eURLUNIX), "file:///a/b");
}

TEST(bcPathAlgorithmsTest, UNIXListing) {
    const struct {
        const char* text;
        // Steps up are settled while listing: in "a/../.." the first ".." cancels a and the second
        // stays as 6. "/.." cannot climb above the root, and a step up does not cancel an earlier
        // one. "." is dropped unless it is the whole path.
        const char* list;
    } cases[] = {{"/a//b/", "2: 5:a 5:b"}, {"./..", "6:"}, {"./a", "5:a"},           {".", "7:"},
                 {"a/../..", "6:"},        {"/..", "2:"},  {"../../a", "6: 6: 5:a"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(listed(bPathType::eUNIX, c.text), c.list) << c.text;
    }
}

TEST(bcPathAlgorithmsTest, DOSAndMacNotations) {
    // UNIX has no place for a drive, so "C:" is lost on the way and cannot be recovered from the
    // result.
    EXPECT_EQ(trans(bPathType::eDOS, "C:/x/y", bPathType::eUNIX), "/x/y");
    EXPECT_EQ(trans(bPathType::eDOS, "C:/x/y", bPathType::eDOS), "C:/x/y");
    // A drive without a slash after it is read as if the slash were there.
    EXPECT_EQ(listed(bPathType::eDOS, "C:a"), listed(bPathType::eDOS, "C:/a"));
    EXPECT_EQ(listed(bPathType::eDOS, "\\\\srv\\sh/d"), "8:srv 9:sh 5:d");
    EXPECT_EQ(trans(bPathType::eDOS, "\\\\srv\\sh/d", bPathType::eDOS), "\\\\srv\\sh/d");
    EXPECT_EQ(listed(bPathType::eDOS, "/x"), "3: 5:x");
    EXPECT_EQ(trans(bPathType::eMac, "Disk:a:b", bPathType::eUNIX), "/a/b");
    // A leading colon marks a Mac path as relative and a second one steps up. "a/b" needs the
    // leading colon, or a would be read as a volume; a lone "a" has no colon and needs none.
    EXPECT_EQ(trans(bPathType::eUNIX, "../a", bPathType::eMac), "::a");
    EXPECT_EQ(trans(bPathType::eUNIX, "a/b", bPathType::eMac), ":a:b");
    EXPECT_EQ(trans(bPathType::eUNIX, "a", bPathType::eMac), "a");
    EXPECT_EQ(listed(bPathType::eMac, ":a:b"), "5:a 5:b");
    EXPECT_EQ(listed(bPathType::eMac, "Disk:a"), "4:Disk 5:a");
    EXPECT_EQ(listed(bPathType::eMac, "::a"), "6: 5:a");
    EXPECT_EQ(listed(bPathType::eMac, ":"), "7:");
    EXPECT_EQ(trans(bPathType::eMac, ":", bPathType::eMac), ":");
}

// A server and share take the place of a drive: the name after the share is a level of its
// own in every notation, and the server forms of file URLs read back as server and share.
TEST(bcPathAlgorithmsTest, ServerPathsInEveryNotation) {
    const char* unc = "\\\\srv\\sh/d";
    const struct {
        // Plain UNIX paths and the file-URL forms drop the server and keep the share as the first
        // level, while the full URLs keep both.
        int to;
        const char* out;
    } cases[] = {{bPathType::eDOS, "\\\\srv\\sh/d"},
                 {bPathType::eMac, "srv:sh:d"},
                 {bPathType::eUNIX, "/sh/d"},
                 {bPathType::eMIFDOS, "<h>srv<c>sh<c>d"},
                 {bPathType::eMIFStringMac, "<h\\>srv<c\\>sh<c\\>d"},
                 {bPathType::eURLDOS, "file://///srv/sh/d"},
                 {bPathType::eURLUNIX, "file://///srv/sh/d"},
                 {bPathType::eFileURLDOS, "//sh/d"},
                 {bPathType::eFileURLUNIX, "//sh/d"}};
    for (const auto& c : cases) {
        EXPECT_EQ(trans(bPathType::eDOS, unc, c.to), c.out) << c.to;
    }
    EXPECT_EQ(trans(bPathType::eDOS, "\\\\srv\\sh", bPathType::eURLDOS), "file://///srv/sh");
    EXPECT_EQ(trans(bPathType::eDOS, "\\\\srv\\sh", bPathType::eMac), "srv:sh");
    // Four and five slashes are both read as an empty host followed by a server and share, and the
    // empty host is listed as localhost.
    for (const char* url : {"file:////srv/sh/d", "file://///srv/sh/d"}) {
        EXPECT_EQ(listed(bPathType::eURLDOS, url), "0:file 1:localhost 8:srv 9:sh 5:d") << url;
        EXPECT_EQ(trans(bPathType::eURLDOS, url, bPathType::eDOS), "\\\\srv\\sh/d") << url;
        EXPECT_EQ(trans(bPathType::eURLDOS, url, bPathType::eURLDOS), "file:///srv/sh/d") << url;
    }
}

TEST(bcPathAlgorithmsTest, MIFNotations) {
    EXPECT_EQ(listed(bPathType::eMIFStringUNIX, "<r\\><c\\>a"), "2: 5:a");
    // "<u>" cancels the "a" before it, leaving b directly below the server.
    EXPECT_EQ(listed(bPathType::eMIFUNIX, "<v>D<h>s<c>a<u><c>b"), "4:D 8:s 5:b");
    // Text in front of the first tag makes the whole path unreadable, and the list stays empty.
    EXPECT_EQ(listed(bPathType::eMIFUNIX, "x<r>"), "");
    EXPECT_EQ(trans(bPathType::eMIFDOS, "<v>C:<c>a", bPathType::eDOS), "C:/a");
    // A name that passes through MIF-string escaping and back.
    EXPECT_EQ(trans(bPathType::eUNIX + 20, "/a>b/c'd", bPathType::eMIFStringUNIX),
              "<r\\><c\\>a\\\\\\>b<c\\>c\\x27 d");
    // The space after \x27 ends the escape and is not part of the name, so the result is c'd. The
    // ">" was escaped twice, once for the MIF path and once for the string, and both layers come
    // off here.
    EXPECT_EQ(
        trans(bPathType::eMIFStringUNIX, "<r\\><c\\>a\\\\\\>b<c\\>c\\x27 d", bPathType::eUNIX),
        "/a>b/c'd");
}

TEST(bcPathAlgorithmsTest, URLs) {
    // The default ports 80, 21 and 443 are dropped for their own schemes, while 8080 stays. The
    // scheme is matched without regard to case but written as given, as "HTTPS" shows. A host with
    // no path counts as a folder and gains a "/".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"http://host:80/a", "http://host/a"},
                 {"http://host:8080/a", "http://host:8080/a"},
                 {"ftp://h:21/x", "ftp://h/x"},
                 {"http://host", "http://host/"},
                 {"mailto:x", "mailto:x"},
                 {"http://h/a/b/", "http://h/a/b/"},
                 {"http://h/p.htm#top", "http://h/p.htm#top"},
                 {"http://h/a?x#y", "http://h/a?x#y"},
                 {"HTTPS://h:443/", "HTTPS://h/"}};
    for (const auto& c : cases) {
        EXPECT_EQ(trans(bPathType::eURLUNIX, c.in, bPathType::eURLUNIX), c.out) << c.in;
    }
    bool directory = false;
    EXPECT_EQ(listed(bPathType::eURLUNIX, "http://host", &directory), "0:http 1:host");
    EXPECT_TRUE(directory);
    EXPECT_EQ(listed(bPathType::eURLUNIX, "mailto:x"), "0:mailto 5:x");
    // Whatever host a file URL names, it is listed as localhost, and localhost is written back as
    // an empty host.
    EXPECT_EQ(listed(bPathType::eURLDOS, "file://anyhost/C:/d/f"),
              "0:file 1:localhost 4:C: 5:d 5:f");
    EXPECT_EQ(trans(bPathType::eURLDOS, "file://anyhost/C:/d/f", bPathType::eURLDOS),
              "file:///C:/d/f");
    EXPECT_EQ(listed(bPathType::eURLUNIX, "page.htm#top"), "5:page.htm 11:top");
    // Whichever of "?" and "#" comes first takes the rest of the text, including the other mark.
    EXPECT_EQ(listed(bPathType::eURLUNIX, "a?x#y"), "5:a 12:x#y");
    EXPECT_EQ(listed(bPathType::eURLUNIX, "a#y?x"), "5:a 11:y?x");
    // The trailing "/" adds no component; it survives in the directory flag alone, which is what
    // puts it back on output. The helper assigns the flag on each call, so the true left from the
    // host URL does not carry over.
    EXPECT_EQ(listed(bPathType::eFileURLUNIX, "/a/b/", &directory), "3: 5:a 5:b");
    EXPECT_TRUE(directory);
    EXPECT_EQ(trans(bPathType::eFileURLUNIX, "/a/b/", bPathType::eFileURLUNIX), "/a/b/");
    EXPECT_EQ(trans(bPathType::eUNIX, "/a/b", bPathType::eFileURLUNIX, true), "/a/b/");
}

TEST(bcPathAlgorithmsTest, EncodedSeparatorCannotAddALevel) {
    // Decoding %2F here would turn one name into "../../etc" and climb out of x, so it stays
    // encoded. A %20 cannot split a name and is decoded.
    EXPECT_EQ(trans(bPathType::eURLUNIX, "x/..%2F..%2Fetc", bPathType::eUNIX), "x/..%2F..%2Fetc");
    EXPECT_EQ(trans(bPathType::eURLUNIX, "a%20b/c", bPathType::eUNIX), "a b/c");
    // The backslash separates names in DOS, so %5C gets the same treatment there.
    EXPECT_EQ(trans(bPathType::eURLUNIX, "x/..%5C..%5Cetc", bPathType::eDOS), "x/..%5C..%5Cetc");
    // Through MIF, where a "/" in a name is an ordinary byte, and on into a plain notation.
    EXPECT_EQ(trans(bPathType::eURLUNIX, "a/..%2F..%2Fx", bPathType::eMIFUNIX), "<c>a<c>../../x");
    // The slash inside the name is encoded on output, in lower case; the upper-case %2F above was
    // carried over from the input.
    EXPECT_EQ(trans(bPathType::eMIFUNIX, "<c>a<c>../../x", bPathType::eUNIX), "a/..%2f..%2fx");
    EXPECT_EQ(trans(bPathType::eMIFStringUNIX, "<c\\>..\\x5c ..", bPathType::eDOS), "..%5c..");
}

TEST(bcPathAlgorithmsTest, UnknownNotationGivesNothing) {
    EXPECT_EQ(listed(44, "/a"), "");
    // The list is filled here, yet an unknown output notation still writes nothing.
    EXPECT_EQ(trans(bPathType::eUNIX, "/a", 44), "");
}

TEST(bcPathAlgorithmsTest, AddUpAndListInfo) {
    bPathComponentList list;
    // With no name to cancel, each call on this list appends a step up, and the two then span
    // indexes 0 to 1.
    bpcAddUpComponent(list);
    bpcAddUpComponent(list);
    EXPECT_EQ(list.fEntries(), 2u);
    int first = 0;
    int last = 0;
    bpcInitListInfo(list, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    bPathComponentList rooted;
    rooted.fAppend(bPathType::eUNIX, K::eRoot);
    rooted.fAppend(bPathType::eUNIX, K::eEntry, "a");
    rooted.fAppend(bPathType::eURLUNIX, K::eFragment, "f");
    // One step up removes the fragment together with "a", taking three entries to one. The root
    // stays however often this is repeated, and a list holding just a root gives -1 for both
    // indexes.
    bpcAddUpComponent(rooted);
    EXPECT_EQ(rooted.fEntries(), 1u);
    bpcAddUpComponent(rooted);
    EXPECT_EQ(rooted.fEntries(), 1u);
    bpcInitListInfo(rooted, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(bcPathAlgorithmsTest, ProcessURLEntryConsumesOneEntry) {
    bPathComponentList list;
    bool dot = false;
    bString rest("/a/b#f/c");
    // The first call takes "/a" and returns true, leaving "/b#f/c". The second takes b and its
    // fragment as two components and returns false; the fragment ends at the next "/", so "/c" is
    // left over.
    EXPECT_TRUE(bpcProcessURLEntryAs(K::eEntry, bPathType::eURLUNIX, rest, dot, list));
    EXPECT_EQ(rest, "/b#f/c");
    EXPECT_FALSE(bpcProcessURLEntryAs(K::eEntry, bPathType::eURLUNIX, rest, dot, list));
    EXPECT_EQ(rest, "/c");
    // This has to stop the test on failure, because the next lines read index 2.
    ASSERT_EQ(list.fEntries(), 3u);
    EXPECT_EQ(list.fComponentAt(2).kind, K::eFragment);
    EXPECT_EQ(list.fComponentAt(2).name, "f");
}
