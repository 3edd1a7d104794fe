// optstore over pagesmith's option store, and guiprobe's view of what start-up decides: the
// language module bound for a stored language and the kit's two encodings under a locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InstallLayout.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using tooltest::runLine;
using tooltest::runTool;
using tooltest::shellWord;
using tooltest::splitLines;

// An installation root whose module folder holds the resource compiler's test module under
// the three language modules' names.
class LanguageInstall : public ::testing::Test {
  protected:
    // A failed ASSERT here ends set-up, and gtest then skips the test's body, so no probe runs
    // against a half-made installation.
    void SetUp() override {
        ASSERT_FALSE(root.path().empty());
        modules = root / ("bin/" + installProgramFolder());
        std::filesystem::create_directories(modules);
        // Checked by hand before the copying, because copy_file throws when its source is missing
        // and the assertion names the path instead.
        const std::string module = std::string(PAGESMITH_BINARY_DIR) + "/lib/restest.so";
        ASSERT_TRUE(std::filesystem::exists(module)) << module;
        for (const char* name : {"pagesmithja.so", "pagesmithde.so", "pagesmithfr.so"}) {
            // The three files hold the same bytes, so a test can tell which one was loaded just by
            // the path that guiprobe prints.
            std::filesystem::copy_file(module, modules + "/" + name);
        }
    }
    // Returns what guiprobe prints and drops its exit status, so a failed run shows up as the
    // wrong text. `environment` stands unquoted in front of the tool's path, which lets it be a
    // list of assignments or a command prefix such as "env -u LANG"; its assignments replace the
    // LC_ALL=C that runLine exports.
    std::string probe(const std::string& language, const std::string& command,
                      const std::string& environment = "") {
        return runTool("guiprobe", {"--install", root.path(), "--lang", language, command},
                       environment)
            .output;
    }

    ScratchFolder root{"install"};
    // The full path of the module folder, with no slash at its end: the tests add
    // "/pagesmithde.so" and the like to it and compare the result with the printed path.
    std::string modules;
};

}  // namespace

TEST_F(LanguageInstall, TheLanguageChoosesTheModuleThatLoads) {
    // The code is matched whatever its case: "DE_de" finds the same module that a plain "de"
    // names.
    EXPECT_EQ(probe("DE_de", "module"), "module " + modules + "/pagesmithde.so\n");
    EXPECT_EQ(probe("ja", "module"), "module " + modules + "/pagesmithja.so\n");
    // A language's English name is no code, so nothing is bound.
    EXPECT_EQ(probe("German", "module"), "module none\n");
    // runLine sets LC_ALL but leaves LANG as the caller had it. Without "env -u LANG" the result
    // would depend on the machine that runs the test.
    EXPECT_EQ(probe("system", "module", "env -u LANG"), "module none\n");
    // LC_ALL is still C here, so the choice of the French module comes from LANG.
    EXPECT_EQ(probe("system", "module", "LANG=fr_FR"), "module " + modules + "/pagesmithfr.so\n");
    // Has to follow the LANG=fr_FR check, which needs this file. Afterwards a known language whose
    // module is absent gives "none", the same as an unknown one.
    std::filesystem::remove(modules + "/pagesmithfr.so");
    EXPECT_EQ(probe("fr", "module"), "module none\n");
    // Without --lang nothing is bound.
    EXPECT_EQ(runTool("guiprobe", {"module"}).output, "module none\n");
}

