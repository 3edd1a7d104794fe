// The checked-in tables are exactly what the generator writes from this machine's sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the table generator into a fresh temporary directory and compares its output with the
// tables in the source tree, byte for byte. The test skips when a tool it probes for is absent.
// The comparison goes both ways, so a missing, extra or changed table fails.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool haveTool(const char* check) {
    return std::system(check) == 0;
}

TEST(TablesGenerator, RegeneratesTheCheckedInTables) {
    const fs::path tables = fs::path(PAGESMITH_SOURCE_DIR) / "encoding" / "tables";
    if (!haveTool("python3 -c 'import ctypes' >/dev/null 2>&1") ||
        !haveTool("perl -MEncode -e 'Encode::find_encoding(\"AdobeSymbol\") or exit 1' "
                  ">/dev/null 2>&1") ||
        !haveTool("iconv -l 2>/dev/null | grep -q EUC-TW")) {
        GTEST_SKIP() << "python3, perl's Encode or glibc iconv missing";
    }
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/encoding-tables-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out(pattern);
    const std::string command =
        "python3 '" + (tables / "gen_tables.py").string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(tables)) {
        if (entry.path().extension() != ".inc") {
            continue;
        }
        const fs::path fresh = out / entry.path().filename();
        ASSERT_TRUE(fs::exists(fresh)) << fresh;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
        EXPECT_TRUE(readFile(entry.path()) == readFile(fresh))
            << entry.path().filename() << " differs from the generator's output";
        ++compared;
    }
    int written = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        // Catches a generated file that has no checked-in counterpart.
        EXPECT_TRUE(fs::exists(tables / entry.path().filename())) << entry.path().filename();
        ++written;
    }
    // Only .inc files are counted on one side but every entry on the other, so the generator must
    // write nothing else.
    EXPECT_EQ(compared, written);
    // Two empty sets would also compare equal.
    EXPECT_GT(compared, 0);
    fs::remove_all(out);
}

}  // namespace
