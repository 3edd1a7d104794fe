// bprobe's regex, replace and date sub-commands, run as the shell runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

// One call of bprobe: `environment` holds assignments such as TZ=UTC0, and `output` is the exact
// text expected before the status line.
struct Case {
    std::vector<std::string> arguments;
    std::string environment;
    int status;
    std::string output;
};

class Bprobe : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("bprobe")) {
            GTEST_SKIP() << "bprobe is not built";
        }
    }
    // Runs the cases of each environment in one start of bprobe (its sub-command "each").
    void check(const std::vector<Case>& cases) {
        // Pointers keep the order of `cases` within a group, and the results are matched in that
        // order. They stay valid because `cases` outlives the map.
        std::map<std::string, std::vector<const Case*>> byEnvironment;
        for (const Case& c : cases) {
            byEnvironment[c.environment].push_back(&c);
        }
        for (const auto& [environment, group] : byEnvironment) {
            std::string table;
            for (const Case* c : group) {
                // One line per case with tabs between the arguments, so an argument may hold
                // neither tab nor newline. An empty argument shows as two neighbouring tabs.
                for (std::size_t i = 0; i < c->arguments.size(); ++i) {
                    table += (i ? "\t" : "") + c->arguments[i];
                }
                table += "\n";
            }
            const std::string file = scratch.path() + "/cases";
            // The temporary stream is closed at the end of this statement, so the table is on disk
            // before bprobe opens it.
            std::ofstream(file) << table;
            const tooltest::ToolRun run = tooltest::runTool("bprobe", {"each", file}, environment);
            ASSERT_EQ(run.status, 0) << run.output;
            std::size_t from = 0;
            for (const Case* c : group) {
                std::string shown = environment;
                for (const std::string& argument : c->arguments) {
                    shown += " " + argument;
                }
                // The output of a case ends where its "@@ status N" line begins, and 10 is the
                // length of "@@ status ". For "1 3\n@@ status 0\n" at the start, mark is 4, the
                // number stands at 14, end is 15 and the next case starts at 16.
                const std::size_t mark = run.output.find("@@ status ", from);
                ASSERT_NE(mark, std::string::npos) << shown << "\n" << run.output;
                const std::size_t end = run.output.find('\n', mark);
                EXPECT_EQ(std::stoi(run.output.substr(mark + 10, end - mark - 10)), c->status)
                    << shown;
                EXPECT_EQ(run.output.substr(from, mark - from), c->output) << shown;
                from = end + 1;
            }
        }
    }
    ScratchFolder scratch{"bprobe"};
};

}  // namespace

// The output is the offset and length of the match. With START the offset still counts from the
// beginning of the text: "a" in "aba" from 1 is found at 2. "^" matches at START itself, an empty
// match at the very end counts, and a START beyond the end is no match with status 0, not an
// error.
TEST_F(Bprobe, RegexGivesTheFirstLongestMatchFromStart) {
    check({
        {{"regex", "a+", "baaab"}, "", 0, "1 3\n"},
        {{"regex", "an|b", "banana"}, "", 0, "0 1\n"},
        {{"regex", "a", "aba", "1"}, "", 0, "2 1\n"},
        {{"regex", "^b", "abab", "1"}, "", 0, "1 1\n"},
        {{"regex", "x*", "abc", "3"}, "", 0, "3 0\n"},
        {{"regex", "a", "aba", "4"}, "", 0, "-1 0\n"},
        {{"regex", "z", "abc"}, "", 0, "-1 0\n"},
        // No alternative of the expression can be compiled.
        {{"regex", "*", "abc"}, "", 1, "invalid\n"},
        {{"regex", "", "abc"}, "", 1, "invalid\n"},
        {{"regex", "[a", "abc"}, "", 1, "invalid\n"},
        // START must be a number.
        {{"regex", "a", "abc", "x"}, "", 2, ""},
        {{"regex", "a", "abc", "-1"}, "", 2, ""},
        {{"regex", "a"}, "", 2, ""},
    });
}

// Empty matches are replaced too: in "baa", "a*" matches before b, then "aa", then at the end,
// giving "-b--". Replaced text is not searched again, or "a" to "aa" would never end.
TEST_F(Bprobe, ReplaceChangesEveryMatchOnce) {
    check({
        {{"replace", "a*", "-", "baa"}, "", 0, "-b--\n"},
        {{"replace", "an|b", "<>", "banana"}, "", 0, "<><><>a\n"},
        {{"replace", "a", "aa", "banana"}, "", 0, "baanaanaa\n"},
        {{"replace", "q", "-", "banana"}, "", 0, "banana\n"},
        {{"replace", "a", "-"}, "", 2, ""},
    });
}

// One second separates the two-digit year of %x in 1999 from the four-digit one in 2000. The pair
// -2177452799 and -2177452800 pins the lowest seconds accepted.
TEST_F(Bprobe, DateFormatsInTheZoneOfTZ) {
    // 1797159937 is Sunday 13 December 2026, 11:05:37 UTC.
    check({
        {{"date", "%C", "1797159937"}, "TZ=UTC0", 0, "Sun Dec 13 11:05:37 UTC 2026\n"},
        {{"date", "%C", "1797159937"}, "TZ=MST7", 0, "Sun Dec 13 04:05:37 MST 2026\n"},
        {{"date", "%x %X%%", "946684799"}, "TZ=UTC0", 0, "12/31/99 23:59:59\n"},
        {{"date", "%x", "946684800"}, "TZ=UTC0", 0, "01/01/2000\n"},
        {{"date", "%Y %q%", "-2177452799"}, "TZ=UTC0", 0, "1901 %\n"},
        // Seconds that are no number, or lie before 1901.
        {{"date", "%Y", "-2177452800"}, "TZ=UTC0", 2, ""},
        {{"date", "%Y", "1e9"}, "TZ=UTC0", 2, ""},
        {{"date", "%Y"}, "TZ=UTC0", 2, ""},
    });
}