TEST_F(LanguageInstall, DisplayEncodingFollowsTheLanguageAndFileNamesTheLocale) {
    // The fourth row separates the two sources: with LC_ALL English and LANG Japanese, the display
    // encoding is EUC-JP while file names stay UTF-8. The second row shows that file names are
    // UTF-8 under the C locale too.
    const struct {
        const char* environment;
        const char* language;
        const char* expected;
    } cases[] = {
        {"LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "system", "display ISO-8859-1\nfiles UTF-8\n"},
        {"env -u LANG LC_ALL=C", "system", "display ISO-8859-1\nfiles UTF-8\n"},
        {"LC_ALL=ja_JP.EUC-JP LANG=ja_JP.eucJP", "system", "display EUC-JP\nfiles EUC-JP\n"},
        {"LC_ALL=en_US.UTF-8 LANG=ja_JP.UTF-8", "system", "display EUC-JP\nfiles UTF-8\n"},
        {"LC_ALL=de_DE.ISO-8859-1", "de", "display ISO-8859-1\nfiles ISO-8859-1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probe(c.language, "codecs", c.environment), c.expected) << c.environment;
    }
}

TEST(Optstore, SetGetAndList) {
    ScratchFolder home("optstore");
    const auto optstore = [&home](std::vector<std::string> arguments) {
        // The option goes in front of the command, so the calls below share one store and each
        // sees what earlier ones set; their order matters.
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return runTool("optstore", arguments, "ZUVEZIZUDEZ=/opt/velmora");
    };

    // Defaults before anything is stored.
    EXPECT_EQ(optstore({"get", "templatedef"}).output, "Sample\n");
    EXPECT_EQ(optstore({"get", "autolauncher"}).output, "1\n");
    // An empty list prints nothing at all, not even an empty line.
    EXPECT_EQ(optstore({"get", "recentlyset"}).output, "");

    // Two values make a list of two entries. `get` prints one to a line, while `list` further down
    // puts both on the option's own row, parted by tabs.
    ASSERT_EQ(optstore({"set", "recentlyset", "/a/x.vdt", "/b/y.vdt"}).status, 0);
    EXPECT_EQ(optstore({"get", "recentlyset"}).output, "/a/x.vdt\n/b/y.vdt\n");
    ASSERT_EQ(optstore({"set", "autolauncher", "0"}).status, 0);
    ASSERT_EQ(optstore({"set", "langpref", "de"}).status, 0);
    // Stored with a slash at its end and listed without it, as "/p/q".
    ASSERT_EQ(optstore({"set", "projectdir", "/p/q/"}).status, 0);

    // Comparing whole vectors fixes the order and number of the rows as well as their text.
    // Options not set above show their defaults, and three of those are folders below the
    // /opt/velmora given in the environment.
    const std::vector<std::string> listed = splitLines(optstore({"list"}).output);
    const std::vector<std::string> expected = {
        "x\t0",
        "y\t0",
        "w\t0",
        "h\t0",
        "savedir\t/opt/velmora/projects",
        "opendir\t/opt/velmora/projects",
        "recentlyset\t/a/x.vdt\t/b/y.vdt",
        "defaultviewer\t2",
        "ondoubleclick\t0",
        "autolauncher\t0",
        "removetemps\t0",
        "langpref\tde",
        "projectdir\t/p/q",
        "templatedir\t/opt/velmora/templates",
        "templatedef\tSample",
        "defaultproduct\tmaker",
    };
    EXPECT_EQ(listed, expected);
}

TEST(Optstore, RefusesUnknownNamesBadValuesAndADamagedStore) {
    ScratchFolder home("optstore");
    const auto optstore = [&home](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--home", home.path()});
        return runTool("optstore", arguments);
    };
    // Status 1 means that a name or value was refused, status 2 that the command line itself was
    // incomplete or unknown.
    EXPECT_EQ(optstore({"get", "nosuch"}).status, 1);
    EXPECT_EQ(optstore({"set", "nosuch", "1"}).status, 1);
    EXPECT_EQ(optstore({"set", "autolauncher", "yes"}).status, 1);
    EXPECT_EQ(optstore({"set", "autolauncher", "1", "2"}).status, 1);
    EXPECT_EQ(optstore({"set", "projectdir", ""}).status, 1);
    EXPECT_EQ(optstore({"get"}).status, 2);
    EXPECT_EQ(optstore({"frobnicate"}).status, 2);
    EXPECT_EQ(runTool("optstore", {}).status, 2);

    // A store that cannot be read is reported and left as it is.
    ASSERT_EQ(optstore({"set", "autolauncher", "0"}).status, 0);
    // The file is searched for by name below the home folder, so the test does not depend on the
    // folder the tool puts it in. The `set` just before makes sure that there is one.
    std::string store;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        if (entry.is_regular_file() && entry.path().filename() == "bpagerc") {
            store = entry.path().string();
        }
    }
    ASSERT_FALSE(store.empty());
    // printf adds no newline, so the file holds exactly the seven bytes that the last check
    // expects.
    ASSERT_EQ(runLine("printf 'damaged' > " + shellWord(store)).status, 0);
    EXPECT_EQ(optstore({"set", "autolauncher", "1"}).status, 1);
    EXPECT_EQ(optstore({"get", "autolauncher"}).status, 1);
    EXPECT_EQ(runLine("cat " + shellWord(store)).output, "damaged");
}
