// bprobe request, run as the shell runs it: one line for each case of the request layer's object
// forms, file receiver and host look-up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"

namespace {

// Runs the tool's request sub-command once, in an empty scratch folder with two host names, and
// checks the whole report line by line. The output is collected first, then the exit code is
// checked, and only then is the text split into lines. Six lines must match exactly; the two host
// lines follow in the order of the arguments.
const std::string requestProbe = std::string(PAGESMITH_BINARY_DIR) + "/bin/bprobe";

using bprobeRequestTest = filetest::ScratchDir;

}  // namespace

TEST_F(bprobeRequestTest, EachCaseOfTheLayerOnALine) {
    if (!std::filesystem::exists(requestProbe)) {
        GTEST_SKIP() << "bprobe is not built in " << requestProbe;
    }
    // Error output is merged in, so a stray message there changes the line count and shows up in
    // the failure text.
    const std::string command =
        requestProbe + " request '" + root + "' localhost no-such-host.invalid 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    ASSERT_EQ(pclose(pipe), 0) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // The limit case is one byte over 1048576 (1024 * 1024): it is refused with 0 bytes sent,
    // while the short file fails only after 2500 of its 5000 bytes were written.
    const std::vector<std::string> expected = {
        "object: sent bInt 42; the server read bInt 42 and answered bString \"forty-two\"",
        "object of another class: the server refused it, error 5",
        "no object: the server refused it, error 6",
        "file: 5000 bytes announced, 5000 sent; received whole, 5000 bytes written; the target "
        "holds 5000 bytes",
        "file past the limit: 1048577 bytes announced, 0 sent; refused, error 3, 0 bytes "
        "written; no target file",
        "file cut short: 5000 bytes announced, 2500 sent; refused, error 3, 2500 bytes written; "
        "no target file",
    };
    // This must stop the test on a mismatch, since the lines are indexed up to 7 below.
    ASSERT_EQ(lines.size(), expected.size() + 2) << out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
    // The official name of localhost differs between machines, so a pattern accepts any text
    // without blanks or semicolons.
    EXPECT_TRUE(std::regex_match(lines[6], std::regex("host localhost: resolves to [^ ;]+; a peer "
                                                      "there is answered")))
        << lines[6];
    EXPECT_EQ(lines[7], "host no-such-host.invalid: does not resolve");
    // Even the file received whole must be gone by the end, along with any work files.
    EXPECT_TRUE(std::filesystem::is_empty(root));
}
