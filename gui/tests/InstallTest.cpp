// The installation: the launcher, the program in the machine's folder, the browser stand-ins
// and the empty folders; and what the launcher hands the program: the installation root, the
// stand-ins last on PATH, the arguments as given and FMHOME untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InstallLayout.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using tooltest::runLine;
using tooltest::shellWord;
using tooltest::splitLines;

bool executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

// An installation under a root whose name needs quoting in a shell.
class Installation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        root = scratch / "it's an install";
        const tooltest::ToolRun run =
            runLine(shellWord(PAGESMITH_CMAKE) + " --install " + shellWord(PAGESMITH_BINARY_DIR) +
                    " --prefix " + shellWord(root) + " >/dev/null");
        ASSERT_EQ(run.status, 0);
    }

    ScratchFolder scratch{"install"};
    std::string root;
};

}  // namespace

TEST_F(Installation, HoldsTheLauncherTheProgramTheBrowsersAndTheFolders) {
    EXPECT_TRUE(executable(root + "/bin/pagesmith"));
    EXPECT_TRUE(executable(root + "/bin/" + installProgramFolder() + "/pagesmith"));
    EXPECT_TRUE(executable(root + "/bin/browsers/netscape"));
    EXPECT_TRUE(executable(root + "/bin/browsers/iexplorer"));
    for (const char* folder : {"templates", "projects", "helpdocs"}) {
        EXPECT_TRUE(std::filesystem::is_directory(root + "/" + folder)) << folder;
    }
}

TEST_F(Installation, LauncherNamesTheRootAndBecomesTheProgram) {
    // The program replaced by one that shows what it was given.
    const std::string program = root + "/bin/" + installProgramFolder() + "/pagesmith";
    {
        std::ofstream out(program, std::ios::trunc);
        out << "#!/bin/sh\nprintf '%s\\n' \"$ZUVEZIZUDEZ\" \"$PATH\" \"${FMHOME-unset}\" \"$@\"\n";
    }
    const std::string launcher = shellWord(root + "/bin/pagesmith");

    const std::vector<std::string> plain = splitLines(
        runLine("env -u ZUVEZIZUDEZ -u FMHOME PATH=/usr/bin:/bin " + launcher + " 'a b' -install")
            .output);
    const std::vector<std::string> expected = {root, "/usr/bin:/bin:" + root + "/bin/browsers",
                                               "unset", "a b", "-install"};
    EXPECT_EQ(plain, expected);

    // A root already named, and FMHOME, are left as they are; the stand-ins are added once.
    const std::vector<std::string> named = splitLines(
        runLine("ZUVEZIZUDEZ=/elsewhere FMHOME=/opt/fm PATH=" + shellWord(root + "/bin/browsers") +
                ":/bin " + launcher)
            .output);
    const std::vector<std::string> kept = {"/elsewhere", root + "/bin/browsers:/bin", "/opt/fm"};
    EXPECT_EQ(named, kept);

    // An empty root counts as unset.
    const std::vector<std::string> empty =
        splitLines(runLine("ZUVEZIZUDEZ= PATH=/bin " + launcher).output);
    ASSERT_FALSE(empty.empty());
    EXPECT_EQ(empty[0], root);
}
