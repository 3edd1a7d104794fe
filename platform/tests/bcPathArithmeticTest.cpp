// Relative tests, resolving, making relative, references, DOS name rules and extensions.
#include <gtest/gtest.h>

#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"

namespace {

bPathComponentList list(int notation, const char* text) {
    bPathComponentList out;
    bcListComponents(notation, bString(text), out, false);
    return out;
}

// The notation has to suit the list: a DOS list written with the UNIX default would lose its
// drive.
std::string text(const bPathComponentList& l, int notation = bPathType::eUNIX) {
    bString out;
    bcGeneratePath(notation, l, out);
    return std::string(out.data(), out.length());
}

std::string resolved(const char* base, const char* relative) {
    bPathComponentList out;
    bcResolvePath(list(bPathType::eUNIX, base), list(bPathType::eUNIX, relative), out);
    return text(out);
}

std::string relativeOf(const char* base, const char* target, int notation = bPathType::eUNIX) {
    bPathComponentList out;
    bcMakeRelative(false, list(notation, base), list(notation, target), out);
    return text(out, notation);
}

std::string withExtension(const char* extension, const char* path) {
    bString out(path);
    bcSetPathExtension(bString(extension), out);
    return std::string(out.data(), out.length());
}

}  // namespace

TEST(bcPathArithmeticTest, IsRelative) {
    EXPECT_TRUE(bcIsRelative(bPathComponentList()));
    // A DOS path that starts with "/" but names no drive still depends on a base, so it counts as
    // relative.
    EXPECT_TRUE(bcIsRelative(list(bPathType::eDOS, "/x")));
    EXPECT_FALSE(bcIsRelative(list(bPathType::eDOS, "C:/x")));
    EXPECT_FALSE(bcIsRelative(list(bPathType::eUNIX, "/x")));
    EXPECT_TRUE(bcIsRelative(list(bPathType::eUNIX, "../x")));
}

TEST(bcPathArithmeticTest, Resolve) {
    // Three steps up from a folder two levels deep stop at the root, and the surplus one is
    // ignored.
    EXPECT_EQ(resolved("/a/b", "../../../c"), "/c");
    EXPECT_EQ(resolved("/a/b", "/x"), "/x");
    EXPECT_EQ(resolved("/a/b", ""), "/a/b");
    EXPECT_EQ(resolved("/a/b", "c/./d"), "/a/b/c/d");
    bPathComponentList out;
    // The base supplies the drive alone; its folders a and b are dropped because "/x" starts at
    // the root.
    bcResolvePath(list(bPathType::eDOS, "C:/a/b"), list(bPathType::eDOS, "/x"), out);
    EXPECT_EQ(text(out, bPathType::eDOS), "C:/x");
}

TEST(bcPathArithmeticTest, MakeRelative) {
    // The shared start is "/a", so one step up leaves b and "c/d" follows. Equal paths give "."
    // rather than an empty text.
    EXPECT_EQ(relativeOf("/a/b", "/a/c/d"), "../c/d");
    EXPECT_EQ(relativeOf("/a/b", "/a/b/c"), "c");
    EXPECT_EQ(relativeOf("/a/b/c", "/a"), "../..");
    EXPECT_EQ(relativeOf("/a/b", "/a/b"), ".");
    EXPECT_EQ(relativeOf("a/b", "/a/b"), ".");
    // DOS names are compared without regard to case, so "Docs" and "docs" are one folder.
    EXPECT_EQ(relativeOf("C:/Docs/a", "c:/docs/b", bPathType::eDOS), "../b");
    // No relative path leads from one drive to another, so the target comes back whole.
    EXPECT_EQ(relativeOf("C:/a", "D:/b", bPathType::eDOS), "D:/b");
}

TEST(bcPathArithmeticTest, TrimAndReference) {
    bPathComponentList l = list(bPathType::eURLUNIX, "http://h/a/b#f");
    bPathComponent removed;
    // The fragment goes together with the name it belongs to, but the removed component is b.
    bcTrimLastComponent(l, removed);
    EXPECT_EQ(removed.name, "b");
    EXPECT_EQ(text(l, bPathType::eURLUNIX), "http://h/a");
    bPathComponentList root = list(bPathType::eUNIX, "/");
    // A root has nothing to trim, so the list stays as it is and removed keeps the "b" from the
    // call before.
    bcTrimLastComponent(root, removed);
    EXPECT_EQ(root.fEntries(), 1u);
    EXPECT_EQ(removed.name, "b");

    bPathComponentList out;
    // The reference is the folder from which the relative path reaches the absolute one: taking
    // "b/c" off the end of "/a/b/c" leaves "/a". If the names do not match, as with "x/c", the
    // earlier result is cleared.
    bcMakeReference(list(bPathType::eUNIX, "/a/b/c"), list(bPathType::eUNIX, "b/c"), out);
    EXPECT_EQ(text(out), "/a");
    EXPECT_TRUE(out.isDirectory);
    bcMakeReference(list(bPathType::eUNIX, "/a/b/c"), list(bPathType::eUNIX, "x/c"), out);
    EXPECT_TRUE(out.isEmpty());
    bcMakeReference(list(bPathType::eUNIX, "/a/b"), list(bPathType::eUNIX, "."), out);
    EXPECT_EQ(text(out), "/a/b");
}

TEST(bcPathArithmeticTest, ValidDOSPath) {
    EXPECT_TRUE(bcValidPath(bPathType::eUNIX, list(bPathType::eUNIX, "/a very long name/x")));
    EXPECT_TRUE(bcValidPath(bPathType::eDOS, list(bPathType::eDOS, "C:/DIR/file.txt")));
    // DOS names allow eight characters and an extension of three: "html" has four and "DIRECTORY"
    // nine. A UNIX root is refused as well, however short the names are.
    EXPECT_FALSE(bcValidPath(bPathType::eDOS, list(bPathType::eDOS, "C:/DIR/file.html")));
    EXPECT_FALSE(bcValidPath(bPathType::eDOS, list(bPathType::eDOS, "C:/DIRECTORY/f")));
    EXPECT_FALSE(bcValidPath(bPathType::eDOS, list(bPathType::eUNIX, "/x")));
}

TEST(bcPathArithmeticTest, SetPathExtension) {
    EXPECT_EQ(withExtension("htm", "a/b.txt"), "a/b.htm");
    // The dot in front of the extension is optional and is not doubled.
    EXPECT_EQ(withExtension(".htm", "a/b"), "a/b.htm");
    // Just the last extension goes, and a dot in a folder name, as in "dir.d/file", is not taken
    // for one.
    EXPECT_EQ(withExtension("", "a/b.tar.gz"), "a/b.tar");
    EXPECT_EQ(withExtension("x", "dir.d/file"), "dir.d/file.x");
    EXPECT_EQ(withExtension("", "dir.d/file"), "dir.d/file");
}
