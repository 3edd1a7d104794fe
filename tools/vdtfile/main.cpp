// vdtfile: makes, reads and inspects stored model objects from the shell.
//   vdtfile make ID             a new object of the class id, as a bare portable stream
//   vdtfile get FILE [PATH]     the object PATH selects in the graph FILE holds ("-": stdin)
//   vdtfile status FILE [PATH]  its construct status, then the messages logged while reading
//   (get and status take --project before FILE to read it as a project file)
//   vdtfile type FILE           how the project reader classifies FILE
//   vdtfile read FILE           reads FILE as a project file: the result, then what was logged
//   vdtfile save IN OUT         reads IN as a project file and saves it to OUT: "saved", or
//                               the failure flags and, on a line "reason ...", why when the
//                               model says
//   vdtfile new TEMPLATE NAME PARENT  makes and saves the project NAME in PARENT from TEMPLATE
//                               and prints its file
//   (save and new print how the read went only when it failed)
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RWFactory.h"
#include "RWpstream.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFile.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "tokens/vdtpObject.h"
#include "vdtfileApp.h"
#include "vdtfileObjects.h"

namespace {

using Arguments = std::vector<std::string>;

// Exit codes.
constexpr int eOk = 0;
constexpr int eNotFound = 1;
constexpr int eUnreadable = 2;
constexpr int eUsage = 2;
constexpr int eSaveFailed = 3;

std::string logLine(const vdtfileApp::Logged& logged) {
    return "log " + std::to_string(logged.level) + " " +
           vdtfile::fEscaped(std::string(logged.text.view())) + "\n";
}

int make(vdtfileApp&, const Arguments& args) {
    const std::string& id = args[0];
    unsigned long number = 0;
    const bool digits =
        !id.empty() && id.size() <= 5 && id.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        number = std::stoul(id);
    }
    std::unique_ptr<RWCollectable> object(
        digits && number <= 0xffff ? rwCreateFromFactory(static_cast<RWClassID>(number)) : nullptr);
    if (!object) {
        std::fprintf(stderr, "unknown class %s\n", id.c_str());
        return eNotFound;
    }
    if (auto* dictionary = dynamic_cast<vdtpObject*>(object.get())) {
        dictionary->fConstruct();
    }
    RWpostream out(std::cout);
    out << object.get();
    out.flush();
    return out.good() ? eOk : eUnreadable;
}

// A command-line path as a file value: relative paths are taken from the working folder.
bFile commandLineFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return bFile(bPathType::eNative, bString(error ? path : absolute.string()), bString());
}

// What the project reader made of a file.
struct ProjectRead {
    bool read = false;
    bool attempted = false;
    vdtpObject::ConstructMessage status = vdtpObject::eConstructFailed;
    std::unique_ptr<vdtFileSet> project;
};

ProjectRead constructProject(const std::string& path) {
    ProjectRead result;
    vdtFileSet* project = nullptr;
    result.read = vdtFileSet::fConstructFromFile(commandLineFile(path), project, result.attempted,
                                                 result.status);
    result.project.reset(project);
    return result;
}

// Reads FILE as the project reader does.
bool readAsProject(const std::string& path, std::unique_ptr<RWCollectable>& root,
                   std::string& message) {
    ProjectRead result = constructProject(path);
    root = std::move(result.project);
    message = "no project read from " + path + " (status " + std::to_string(result.status) + ")";
    return result.read;
}

// Reads FILE ([--project] FILE: as a project file) and selects PATH; prints what went wrong and
// gives the exit code when it fails.
bool readAndSelect(const Arguments& given, std::unique_ptr<RWCollectable>& root,
                   RWCollectable*& selected, int& code) {
    const bool asProject = given[0] == "--project";
    const Arguments args(given.begin() + (asProject ? 1 : 0), given.end());
    if (args.empty() || args.size() > 2) {
        std::fputs("usage: vdtfile get|status [--project] FILE [PATH]\n", stderr);
        code = eUsage;
        return false;
    }
    std::string message;
    if (!(asProject ? readAsProject(args[0], root, message)
                    : vdtfile::fRead(args[0], root, message))) {
        std::fprintf(stderr, "%s\n", message.c_str());
        code = eUnreadable;
        return false;
    }
    std::string failedStep;
    if (!vdtfile::fSelect(root.get(), args.size() > 1 ? args[1] : std::string(), selected,
                          failedStep)) {
        std::fprintf(stderr, "no such step: %s\n", failedStep.c_str());
        code = eNotFound;
        return false;
    }
    return true;
}

int get(vdtfileApp& app, const Arguments& args) {
    std::unique_ptr<RWCollectable> root;
    RWCollectable* selected = nullptr;
    int code = eOk;
    const bool found = readAndSelect(args, root, selected, code);
    for (const vdtfileApp::Logged& logged : app.aLogged()) {
        std::fputs(logLine(logged).c_str(), stderr);
    }
    if (found) {
        std::fputs(vdtfile::fPrinted(selected).c_str(), stdout);
    }
    return code;
}

