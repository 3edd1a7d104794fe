// pagegen: runs a generation without the GUI. It makes a project in a temporary folder from a
// template description, adds the MIF documents given, runs Generate All (or one document, or
// only the scans and the pre-conversion) and prints the result, the log and the files made.
// Arguments are taken as the bytes the shell passes; "--" ends the options.
//
// By default each document is copied into the project's "docs" folder first. With --link the
// documents are added where they lie, each at the end of the list, as the program's add command
// adds them: books keep their components and documents the files they name relatively beside
// them, and FrameMaker's own documents and books (the stand-in's form of them included) are
// made into MIF through FrameMaker, which the link starts when no client is published.
//
// A folder "Support" beside the description is copied into the project's support folder first,
// as the sample template brings its stylesheet, so that the generation copies its files into the
// output as a project made from the template would.
//
// With --again the same generation runs a second time on the same project and is reported after
// the first, under "=== again"; its list of files marks each file against the first run's:
// "unchanged" (the same bytes and modification time), "rewritten" (the same bytes written
// again), "changed" or "new".
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "ToolApp.h"
#include "ToolCommand.h"
#include "files/bcFileOperations.h"
#include "frameApp.h"
#include "frameProjectFolder.h"
#include "frameTemplateDescription.h"
#include "framepEnableEngine.h"
#include "link/framepPlatformCmd.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"

namespace {

constexpr const char* kUsageLine =
    "usage: pagegen [--name NAME] [--one ROW | --pre] [--show REL]... [--option NAME=VALUE]... "
    "[--keep] [--again] [--link [--condition NAME=show|hide]... [--start-wait MS]] [--] DESC "
    "DOCUMENT...";

struct Options {
    std::string name = "test";
    int one = 0;
    bool pre = false;
    bool keep = false;
    bool again = false;
    bool link = false;
    // -1: the link's own wait for a client after FrameMaker was started.
    long startWaitMs = -1;
    // Condition name and whether it is shown, in the order given.
    std::vector<std::pair<std::string, bool>> conditions;
    std::vector<std::string> shows;
    std::vector<std::pair<std::string, std::string>> overrides;
    std::string description;
    std::vector<std::string> documents;
};

int usage(const std::string& why = std::string()) {
    if (!why.empty()) {
        std::cerr << "pagegen: " << why << "\n";
    }
    std::cerr << kUsageLine << "\n";
    return tools::kUsage;
}

// Parses the command line; false after printing the usage line.
bool parse(int argc, char** argv, Options& options, std::string& why) {
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        const auto value = [&](std::string& out) {
            if (at + 1 >= argc) {
                why = argument + " needs a value";
                return false;
            }
            out = argv[++at];
            return true;
        };
        std::string text;
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--pre") {
            options.pre = true;
        } else if (argument == "--keep") {
            options.keep = true;
        } else if (argument == "--again") {
            options.again = true;
        } else if (argument == "--link") {
            options.link = true;
        } else if (argument == "--condition") {
            if (!value(text)) {
                return false;
            }
            const std::size_t equals = text.rfind('=');
            const std::string setting = equals == std::string::npos ? "" : text.substr(equals + 1);
            if (equals == std::string::npos || equals == 0 ||
                (setting != "show" && setting != "hide")) {
                why = "--condition needs NAME=show or NAME=hide";
                return false;
            }
            options.conditions.emplace_back(text.substr(0, equals), setting == "show");
        } else if (argument == "--start-wait") {
            unsigned long ms = 0;
            constexpr unsigned long day = 24UL * 60 * 60 * 1000;
            if (!value(text) || !tools::fParseNumber(text, day, ms)) {
                why = why.empty() ? "--start-wait needs milliseconds" : why;
                return false;
            }
            options.startWaitMs = static_cast<long>(ms);
        } else if (argument == "--name") {
            if (!value(options.name) || options.name.empty() ||
                options.name.find('/') != std::string::npos) {
                why = why.empty() ? "--name needs a file name" : why;
                return false;
            }
        } else if (argument == "--one") {
            unsigned long row = 0;
            if (!value(text) || !tools::fParseNumber(text, 100000, row) || row == 0) {
                why = why.empty() ? "--one needs a row from 1" : why;
                return false;
            }
            options.one = static_cast<int>(row);
        } else if (argument == "--show") {
            if (!value(text)) {
                return false;
            }
            options.shows.push_back(text);
        } else if (argument == "--option") {
            if (!value(text)) {
                return false;
            }
            const std::size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                why = "--option needs NAME=VALUE";
                return false;
            }
            options.overrides.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else {
            why = "unknown option " + argument;
            return false;
        }
    }
    if (options.pre && options.one != 0) {
        why = "--one and --pre exclude each other";
        return false;
    }
    if (!options.link && (!options.conditions.empty() || options.startWaitMs >= 0)) {
        why = "--condition and --start-wait need --link";
        return false;
    }
    if (operands.size() < 2) {
        why = "a description and at least one document are needed";
        return false;
    }
    options.description = operands[0];
    options.documents.assign(operands.begin() + 1, operands.end());
    // The copies into "docs" need distinct names; documents added where they lie do not.
    std::set<std::string> bases;
    for (const std::string& document : options.documents) {
        if (options.link) {
            break;
        }
        if (!bases.insert(std::filesystem::path(document).filename().string()).second) {
            why = "two documents named " + std::filesystem::path(document).filename().string();
            return false;
        }
    }
    return true;
}

