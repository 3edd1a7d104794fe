// bprobe ctype, run as the shell runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FileTestSupport.h"

namespace {

// Runs the built command-line tool through a shell and compares the content type it prints for
// small files made in a scratch folder. The fixture's helper builds the command, collects standard
// output and, when asked, turns the shell's wait status into an exit code. The test is skipped
// when the binary has not been built.
const std::string bprobe = std::string(PAGESMITH_BINARY_DIR) + "/bin/bprobe";

class bprobeCtypeTest : public filetest::ScratchDir {
  protected:
    std::string ctype(const std::string& name, int* status = nullptr) const {
        // The change of folder lets a bare name such as 'doc.mif' reach the scratch file.
        const std::string command =
            "cd '" + root + "' && " + bprobe + " ctype '" + name + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[256];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        // A failed popen leaves -1, which does not count as a normal exit, so the caller's status
        // becomes -1 too.
        const int result = pipe != nullptr ? pclose(pipe) : -1;
        if (status != nullptr) {
            *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        }
        return out;
    }
};

}  // namespace

TEST_F(bprobeCtypeTest, FrameMakerSignatures) {
    if (!std::filesystem::exists(bprobe)) {
        GTEST_SKIP() << "bprobe is not built in " << bprobe;
    }
    writeFile("doc.mif", "<MIFFile 5.50> # Generated\n");
    writeFile("book", "<Book 5.5>\n");
    writeFile("maker", "<MakerFile 5.5>\n");
    // The signature is recognised without a version or a closing bracket.
    writeFile("makerbook", "<BOOKFILE");
    EXPECT_EQ(ctype("doc.mif"), "application/vnd.mif\n");
    EXPECT_EQ(ctype(path("book")), "application/vnd.mifbook\n");
    EXPECT_EQ(ctype("maker"), "application/vnd.framemaker\n");
    EXPECT_EQ(ctype("makerbook"), "application/vnd.framemakerbook\n");
    EXPECT_EQ(ctype("."), "directory\n");
    int status = 0;
    EXPECT_EQ(ctype("missing", &status), "");
    EXPECT_EQ(status, 1);
}
