// The program started as users start it, on no display: the paths that need none end without
// a window; the one that needs a window says the display is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ToolRun.h"

namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the built program with `environment` (shell assignments) and the arguments, without a
// display or a chosen toolkit platform.
ProgramRun runProgram(const std::string& environment, const std::string& arguments) {
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() /
        ("pagesmith-err-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const tooltest::ToolRun run = tooltest::runLine(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " " +
            tooltest::shellWord(tooltest::toolPath("pagesmith")) + " " + arguments,
        errors.string());
    std::filesystem::remove(errors);
    return ProgramRun{run.status, run.output, run.error};
}

}  // namespace

TEST(Program, WithoutAnInstallationRootItSaysSoAndEnds) {
    for (const char* environment : {"-u ZUVEZIZUDEZ", "ZUVEZIZUDEZ="}) {
        SCOPED_TRACE(environment);
        const ProgramRun run = runProgram(environment, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "ZUVEZIZUDEZ not set in environment - exiting\n");
        EXPECT_EQ(run.err, "");
    }
    // Install mode needs the root as much.
    EXPECT_EQ(runProgram("-u ZUVEZIZUDEZ", "-install").out,
              "ZUVEZIZUDEZ not set in environment - exiting\n");
}

TEST(Program, InstallModeEndsQuietlyWithoutADisplay) {
    for (const char* arguments : {"-install", "reinstall", "a 'word install'"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = runProgram("ZUVEZIZUDEZ=/opt/velmora", arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST(Program, AWindowWithoutADisplayEndsWithTheKitsMessage) {
    const ProgramRun run = runProgram("ZUVEZIZUDEZ=/opt/velmora", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pagesmith: cannot open the X display", 0), 0U) << run.err;
}
