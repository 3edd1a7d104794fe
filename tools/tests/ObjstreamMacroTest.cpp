// objstream reads the macro processor's stored classes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace {

TEST(Objstream, CopiesAStoredMacroTableEntryByteForByte) {
    // The entry of GET_GLOBAL: its name as a string record, id 139, one to one parameter.
    const std::string bytes = ":1341\n\\[:263\n\\[10\n\"GET_GLOBAL\"\\]139\n1\n1\n\\]";
    const auto path =
        std::filesystem::temp_directory_path() / ("objstream-macro-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << bytes;
    const tooltest::ToolRun copy = tooltest::runTool("objstream", {"copy", path.string()});
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.output, bytes);
    const tooltest::ToolRun read = tooltest::runTool("objstream", {"read", path.string()});
    EXPECT_EQ(read.output, "ok 1341\n");
    std::filesystem::remove(path);
}

}  // namespace
