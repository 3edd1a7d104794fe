// What the tests that run pagegen over documents share: the fixtures folder, a run over a
// template description written to a scratch folder, and the files and log lines of its report.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace pagegentest {

// A MIF fixture of the engine's tests.
inline std::string fixture(const std::string& name) {
    return std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/fixtures/" + name;
}

// The paragraph styles wrap their text; the page style wraps the body.
inline constexpr const char* kStyles = R"(style paragraph Body
  Macro <p>$DATA;</p>
  Options 0x02
style paragraph Heading1
  Macro <h1>$DATA;</h1>
  Options 0x02
style page Default
  Macro <html><body>$DATA;</body></html>
  prop raz:extension html
)";

// A table style: the table, body rows and cells, heading rows and cells, and body cells that
// span.
inline constexpr const char* kTableStyle = R"(style table Default
  Macro <table>$DATA;</table>
  Notes <tr>$DATA;</tr>
  Cell <tr class="h">$DATA;</tr>
  Open <th>$DATA;</th>
  OpenPad <td>$DATA;</td>
  ClosePad <td span=$CELLCOLSPAN;>$DATA;</td>
)";

inline void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PagegenRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tooltest::built("pagegen")) {
            GTEST_SKIP() << "pagegen is not built";
        }
    }
    // Generates the documents under the description (with the options given before it and the
    // shell assignments of `environment`, such as "LC_ALL=C.UTF-8") and gives the report.
    tooltest::ToolRun fRun(const std::string& description, const std::vector<std::string>& shown,
                           const std::vector<std::string>& documents,
                           const std::vector<std::string>& options = {},
                           const std::string& environment = "") {
        write(scratch / "p.desc", description);
        std::vector<std::string> arguments = options;
        for (const std::string& show : shown) {
            arguments.push_back("--show");
            arguments.push_back(show);
        }
        arguments.push_back(scratch / "p.desc");
        arguments.insert(arguments.end(), documents.begin(), documents.end());
        return tooltest::runTool("pagegen", arguments, environment);
    }
    // The bytes of a shown file, "--- missing" when pagegen did not find it.
    static std::string fShown(const std::string& output, const std::string& name) {
        const std::string head = "--- file " + name + "\n";
        const std::size_t at = output.find(head);
        if (at == std::string::npos) {
            return "--- missing";
        }
        const std::size_t from = at + head.size();
        const std::size_t next = output.find("\n--- ", from);
        return output.substr(from, (next == std::string::npos ? output.size() - 1 : next) - from);
    }
    // The texts of the log lines at the level, in order.
    static std::vector<std::string> fLogAt(const tooltest::ToolRun& run, int level) {
        std::vector<std::string> texts;
        for (const std::string& line : tooltest::linesStarting(run, std::to_string(level) + "\t")) {
            texts.push_back(line.substr(line.find('\t') + 1));
        }
        return texts;
    }

    ScratchFolder scratch{"pagegen-run"};
};

}  // namespace pagegentest
