// The objstream tool, run as a separate program on stream files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RWCollectableAssociation.h"
#include "RWpstream.h"
#include "ToolRun.h"
#include "bString.h"

namespace {

using tooltest::ToolRun;

ToolRun objstream(const std::string& mode, const std::string& file) {
    return tooltest::runTool("objstream", {mode, file});
}

std::string fixture(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("objstream-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

}  // namespace

TEST(Objstream, CopyReproducesWrittenStreamsByteForByte) {
    bString letters(std::string(200, 'q') + "\t{}\"\\ \xe9");
    RWCollectableAssociation entry(new bString("key"), new bString(letters));
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &entry;
    const std::string file = fixture("copy", bytes.str());
    ToolRun copy = objstream("copy", file);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(copy.output, bytes.str());
    ToolRun read = objstream("read", file);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.output, "ok 32776\n");
}

TEST(Objstream, ReportsMalformedStreams) {
    ToolRun unknown = objstream("read", fixture("unknown", ":999\n\\["));
    EXPECT_NE(unknown.status, 0);
    EXPECT_EQ(unknown.output,
              "[NOCREATE] RWFactory: no create function for class with ID 999 (0x3e7)\n");
    ToolRun broken = objstream("read", fixture("broken", ":263\n\\[5\n\"ab\"\\]"));
    EXPECT_NE(broken.status, 0);
    EXPECT_EQ(broken.output, "malformed stream\n");
}
