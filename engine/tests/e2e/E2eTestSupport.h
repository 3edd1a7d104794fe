// The end-to-end runs of the generation road: a fixture folder beside this file holds the run's
// own documents, its "fixture.txt" and its expected report "expected.txt". The first lines of
// fixture.txt, each beginning with "#", say what the fixture checks. Then come, one a line:
// commands of the built tools given before the run (such as "fmhost ctl $FMHOME/fmhost.ctl
// ps-delay 3"), the pagegen command line, and commands of the built tools run after it, whose
// output joins the report under a line "--- " and the command as written. Words are split at
// blanks, and a word is rewritten by its head:
//   NAME.desc     a template description beside this file
//   C/NAME        a file of the real MIF corpus (a run that needs one skips without the corpus)
//   E/NAME        a document of the runs' own (docs/ beside this file)
//   F/NAME        a file of the fixture folder
//   D/NAME        a file of the test's own scratch folder (the test makes it)
//   P/NAME        a file of the run's project folder (in commands after the run)
//   $FMHOME/NAME  a file of the FrameMaker home of a run through FrameMaker
// The report is compared with expected.txt after normalising: dates and times written as
// "<DATE>", the corpus, own documents', fixture, scratch and project folders as "<C>", "<E>",
// "<F>", "<S>" and "<P>" (pagegen itself writes its project folder so).
//
// With PAGESMITH_REGENERATE_EXPECTED set to 1 in the environment (./test.sh
// --regenerate-expected), each run writes its normalised report over expected.txt instead of
// comparing, for review with git diff.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CorpusDir.h"
#include "FakePrograms.h"
#include "ToolRun.h"

