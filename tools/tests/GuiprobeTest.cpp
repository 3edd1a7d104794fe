// guiprobe's layout and file-dialog commands, the log pane's saved text, and its usage errors.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"

// The geometry arguments are the screen's width and height, then x, y, width and height; the
// "place" arguments are a window's x, y, width and height, then the size of the box to put over
// it. Both commands only calculate and print.
TEST(Guiprobe, PrintsTheCorrectedGeometryAndTheProgressPlace) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // The geometry cases sit on the limits: x 1249 is kept, while 1250 sends the window to 50 50.
    // In the first "place" case x is centred, 100 + (600 - 200) / 2 = 300. Centring y would give
    // 50, above the window, so the result is 110, 10 below its top. In the last, x would be -100
    // and becomes 5, while y centres at 25.
    const Case cases[] = {
        {{"geometry", "1280", "1024", "0", "1250", "49", "50"}, "50 50 600 768\n"},
        {{"geometry", "1280", "1024", "1249", "-20", "50", "51"}, "1249 -20 50 51\n"},
        {{"geometry", "1280", "1024", "1250", "0", "600", "400"}, "50 50 600 400\n"},
        {{"place", "100", "100", "600", "400", "200", "500"}, "300 110\n"},
        {{"place", "0", "0", "100", "100", "300", "50"}, "5 25\n"},
    };
    for (const Case& c : cases) {
        const tooltest::ToolRun run = tooltest::runTool("guiprobe", c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments[0];
        EXPECT_EQ(run.output, c.output) << c.arguments[0];
    }
}

// The arguments are options followed by pairs of a level and a text.
TEST(Guiprobe, LogsaveWritesWhatTheLogPaneSaves) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // Blank lines and carriage returns inside a text are dropped, so "a", an empty line and "b"
    // save as two lines. --show takes a range such as 1-2, a list such as 0,2, or negative levels,
    // and the kept texts stay in the order given. The tool reads the escapes itself, and a lone
    // \xe4 byte passes through unchanged.
    const Case cases[] = {
        {{"2", "a\\n\\nb\\r\\n"}, "a\nb\n"},
        {{"--indent", "8", "--gap", "8", "0", "text"}, "\n\n  text\n"},
        {{"0", ""}, ""},
        {{"--show", "2", "0", "info", "2", "err", "1", "warn"}, "err\n"},
        {{"--show", "1-2", "0", "info", "2", "err", "1", "warn"}, "err\nwarn\n"},
        {{"--show", "0,2", "0", "info", "2", "err", "1", "warn"}, "info\nerr\n"},
        {{"--show", "-1--1", "-1", "below", "0", "info"}, "below\n"},
        {{"1", "tab\\there\\\\", "0", "\xe4"}, "tab\there\\\n\xe4\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"logsave"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const tooltest::ToolRun run = tooltest::runTool("guiprobe", arguments);
        EXPECT_EQ(run.status, 0) << c.arguments.back();
        EXPECT_EQ(run.output, c.output) << c.arguments.back();
    }
}

TEST(Guiprobe, ABadCommandIsAUsageError) {
    // Among the less obvious cases, 99999999999 does not fit a 32-bit integer, "-3" is a negative
    // width although a negative y is accepted by "geometry", and the two backslash texts hold an
    // unknown escape and an unfinished one.
    const std::vector<std::string> bad[] = {
        {},
        {"nothing"},
        {"geometry", "1280", "1024", "0", "0", "0"},
        {"geometry", "1280", "1024", "0", "0", "0", "x"},
        {"place", "1", "2", "3", "4", "5", "99999999999"},
        {"place", "1", "2", "-3", "4", "5", "6"},
        {"logsave"},
        {"logsave", "0"},
        {"logsave", "x", "text"},
        {"logsave", "0", "a\\q"},
        {"logsave", "0", "a\\"},
        {"logsave", "--indent", "-1", "0", "a"},
        {"logsave", "--show", "1-x", "0", "a"},
        {"logsave", "--width", "1", "0", "a"},
    };
    for (const auto& arguments : bad) {
        // Each word is quoted for the shell, so a text such as a\q reaches the tool unchanged. The
        // process id in the error file's name keeps test processes running side by side from
        // sharing it.
        const tooltest::ToolRun run = tooltest::runLine(
            tooltest::shellWord(tooltest::toolPath("guiprobe")) +
                [&] {
                    std::string words;
                    for (const std::string& a : arguments) {
                        words += " " + tooltest::shellWord(a);
                    }
                    return words;
                }(),
            ::testing::TempDir() + "guiprobe." + std::to_string(::getpid()) + ".err");
        EXPECT_EQ(run.status, 2) << arguments.size();
        // The usage text belongs on the error stream alone; standard output must stay empty.
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.error.rfind("usage: guiprobe ", 0), 0u) << run.error;
    }
}

// Where the file dialogs start, on a tree of the test's own: T holds p and p/a.vdt, and the
// probe runs in T.
TEST(Guiprobe, PrintsWhereTheFileDialogsStart) {
    namespace fs = std::filesystem;
    // mkdtemp() writes the final name over the X characters in place, so the string must be
    // modifiable and is copied to top only afterwards.
    std::string made = (fs::temp_directory_path() / "guiprobe.XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    const std::string top = made;
    fs::create_directory(top + "/p");
    std::ofstream(top + "/p/a.vdt") << "x";
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    // An existing folder gives an empty name, and a new file keeps its name as long as its folder
    // exists. With q missing, the name is dropped too and the dialog starts in top, which is both
    // q's parent and the folder the probe runs in.
    const Case cases[] = {
        {{"savestart", top + "/p/a.vdt"}, "folder " + top + "/p\nname a.vdt\n"},
        {{"savestart", top + "/p"}, "folder " + top + "/p\nname \n"},
        {{"savestart", top + "/p/new.vdt"}, "folder " + top + "/p\nname new.vdt\n"},
        {{"savestart", top + "/q/new.vdt"}, "folder " + top + "\nname \n"},
        {{"savestart", "p/new.vdt"}, "folder " + top + "/p\nname new.vdt\n"},
        {{"openstart", top + "/missing"}, "folder " + top + "\n"},
        {{"openstart", "p"}, "folder " + top + "/p\n"},
    };
    for (const Case& c : cases) {
        // The cd gives the relative cases "p/new.vdt" and "p" a known base. The && stops the probe
        // from running elsewhere if the cd fails.
        std::string line = "cd " + tooltest::shellWord(top) + " && guiprobe";
        for (const std::string& argument : c.arguments) {
            line += " " + tooltest::shellWord(argument);
        }
        const tooltest::ToolRun run = tooltest::runLine(line);
        EXPECT_EQ(run.status, 0) << line;
        EXPECT_EQ(run.output, c.output) << line;
    }
    // Both commands take exactly one path, so none and two are usage errors.
    for (const char* command : {"savestart", "openstart"}) {
        EXPECT_EQ(tooltest::runTool("guiprobe", {command}).status, 2) << command;
        EXPECT_EQ(tooltest::runTool("guiprobe", {command, "a", "b"}).status, 2) << command;
    }
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::error_code ignored;
    fs::remove_all(top, ignored);
}