// Every occurrence of the project folder's path written as <P>.
std::string hideFolder(std::string text, const std::string& folder) {
    for (std::size_t at = 0; (at = text.find(folder, at)) != std::string::npos;) {
        text.replace(at, folder.size(), "<P>");
        at += 3;
    }
    return text;
}

// Keeps the log entries since the last fClearLogMsg.
class PagegenApp : public tools::ToolApp {
  public:
    PagegenApp() : tools::ToolApp("Pagegen") {}
    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.emplace_back(level.aValue(), msg.str());
    }
    void fClearLogMsg() override { logged.clear(); }
    // Status texts are for a window; standard output carries only the report.
    void fStartStatus(const bString& msg) override { fSetStartStatus(msg); }
    void fEndStatus() override {
        bString current;
        fSetEndStatus(current);
    }
    std::vector<std::pair<int, std::string>> logged;
};

// Puts each condition into the defaults row's Show or Hide group with pass-through 0, out of the
// other group: the documents added later start from these settings, as from a template's.
void fSetConditions(vdtFileSet& project,
                    const std::vector<std::pair<std::string, bool>>& conditions) {
    vdtConditions& defaults = project.Files().Data().fAt(0).Conditions();
    for (const auto& [name, shown] : conditions) {
        while (defaults.fDeleteCondition(bString(name))) {
        }
        vdtConditions_Entry& group = shown ? defaults.Show() : defaults.Hide();
        auto* key = new bString(name);
        auto* flag = new bInt(0);
        if (group.fInsertData(key, flag) == 0) {
            delete key;
            delete flag;
        }
    }
}

// A file of the output folder as a run left it. Its time and bytes are read only for a run that
// is compared with another (--again): the report shows the size alone.
struct OutputFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::string bytes;
};
// By path relative to the project folder, in path order.
using OutputFiles = std::map<std::string, OutputFile>;

