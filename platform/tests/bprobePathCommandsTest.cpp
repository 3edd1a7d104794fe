// The path sub-commands of bprobe, run as the shell runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs the tool's path sub-commands through a shell and compares their printed text and exit
// codes. Both tests share one helper, which takes the argument text as it stands, so each case
// quotes its own blanks and backslashes for the shell. Conversions, relative paths and resolution
// come first, then where a text leads from a folder and whether that lies inside it.
const std::string pathProbe = std::string(PAGESMITH_BINARY_DIR) + "/bin/bprobe";

std::string run(const std::string& arguments, int* status = nullptr) {
    const std::string command = pathProbe + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    const int result = pipe != nullptr ? pclose(pipe) : -1;
    if (status != nullptr) {
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    return out;
}

}  // namespace

TEST(bprobePathCommandsTest, PathRelativeResolve) {
    if (!std::filesystem::exists(pathProbe)) {
        GTEST_SKIP() << "bprobe is not built in " << pathProbe;
    }
    EXPECT_EQ(run("path 3 15 '/docs/a b.htm'"), "file:///docs/a%20b.htm\n");
    EXPECT_EQ(run("path 3 8 '/docs/a b.htm'"), "<r\\><c\\>docs<c\\>a b.htm\n");
    EXPECT_EQ(run("path 15 15 http://host:80/a"), "http://host/a\n");
    // The first path counts as a folder: from /a/b, one step up reaches /a, then c/d follows.
    EXPECT_EQ(run("relative /a/b /a/c/d"), "../c/d\n");
    // Two steps up from /a/b reach the root; the third has nowhere to go and stays there.
    EXPECT_EQ(run("resolve /a/b ../../../c"), "/c\n");
    int status = 0;
    EXPECT_EQ(run("path 3 x /a", &status), "");
    EXPECT_EQ(status, 2);
    run("relative /a", &status);
    EXPECT_EQ(status, 2);
}

// bprobe file shows where a text leads from a folder, and whether that is inside it.
TEST(bprobePathCommandsTest, FileContainment) {
    if (!std::filesystem::exists(pathProbe)) {
        GTEST_SKIP() << "bprobe is not built in " << pathProbe;
    }
    const std::string folder = "/nonexistent-p/q/r";
    // The escapes are decoded before the steps are counted: three levels up from a folder three
    // deep is the root, hence /etc/passwd.
    EXPECT_EQ(run("file " + folder + " 19 '%2E%2E/%2E%2E/%2E%2E/etc/passwd'"),
              "/etc/passwd\noutside\n");
    EXPECT_EQ(run("file " + folder + " 2 ':..:x'"), "/nonexistent-p/q/x\noutside\n");
    // Stepping into sub and back out never leaves the folder, so dots alone do not make a path
    // "outside".
    EXPECT_EQ(run("file " + folder + " 3 'sub/../in.txt'"), folder + "/in.txt\ninside\n");
    EXPECT_EQ(run("path 1 13 '\\\\srv\\sh/d'"), "file://///srv/sh/d\n");
    int status = 0;
    EXPECT_EQ(run("file " + folder + " 40 x", &status), "");
    EXPECT_EQ(status, 2);
    run("file " + folder + " 3", &status);
    EXPECT_EQ(status, 2);
}
