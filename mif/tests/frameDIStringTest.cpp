// MIF device-independent paths as files: codes, escapes, the base's folder, and names in the
// file system's encoding by MIF version; and bprobe diresolve.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ToolRun.h"
#include "read/frameDIString.h"

namespace {

// Returns the absolute path that `text` leads to from `base`. Each call also checks that the
// converter hands back the caller's own `out` and leaves its type empty, so the tables below need
// to compare nothing but paths.
std::string resolved(const char* text, const bFile& base, bool mif8) {
    bFile out;
    const bFile& result = frameConvertDIString(bString(text), out, base, mif8);
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(out.aType().length(), 0u);
    return std::string(out.aAbsPath().view());
}

// Sets LC_CTYPE for the length of a scope.
class CtypeLocale {
  public:
    // setlocale with a null name queries without changing anything. Its answer is copied into a
    // string because the next setlocale call may overwrite the buffer it points to. If `name` is
    // not installed, the call returns null and the locale stays as it was.
    explicit CtypeLocale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
        available_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    // Runs on an early return such as GTEST_SKIP too, so later tests in the process keep their
    // locale.
    ~CtypeLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
    bool available() const { return available_; }

  private:
    std::string saved_;
    bool available_ = false;
};

}  // namespace

TEST(frameDIStringTest, PathsResolveAgainstTheBaseFileOrFolder) {
    const bFile file(bPathType::eNative, "/proj/docs/ch1.fm", bString());
    const bFile folder(bPathType::eNative, "/proj/docs", bFile::directory);
    struct Case {
        const char* name;
        const bFile& base;
        const char* text;
        const char* expected;
    };
    // "<u><c>x.fm" against /proj/docs/ch1.fm starts in /proj/docs, goes up to /proj and adds x.fm.
    // A folder base is itself the starting point, so both bases agree. In names, \> stands for >
    // and \q for an apostrophe; the blank after \x2f ends the escape and is dropped.
    const Case cases[] = {
        {"relative, against a file", file, "<c>other.fm", "/proj/docs/other.fm"},
        {"relative, against a folder", folder, "<c>other.fm", "/proj/docs/other.fm"},
        {"up, against a file", file, "<u><c>x.fm", "/proj/x.fm"},
        {"up, against a folder", folder, "<u><c>x.fm", "/proj/x.fm"},
        {"two levels up", file, "<u><u><c>x.fm", "/x.fm"},
        {"root", file, "<r><c>abs<c>y.fm", "/abs/y.fm"},
        {"as a MIF string holds it", file, "<c\\>sub<c\\>a.fm", "/proj/docs/sub/a.fm"},
        {"escaped characters in a name", file, "<c>a\\>b\\q.fm", "/proj/docs/a>b'.fm"},
        // A separator from an escape names a character of the file name, never a folder.
        {"an escaped slash stays in its name", file, "<c>a\\x2f b", "/proj/docs/a%2fb"},
        {"empty text is the base's folder", file, "", "/proj/docs"},
    };
    // The texts are plain ASCII, so the MIF version must make no difference.
    for (const Case& c : cases) {
        EXPECT_EQ(resolved(c.text, c.base, true), c.expected) << c.name;
        EXPECT_EQ(resolved(c.text, c.base, false), c.expected) << c.name;
    }
}

TEST(frameDIStringTest, NamesAreInTheFileSystemsEncodingByMifVersion) {
    // Under the C locale file names are taken as UTF-8.
    const bFile base(bPathType::eNative, "/b/ch1.fm", bString());
    struct Case {
        const char* name;
        const char* text;
        bool mif8;
        const char* expected;
    };
    // FrameRoman 8a is a-umlaut, which is C3 A4 in UTF-8, so four rows end in the same name. Code
    // 04 maps to no character, so its escape stays as written, closing blank included.
    const Case cases[] = {
        {"MIF 8: literal UTF-8 stays", "<c\\>Bild-\xC3\xA4.gif", true, "/b/Bild-\xC3\xA4.gif"},
        {"MIF 8: an escape is FrameRoman", "<c\\>Bild-\\x8a .gif", true, "/b/Bild-\xC3\xA4.gif"},
        {"older: an escape is FrameRoman", "<c\\>Bild-\\x8a .gif", false, "/b/Bild-\xC3\xA4.gif"},
        {"older: a literal byte is FrameRoman", "<c>Bild-\x8a.gif", false, "/b/Bild-\xC3\xA4.gif"},
        {"older: no character keeps the escape", "<c>a\\x04 b", false, "/b/a\\x04 b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolved(c.text, base, c.mif8), c.expected) << c.name;
    }
}

TEST(frameDIStringTest, OlderNamesFollowTheLocalesCodeset) {
    // Must live to the end of the test, since the conversions below depend on the process's
    // current LC_CTYPE.
    CtypeLocale latin1("de_DE.ISO-8859-1");
    if (!latin1.available()) {
        GTEST_SKIP() << "the locale de_DE.ISO-8859-1 is not installed";
    }
    const bFile base(bPathType::eNative, "/b/ch1.fm", bString());
    // The same a-umlaut is now the single byte E4.
    EXPECT_EQ(resolved("<c>Bild-\\x8a .gif", base, false), "/b/Bild-\xE4.gif");
    // ISO-8859-1 has no em dash; its near character would name another file.
    EXPECT_EQ(resolved("<c>a\\xd1 b", base, false), "/b/a\\xd1 b");
    // MIF 8 names stay UTF-8 whatever the locale.
    EXPECT_EQ(resolved("<c>Bild-\\x8a .gif", base, true), "/b/Bild-\xC3\xA4.gif");
}

TEST(frameDIStringTest, BprobeDiresolvePrintsTheAbsolutePath) {
    if (!tooltest::built("bprobe")) {
        GTEST_SKIP() << "bprobe is not built in " << tooltest::toolPath("bprobe");
    }
    const std::string bprobe = tooltest::toolPath("bprobe") + " diresolve ";
    // The single quotes keep the shell from reading < and > as redirections.
    EXPECT_EQ(tooltest::runCommand(bprobe + "/proj/docs/ch1.fm '<c>other.fm'").output,
              "/proj/docs/other.fm\n");
    EXPECT_EQ(tooltest::runCommand(bprobe + "/proj/docs/ch1.fm '<u><c>x.fm'").output,
              "/proj/x.fm\n");
    EXPECT_EQ(tooltest::runCommand(bprobe + "/proj/docs/ch1.fm '<r><c>abs<c>y.fm'").output,
              "/abs/y.fm\n");
    const std::string utf8 = "LC_ALL=en_US.UTF-8 ";
    // Here /b is taken as a file, so its folder is the root and the result has no /b in it.
    EXPECT_EQ(tooltest::runCommand(utf8 + bprobe + "--mif8 /b " +
                                   tooltest::shellWord("<c\\>Bild-\xC3\xA4.gif"))
                  .output,
              "/Bild-\xC3\xA4.gif\n");
    EXPECT_EQ(tooltest::runCommand(utf8 + bprobe + "/b '<c\\>Bild-\\x8a .gif'").output,
              "/Bild-\xC3\xA4.gif\n");
    // With the path text left out, the tool must exit with status 2.
    EXPECT_EQ(tooltest::runCommand(bprobe + "--mif8 /b 2>/dev/null").status, 2);
}
