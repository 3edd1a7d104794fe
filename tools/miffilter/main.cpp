// miffilter: runs the MIF-to-MIF filters on files, under an application object and the engine's
// application object for FrameMaker (type 0), on no project.
//
//   miffilter xref SRC DST BASE    copies SRC to DST through the cross-reference path filter,
//                                  resolving source paths against the document BASE
//   miffilter prep SRC DST         copies SRC to DST through the frame and table preparation
//                                  filter and prints its four collections: "dropped", a tab and
//                                  the ids; "frame", frame id, text rectangle ids; "table" and
//                                  "rect", the id, "frames=" and ids, "tables=" and ids; each
//                                  line by ascending id, fields by tabs, ids ascending and
//                                  joined by blanks
//   miffilter onepage [--table] MIF OUT ID WIDTH HEIGHT [OUT ID WIDTH HEIGHT]...
//                                  makes one one-page MIF writer on MIF and writes, for each
//                                  group of four, OUT around the frame (the table with --table)
//                                  of the MIF id ID, WIDTH by HEIGHT inches, in order on that
//                                  same writer; "result 1" or "result 0" for each
//
// Each prints "result 1" or "result 0"; the exit status is 0 when every result is 1, else 1,
// and 2 on a usage error.
#include <clocale>
#include <cstdio>
#include <filesystem>

#include "ToolApp.h"
#include "frameApp.h"
#include "miffilter.h"
#include "paths/bPathType.h"

namespace miffilter {
namespace {

constexpr tools::OptionSpec onePageOptions[] = {{"--table", false}};

const tools::SubCommand subCommands[] = {
    {"xref", "SRC DST BASE", {}, 3, 3, runXref},
    {"prep", "SRC DST", {}, 2, 2, runPrep},
    {"onepage", "[--table] MIF OUT ID WIDTH HEIGHT [OUT ID WIDTH HEIGHT]...", onePageOptions, 5, -1,
     runOnePage},
};

}  // namespace

bFile fHostFile(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return bFile(bPathType::eNative, bString(error ? path : absolute.string()), bString());
}

int fResult(bool result) {
    std::printf("result %d\n", result ? 1 : 0);
    return std::fflush(stdout) == 0 && result ? tools::kRan : tools::kUnreadable;
}

}  // namespace miffilter

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    tools::ToolApp app("miffilter");
    frameApp engine(vdtApp::eMainProgram);
    return tools::fDispatch("miffilter", miffilter::subCommands, argc, argv);
}