int status(vdtfileApp& app, const Arguments& args) {
    std::unique_ptr<RWCollectable> root;
    RWCollectable* selected = nullptr;
    int code = eOk;
    if (!readAndSelect(args, root, selected, code)) {
        return code;
    }
    auto* dictionary = dynamic_cast<const vdtpObject*>(selected);
    std::string printed =
        dictionary != nullptr ? std::to_string(dictionary->aConstructStatus()) + "\n" : "-\n";
    for (const vdtfileApp::Logged& logged : app.aLogged()) {
        printed += logLine(logged);
    }
    std::fputs(printed.c_str(), stdout);
    return eOk;
}

int type(vdtfileApp&, const Arguments& args) {
    bFile file = commandLineFile(args[0]);
    bool xml = false;
    bool project = false;
    bool fileSet = false;
    if (!vdtFileSet::fQueryFileType(file, xml, project, fileSet)) {
        std::fputs("missing\n", stdout);
        return eNotFound;
    }
    std::printf("project %d fileset %d xml %d\n", project, fileSet, xml);
    return eOk;
}

enum class Report { eAlways, eOnFailure };

// Reads a project file and prints how the read went, as `read` does: always, or only when it
// failed (the commands that go on to save print what the save did instead).
bool readProject(vdtfileApp& app, const std::string& path, std::unique_ptr<vdtFileSet>& owned,
                 Report report) {
    ProjectRead result = constructProject(path);
    owned = std::move(result.project);
    if (result.read && report == Report::eOnFailure) {
        return true;
    }
    std::string printed = "read " + std::to_string(result.read) + " attempted " +
                          std::to_string(result.attempted) + " status " +
                          std::to_string(result.status) + "\n";
    for (const vdtfileApp::Logged& logged : app.aLogged()) {
        printed += logLine(logged);
    }
    std::fputs(printed.c_str(), stdout);
    return result.read;
}

int read(vdtfileApp& app, const Arguments& args) {
    std::unique_ptr<vdtFileSet> project;
    return readProject(app, args[0], project, Report::eAlways) ? eOk : eNotFound;
}

// Saves the project to `file` in the current type; prints how a save failed, and why when the
// model says.
bool saveProject(vdtFileSet& project, const bFile& file) {
    bool openFailed = false;
    bool writeFailed = false;
    bString reason;
    if (vdtFileSet::fSaveToVDTFile(file, bFile::vdtFileSet70, project, openFailed, writeFailed,
                                   reason)) {
        return true;
    }
    std::printf("openFailed %d writeFailed %d\n", openFailed, writeFailed);
    if (reason.length() != 0) {
        std::printf("reason %s\n", vdtfile::fEscaped(std::string(reason.view())).c_str());
    }
    return false;
}

int save(vdtfileApp& app, const Arguments& args) {
    std::unique_ptr<vdtFileSet> project;
    if (!readProject(app, args[0], project, Report::eOnFailure)) {
        return eNotFound;
    }
    if (!saveProject(*project, commandLineFile(args[1]))) {
        return eSaveFailed;
    }
    std::fputs("saved\n", stdout);
    return eOk;
}

int makeProject(vdtfileApp& app, const Arguments& args) {
    std::unique_ptr<vdtFileSet> project;
    if (!readProject(app, args[0], project, Report::eOnFailure)) {
        return eNotFound;
    }
    if (!project->fConvertToNewProject(bString(args[1]), commandLineFile(args[2]))) {
        std::fputs("conversion failed\n", stdout);
        return eSaveFailed;
    }
    if (!saveProject(*project, project->FileInfo())) {
        return eSaveFailed;
    }
    std::printf("%s\n", project->FileInfo().aAbsPath().data());
    return eOk;
}

struct Command {
    const char* name;
    const char* usage;
    std::size_t minArgs;
    std::size_t maxArgs;
    int (*run)(vdtfileApp&, const Arguments&);
};

const Command commands[] = {
    {"make", "ID", 1, 1, make},
    {"get", "[--project] FILE [PATH]", 1, 3, get},
    {"status", "[--project] FILE [PATH]", 1, 3, status},
    {"type", "FILE", 1, 1, type},
    {"read", "FILE", 1, 1, read},
    {"save", "IN OUT", 2, 2, save},
    {"new", "TEMPLATE NAME PARENT", 3, 3, makeProject},
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : commands) {
        std::fprintf(stderr, "  vdtfile %s %s\n", command.name, command.usage);
    }
    return eUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc < 2) {
        return usage();
    }
    const Arguments args(argv + 2, argv + argc);
    for (const Command& command : commands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            if (args.size() < command.minArgs || args.size() > command.maxArgs) {
                return usage();
            }
            bpEnableRuntimeObjects();
            bpEnablePlatformRuntimeObjects();
            vdtpEnableModelClasses();
            vdtfileApp app;
            return command.run(app, args);
        }
    }
    return usage();
}
