// Names worked out from file values: parent and current folders, containment, extensions and
// the short display form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileTestSupport.h"
#include "files/bcFileNames.h"

using filetest::text;

namespace {

bFile native(const std::string& path, const char* type = "") {
    return bFile(bPathType::eNative, bString(path), bString(type));
}

// The output starts as "stale", so the empty-path case passes only if the call replaces what the
// string held before.
std::string displayed(const std::string& path) {
    bString out("stale");
    bcGetFileDisplayName(native(path), out);
    return text(out);
}

}  // namespace

TEST(bcGetFileDisplayName, ShortensLongPathsToFirstNameAndLastComponent) {
    EXPECT_EQ(displayed("/home/user/projects/manual/output/chapter1.htm"),
              "/home/.../chapter1.htm");
    // The limit lies between 39 and 40 bytes: 1 + 18 + 1 + 19 = 39 stays whole, and one more byte
    // brings in the "...". The length of the result plays no part, since the 40-byte path becomes
    // 1 + 18 + 5 + 20 = 44 bytes.
    const std::string twoNames39 = "/" + std::string(18, 'a') + "/" + std::string(19, 'b');
    const std::string twoNames40 = twoNames39 + "b";
    ASSERT_EQ(twoNames39.size(), 39u);
    EXPECT_EQ(displayed(twoNames39), twoNames39);
    EXPECT_EQ(displayed(twoNames40), "/" + std::string(18, 'a') + "/.../" + std::string(20, 'b'));
    // At 46 bytes this is over the limit, but a single name has no middle to leave out.
    const std::string oneName = "/" + std::string(45, 'c');
    EXPECT_EQ(displayed(oneName), oneName);
    EXPECT_EQ(displayed(""), "");
}

TEST(bcFileInDirHier, ComparesWholeNamesByExactBytes) {
    struct Case {
        const char* dir;
        const char* file;
        bool inside;
    };
    // "/a/bc" starts with the text "/a/b" yet is outside, so a plain prefix test would fail here.
    // A folder counts as inside itself, and a trailing "/" on the folder makes no difference.
    const Case cases[] = {
        {"/a/b", "/a/bc", false}, {"/a/b", "/a/b/c", true}, {"/a/b/", "/a/b/c", true},
        {"/a/b", "/a/b", true},   {"/a/b", "/a", false},    {"/A/b", "/a/b/c", false},
        {"/", "/x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bcFileInDirHier(native(c.dir, "directory"), native(c.file)), c.inside)
            << c.dir << " " << c.file;
    }
    // A default-built folder value contains nothing.
    EXPECT_FALSE(bcFileInDirHier(bFile(), native("/a")));
}

TEST(bcParentDir, GivesTheFolderOfTheAbsolutePath) {
    bFile out;
    ASSERT_TRUE(bcParentDir(native("/a/b/c.txt"), out));
    EXPECT_EQ(text(out.aAbsPath()), "/a/b");
    EXPECT_TRUE(out.fIsDirectory());
    // A directory value gives the folder above it, not itself, and the root is its own parent.
    ASSERT_TRUE(bcParentDir(native("/a/b", "directory"), out));
    EXPECT_EQ(text(out.aAbsPath()), "/a");
    ASSERT_TRUE(bcParentDir(native("/", "directory"), out));
    EXPECT_EQ(text(out.aAbsPath()), "/");

    // A relative value built without a base has no absolute path to take a folder from.
    const bFile kept = native("/kept");
    // A known value goes in first, to show that a failed call leaves the output as it was.
    out = kept;
    EXPECT_FALSE(bcParentDir(bFile(bFile(), bPathType::eNative, bString("x/y"), bString()), out));
    EXPECT_EQ(text(out.aAbsPath()), "/kept");
}

TEST(bcGetCurrentDir, IsTheWorkingDirectory) {
    bFile out;
    bcGetCurrentDir(out);
    EXPECT_EQ(text(out.aAbsPath()), std::filesystem::current_path().string());
    EXPECT_TRUE(out.fIsDirectory());
}

TEST(bcSetFileExtension, ChangesPathTextAndAbsolutePathAlike) {
    const bFile base = native("/p/q", "directory");
    // The path text is relative to the base, so both it and the absolute path have to change and
    // must stay in step.
    bFile file(base, bPathType::eNative, bString("sub/doc.fm"), bString("framefile"));
    ASSERT_TRUE(bcSetFileExtension(bString("htm"), file));
    EXPECT_EQ(text(file.aPath()), "sub/doc.htm");
    EXPECT_EQ(text(file.aAbsPath()), "/p/q/sub/doc.htm");
    EXPECT_EQ(text(file.aType()), "framefile");
    // An empty extension takes the dot away too; the next call then adds a dot and extension to a
    // name that has none.
    ASSERT_TRUE(bcSetFileExtension(bString(), file));
    EXPECT_EQ(text(file.aPath()), "sub/doc");
    EXPECT_EQ(text(file.aAbsPath()), "/p/q/sub/doc");
    ASSERT_TRUE(bcSetFileExtension(bString("txt"), file));
    EXPECT_EQ(text(file.aAbsPath()), "/p/q/sub/doc.txt");

    // The name "q.d" has a dot, but a directory value is refused and left unchanged.
    bFile folder = native("/p/q.d", "directory");
    EXPECT_FALSE(bcSetFileExtension(bString("htm"), folder));
    EXPECT_EQ(text(folder.aAbsPath()), "/p/q.d");
    EXPECT_TRUE(folder.fIsDirectory());
}
