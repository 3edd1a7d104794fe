// Tests that start other programs: a scratch folder for fake programs, PATH set to folders of
// the test's choosing for the length of a scope, fake programs that log how they were run, and
// a look at this process's dead children.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fakeprog {

// The arguments of each run of a logging fake program, in the order the runs were logged.
using Runs = std::vector<std::vector<std::string>>;

// A line that begins each run in a log: no argument the tests pass is this text.
inline const char* const kRunMark = "=== run";

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One entry of a process under /proc; empty when the process is gone, also when it ends while
// the entry is read (the read then fails with "no such process", which a stream throws for).
inline std::string readProcEntry(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return got < 0 ? std::string() : text;
}

// Writes an executable shell script.
inline void writeScript(const std::string& path, const std::string& body) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "#!/bin/sh\n" << body;
    }
    chmod(path.c_str(), 0755);
}

// Shell text that appends this run's arguments to LOG, the run mark first and one argument a
// line, in a single write so that runs of programs not waited for do not interleave. It uses
// shell built-ins only, so it works with PATH holding nothing but the fake programs.
inline std::string logRunText(const std::string& log) {
    return std::string("entry='") + kRunMark +
           "'\n"
           "for a in \"$@\"; do entry=\"$entry\n$a\"; done\n"
           "printf '%s\\n' \"$entry\" >> '" +
           log + "'\n";
}

// A fake browser: logs its runs to LOG, answers "-version" with `versionStatus`, a run with
// "-remote" among its arguments with `remoteStatus`, and anything else with 0.
inline void writeFakeBrowser(const std::string& path, const std::string& log, int versionStatus,
                             int remoteStatus) {
    writeScript(path, logRunText(log) + "[ \"$1\" = -version ] && exit " +
                          std::to_string(versionStatus) +
                          "\n"
                          "for a in \"$@\"; do [ \"$a\" = -remote ] && exit " +
                          std::to_string(remoteStatus) +
                          "; done\n"
                          "exit 0\n");
}

// The runs logged in LOG (none when it does not exist).
inline Runs readRuns(const std::string& log) {
    Runs runs;
    std::istringstream in(readFile(log));
    std::string line;
    while (std::getline(in, line)) {
        if (line == kRunMark) {
            runs.emplace_back();
        } else if (!runs.empty()) {
            runs.back().push_back(line);
        }
    }
    return runs;
}

// Polls until the check holds or about ten seconds have passed; true when it held.
inline bool eventually(const std::function<bool()>& check) {
    for (int i = 0; i < 500; ++i) {
        if (check()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return check();
}

// The runs in LOG once there are `count` of them (or what there is after the wait).
inline Runs awaitRuns(const std::string& log, std::size_t count) {
    eventually([&] { return readRuns(log).size() >= count; });
    return readRuns(log);
}

// The runs in LOG once there are `count` of them, after a moment more for any run not waited
// for that would come after them.
inline Runs settledRuns(const std::string& log, std::size_t count) {
    awaitRuns(log, count);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return readRuns(log);
}

// Whether one of the browsers that the help client looks for by absolute path is installed: a
// machine that has one answers where a test expects no browser at all.
inline bool absoluteBrowserInstalled() {
    for (const char* path : {"/opt/netscape/netscape", "/usr/local/bin/netscape",
                             "/usr/bin/netscape", "/opt/mozilla/mozilla", "/usr/local/bin/mozilla",
                             "/usr/bin/mozilla", "/usr/local/microsoft/bin/iexplorer"}) {
        if (access(path, X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// The ids of this process's children that have ended and were not waited for.
inline std::vector<int> zombieChildren() {
    std::vector<int> zombies;
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return zombies;
    }
    while (const dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // "pid (comm) state ppid ...": the name may hold blanks and parentheses.
        const std::string stat = readProcEntry("/proc/" + name + "/stat");
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        if (state == "Z" && parent == self) {
            zombies.push_back(std::stoi(name));
        }
    }
    closedir(proc);
    return zombies;
}

// An environment variable set, or unset for a null value, for the length of a scope; restored
// when the scope ends.
class EnvScope {
  public:
    EnvScope(const std::string& name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name.c_str())) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ~EnvScope() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// PATH as the test sets it, restored when the scope ends.
class PathScope : public EnvScope {
  public:
    explicit PathScope(const std::string& path) : EnvScope("PATH", path.c_str()) {}
};

// A scratch folder removed with everything below it, with a "bin" folder for fake programs.
class FakeProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fakeprog.XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        bin = root + "/bin";
        std::filesystem::create_directory(bin);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string path(const std::string& relative) const { return root + "/" + relative; }

    std::string root;
    std::string bin;
};

}  // namespace fakeprog