OutputFiles outputFiles(const std::string& folder, bool compared) {
    OutputFiles files;
    std::error_code failure;
    // The walk does not enter linked folders and passes linked files over, so each path it
    // gives is the project folder (a resolved path) followed by the file's place below it.
    const std::size_t prefix = folder.size() + 1;
    for (auto walk = std::filesystem::recursive_directory_iterator(folder + "/out", failure);
         !failure && walk != std::filesystem::recursive_directory_iterator();
         walk.increment(failure)) {
        if (!walk->is_regular_file() || walk->is_symlink()) {
            continue;
        }
        OutputFile& file = files[walk->path().string().substr(prefix)];
        file.size = walk->file_size();
        if (compared) {
            std::ifstream in(walk->path(), std::ios::binary);
            file.time = walk->last_write_time();
            file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

// How a file stands against an earlier run's files.
const char* sinceEarlier(const std::string& path, const OutputFile& file,
                         const OutputFiles& earlier) {
    const auto before = earlier.find(path);
    if (before == earlier.end()) {
        return "new";
    }
    if (before->second.bytes != file.bytes) {
        return "changed";
    }
    return before->second.time == file.time ? "unchanged" : "rewritten";
}

// The generation the options ask for, with the log cleared first.
bool run(const Options& options, vdtFileSet& project, PagegenApp& app, bString& message) {
    app.fClearLogMsg();
    if (options.pre) {
        return frameUpdateAllScan(project, message) && framePreConvertAll(project, message);
    }
    if (options.one != 0) {
        return frameConvert(project, bInt(options.one), message);
    }
    return frameConvertAll(project, message);
}

// The report of one run: its result, message, log, the files of the output folder (each marked
// against `earlier` when given) and the files asked to be shown.
void report(bool ok, const bString& message, const PagegenApp& app, const std::string& folder,
            const std::vector<std::string>& shows, const OutputFiles& files,
            const OutputFiles* earlier) {
    std::cout << "--- result\n" << (ok ? "true" : "false") << "\n";
    std::cout << "--- message\n" << tools::fEscaped(hideFolder(message.str(), folder)) << "\n";
    std::cout << "--- log\n";
    for (const auto& [level, text] : app.logged) {
        std::cout << level << "\t" << tools::fEscaped(hideFolder(text, folder)) << "\n";
    }
    std::cout << "--- files\n";
    for (const auto& [path, file] : files) {
        std::cout << path << "\t" << file.size;
        if (earlier != nullptr) {
            std::cout << "\t" << sinceEarlier(path, file, *earlier);
        }
        std::cout << "\n";
    }
    for (const std::string& show : shows) {
        const std::filesystem::path path = std::filesystem::path(folder) / show;
        std::ifstream in(path, std::ios::binary);
        if (!std::filesystem::is_regular_file(path) || !in) {
            std::cout << "--- missing " << show << "\n";
            continue;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::cout << "--- file " << show << "\n" << hideFolder(bytes, folder) << "\n";
    }
}

// Copies the folder "Support" beside the description, when there is one, into the project's
// support folder; false with the reason when it cannot be copied.
bool copySupport(const std::string& description, const std::string& folder, std::string& why) {
    std::error_code failure;
    const std::filesystem::path support =
        std::filesystem::absolute(description, failure).parent_path() / "Support";
    if (failure || !std::filesystem::is_directory(support, failure)) {
        return true;
    }
    const bFile from(bPathType::eNative, bString(support.string()), bFile::directory);
    const bFile to(bPathType::eNative, bString(folder + "/support"), bFile::directory);
    if (!bcCopyDirHier(from, to)) {
        why = support.string() + ": cannot be copied";
        return false;
    }
    return true;
}

// The engine's classes registered, before the engine application is made.
struct EngineEnabled {
    EngineEnabled() { framepEnableEngine(); }
};

// What a generation builds, in the order it is made (and destroyed in reverse).
struct Generation {
    PagegenApp app;
    EngineEnabled enabled;
    frameApp engine{vdtApp::eMainProgram};
    vdtFileSet project;
    frameTemplateDescription description;
};

// Whether the process ends without taking apart what the generation built, once everything it
// wrote is written and closed: the kernel takes back the memory at once, where destroying the
// project and the tables object by object costs about as long as building them did. Builds that
// check for leaks destroy everything. A linked run keeps the full ending: its objects stand for
// a FrameMaker session that they end in their own way.
bool leaveToExit(const Options& options) {
#ifdef PAGEGEN_LEAVE_TO_EXIT
    return !options.link;
#else
    (void)options;
    return false;
#endif
}

// Runs the generation on the project folder `folder`; the exit status.
int generate(const Options& options, const std::string& folder) {
    frameRegisterGenerationClasses(folder + "/install");
    auto generation = std::make_unique<Generation>();
    PagegenApp& app = generation->app;
    vdtFileSet& project = generation->project;
    frameSetProjectFolders(project, folder, options.name);

    frameTemplateDescription& description = generation->description;
    bString error;
    if (!description.fReadFile(options.description, project, error)) {
        std::cerr << "pagegen: " << error.str() << "\n";
        return tools::kUnreadable;
    }
    std::string why;
    if (!copySupport(options.description, folder, why)) {
        std::cerr << "pagegen: " << why << "\n";
        return tools::kUnreadable;
    }
    for (const auto& [name, value] : options.overrides) {
        if (!description.fSetOption(name, value, error)) {
            return usage(error.str());
        }
    }
    description.fApply(project);

    bString message;
    if (options.link) {
        fSetConditions(project, options.conditions);
        if (options.startWaitMs >= 0) {
            auto* platform =
                dynamic_cast<framepPlatformCmd*>(frameAppInfo().aCommand().aPlatform());
            if (platform != nullptr) {
                platform->aClock().fSetStartWaitMs(options.startWaitMs);
            }
        }
    }
    std::string unreadable;
    const bool added =
        frameAddDocuments(project, folder, options.documents, !options.link, unreadable, message);
    if (!unreadable.empty()) {
        std::cerr << "pagegen: " << unreadable << ": cannot be read\n";
        return tools::kUnreadable;
    }
    const bool ok = added && run(options, project, app, message);
    const OutputFiles first = outputFiles(folder, options.again);
    report(ok, message, app, folder, options.shows, first, nullptr);
    if (options.again) {
        std::cout << "=== again\n";
        // File times advance with the kernel's clock tick (a few milliseconds): a pause of
        // several ticks lets a file written again show a later time than the first run's.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        message = bString();
        const bool again = added && run(options, project, app, message);
        report(again, message, app, folder, options.shows, outputFiles(folder, true), &first);
    }
    if (leaveToExit(options)) {
        // Every page, image and the project's own files are closed by now: the generation
        // holds no open output.
        static_cast<void>(generation.release());
    }
    return tools::kRan;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    Options options;
    std::string why;
    if (!parse(argc, argv, options, why)) {
        return usage(why);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "pagegen.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "pagegen: cannot make a project folder\n";
        return tools::kUnreadable;
    }
    std::error_code failure;
    const std::string folder = std::filesystem::canonical(pattern, failure).string();
    if (!frameMakeProjectFolders(folder)) {
        std::cerr << "pagegen: cannot make a project folder\n";
        std::filesystem::remove_all(folder, failure);
        return tools::kUnreadable;
    }
    const int status = generate(options, folder);
    std::cout.flush();
    if (options.keep) {
        std::cerr << folder << "\n";
    } else {
        std::filesystem::remove_all(folder, failure);
    }
    if (leaveToExit(options)) {
        // The static objects and the threads' block lists hold nothing to write either.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
