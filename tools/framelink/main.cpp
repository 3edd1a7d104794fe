// framelink: the main program's end of the FrameMaker link from the shell ("send"), MIF made
// as a project's document gets it ("makemif"), and the pieces of a client program that a
// script needs to stand in for one: a listener that answers requests ("serve") and the binding
// property ("publish", "unpublish"). Arguments are taken as the bytes the shell passes; "--"
// ends the options.
#include <clocale>
#include <cstdio>

#include "frameApp.h"
#include "framelink.h"
#include "framepEnableEngine.h"

namespace framelink {
namespace {

constexpr tools::OptionSpec sendOptions[] = {
    {"--address", true}, {"--pause", true}, {"--start-wait", true}};
constexpr tools::OptionSpec makeMifOptions[] = {{"--address", true}};
constexpr tools::OptionSpec serveOptions[] = {
    {"--publish", false}, {"--requests", true}, {"--reply", true}, {"--ps", true}};

const tools::SubCommand subCommands[] = {
    {"send", "[--address HOST:PORT] [--pause MS] [--start-wait MS] OPERATION ARG...", sendOptions,
     1, -1, runSend},
    {"makemif", "[--address HOST:PORT] SOURCE FOLDER [TARGET]", makeMifOptions, 2, 3, runMakeMif},
    {"serve", "[--publish] [--requests N] [--reply TEXT]... [--ps FILE]", serveOptions, 0, 0,
     runServe},
    {"publish", "TEXT", {}, 1, 1, runPublish},
    {"unpublish", "", {}, 0, 0, runUnpublish},
};

}  // namespace

void printLine(const char* label, std::string_view text) {
    std::printf("%s %s\n", label, tools::fEscaped(text).c_str());
    std::fflush(stdout);
}

// The status line replaces the base's plain echo of the text.
void FramelinkApp::fStartStatus(const bString& msg) {
    fSetStartStatus(msg);
    printLine("status", msg.view());
}

void FramelinkApp::fEndStatus() {
    bString current;
    fSetEndStatus(current);
}

void FramelinkApp::fLogMsg(const bString& msg, const bInt& level) {
    const std::string label = "log " + std::to_string(level.aValue());
    printLine(label.c_str(), msg.view());
}

}  // namespace framelink

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    framelink::FramelinkApp app;
    framepEnableEngine();
    frameApp engine(vdtApp::eMainProgram);
    return tools::fDispatch("framelink", framelink::subCommands, argc, argv);
}