namespace e2etest {

inline std::string folder() {
    return std::string(PAGESMITH_SOURCE_DIR) + "/engine/tests/e2e";
}

inline bool regenerating() {
    const char* value = std::getenv("PAGESMITH_REGENERATE_EXPECTED");
    return value != nullptr && std::string(value) == "1";
}

// Every occurrence of `from` in the text written as `to`.
inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A fixture: its purpose, its pagegen words, the commands before and after the run, and its
// folder.
struct Fixture {
    std::string name;
    std::string path;
    std::string purpose;
    std::vector<std::string> words;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

inline std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

inline Fixture readFixture(const std::string& name) {
    Fixture fixture;
    fixture.name = name;
    fixture.path = folder() + "/" + name;
    std::istringstream lines(fakeprog::readFile(fixture.path + "/fixture.txt"));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = wordsOf(line);
        if (line.rfind("#", 0) == 0) {
            fixture.purpose += line + "\n";
        } else if (words.empty()) {
            continue;
        } else if (fixture.words.empty() && words.front() == "pagegen") {
            fixture.words = words;
        } else {
            (fixture.words.empty() ? fixture.before : fixture.after).push_back(line);
        }
    }
    return fixture;
}

// The end-to-end runs: a scratch folder (with D/ for documents the test makes) and the fixture's
// pagegen run, its report normalised and compared with the expected one.
class E2eTest : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        for (const char* tool : {"pagegen", "framelink"}) {
            if (!tooltest::built(tool)) {
                GTEST_SKIP() << tool << " is not built";
            }
        }
        std::filesystem::create_directory(path("D"));
    }
    void TearDown() override {
        std::error_code ignored;
        for (const std::string& kept : keptProjects) {
            std::filesystem::remove_all(kept, ignored);
        }
        FakeProgramTest::TearDown();
    }

    // Whether a fixture's words use the corpus.
    static bool usesCorpus(const Fixture& fixture) {
        for (const std::string& word : fixture.words) {
            if (word.rfind("C/", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    std::string fWord(const Fixture& fixture, const std::string& word) const {
        if (word.ends_with(".desc") && word.find('/') == std::string::npos) {
            return folder() + "/" + word;
        }
        const struct {
            const char* head;
            std::string path;
        } heads[] = {{"C/", pagesmithCorpusDir()},
                     {"E/", folder() + "/docs"},
                     {"F/", fixture.path},
                     {"D/", path("D")},
                     {"P/", project},
                     {"$FMHOME/", fmHome}};
        for (const auto& head : heads) {
            if (word.rfind(head.head, 0) == 0) {
                return head.path + "/" + word.substr(std::string_view(head.head).size());
            }
        }
        return word;
    }

    // The report normalised: dates and times, then the folders.
    std::string fNormalised(const std::string& report, const Fixture& fixture) const {
        static const std::regex date("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
        std::string text = std::regex_replace(report, date, "<DATE>");
        text = replaceAll(text, pagesmithCorpusDir(), "<C>");
        text = replaceAll(text, folder() + "/docs", "<E>");
        text = replaceAll(text, fixture.path, "<F>");
        text = replaceAll(text, project, "<P>");
        return replaceAll(text, root, "<S>");
    }

    // Runs a command line of the fixture's, its words rewritten, with the built tools first on
    // the search path.
    tooltest::ToolRun fCommand(const Fixture& fixture, const std::string& line) const {
        std::string command;
        for (const std::string& word : wordsOf(line)) {
            command += (command.empty() ? "" : " ") + tooltest::shellWord(fWord(fixture, word));
        }
        return tooltest::runLine(command + " </dev/null");
    }
    // The commands the fixture gives before its run; each must succeed.
    void fRunBefore(const Fixture& fixture) const {
        for (const std::string& line : fixture.before) {
            const tooltest::ToolRun run = fCommand(fixture, line);
            EXPECT_EQ(run.status, 0) << line << "\n" << run.output;
        }
    }

    // Runs pagegen with the fixture's words (the first, "pagegen", dropped; `extra` options put
    // in front of them), with --keep, after the shell text `environment` (such as "unset
    // DISPLAY;"). The project folder is kept in `project` and removed when the test ends.
    tooltest::ToolRun fPagegen(const Fixture& fixture, const std::vector<std::string>& extra = {},
                               const std::string& environment = "") {
        std::string line = environment + " cd " + tooltest::shellWord(root) + " && " +
                           tooltest::shellWord(tooltest::toolPath("pagegen")) + " --keep";
        for (const std::string& word : extra) {
            line += " " + tooltest::shellWord(word);
        }
        for (std::size_t at = 1; at < fixture.words.size(); ++at) {
            line += " " + tooltest::shellWord(fWord(fixture, fixture.words[at]));
        }
        // A FrameMaker that the run starts keeps what it inherits open: the report goes to files,
        // so that the run ends when pagegen does.
        const std::string out = path("pagegen.out");
        const std::string err = path("pagegen.err");
        tooltest::ToolRun run = tooltest::runLine(line + " >" + tooltest::shellWord(out) + " 2>" +
                                                  tooltest::shellWord(err) + " </dev/null");
        run.output = fakeprog::readFile(out);
        run.error = fakeprog::readFile(err);
        project = run.error.substr(0, run.error.find('\n'));
        if (!project.empty()) {
            keptProjects.push_back(project);
        }
        return run;
    }

    // Runs the fixture and the commands after it, and compares the normalised report with
    // expected.txt (or writes it). The run's output holds pagegen's report alone.
    tooltest::ToolRun fRunFixture(const Fixture& fixture, const std::string& environment = "") {
        const tooltest::ToolRun run = fPagegen(fixture, {}, environment);
        EXPECT_EQ(run.status, 0) << run.error;
        std::string report = run.output;
        for (const std::string& line : fixture.after) {
            const tooltest::ToolRun after = fCommand(fixture, line);
            report += "--- " + line + "\n" + after.output;
            if (after.status != 0) {
                report += "--- status " + std::to_string(after.status) + "\n";
            }
        }
        fExpect(fixture, fNormalised(report, fixture));
        return run;
    }

    void fExpect(const Fixture& fixture, const std::string& report) const {
        const std::string expected = fixture.path + "/expected.txt";
        if (regenerating()) {
            std::ofstream(expected, std::ios::binary | std::ios::trunc) << report;
            std::cout << "regenerated " << expected << "\n";
            return;
        }
        EXPECT_EQ(report, fakeprog::readFile(expected))
            << fixture.purpose << "(PAGESMITH_REGENERATE_EXPECTED=1 writes the report over "
            << expected << ")";
    }

    // The project folder of the last run.
    std::string project;
    // FrameMaker's home folder, for a run through FrameMaker.
    std::string fmHome;
    std::vector<std::string> keptProjects;
};

}  // namespace e2etest
