// mifread: reads MIF files through the MIF reader, on a project of its own.
//
//   mifread trace [--state] [--catalogs] [--abort-at N] [--langpref TEXT] [--charset CS]
//                 [--keep] FILE
//       runs the reader's pass procedure with the tracing pass over FILE and prints its lines:
//       --state adds the reading state after each hook, --catalogs the document's catalogs
//       after fCleanup, --charset CS the text of each ParaLine_String converted to the charset
//       CS
//
//   mifread scan [--elements] [--langpref TEXT] [--keep] FILE
//       runs the scan step on FILE as the project's document (--elements: the project maps
//       elements to paragraphs) and prints, after "result" and "error", a "log" line (level,
//       text) per logged message, then one line per entry of the document's scan results, of
//       its scan record and of its link targets in the project, each starting with its set's
//       name
//
//   mifread book [--remove-front-matter] [--reorder] [--langpref TEXT] [--keep] FILE
//       lists the components of the book FILE through the reader's book driver, with the
//       project's options BookRemoveFrontMatter and BookReorderTOCIX on when asked; FILE is MIF
//       already, so the stand-in engine's copy of it is the book's MIF. After "result" and
//       "error" it prints one line "component", a tab and the absolute path per component, in
//       list order
//
// Each prints "result", a tab and 1 or 0, and "error", a tab and the escaped error text. The
// exit status is 0 when the read succeeded, 1 when it failed and 2 on a usage error. Paths inside
// the project's folder are printed with that folder written "<P>".
#include <clocale>

#include "mifread.h"

namespace mifread {
namespace {

constexpr tools::OptionSpec traceOptions[] = {{"--state", false},   {"--catalogs", false},
                                              {"--abort-at", true}, {"--langpref", true},
                                              {"--charset", true},  {"--keep", false}};

constexpr tools::OptionSpec scanOptions[] = {
    {"--elements", false}, {"--langpref", true}, {"--keep", false}};

constexpr tools::OptionSpec bookOptions[] = {{"--remove-front-matter", false},
                                             {"--reorder", false},
                                             {"--langpref", true},
                                             {"--keep", false}};

const tools::SubCommand subCommands[] = {
    {"trace",
     "[--state] [--catalogs] [--abort-at N] [--langpref TEXT] [--charset CS] [--keep] FILE",
     traceOptions, 1, 1, runTrace},
    {"scan", "[--elements] [--langpref TEXT] [--keep] FILE", scanOptions, 1, 1, runScan},
    {"book", "[--remove-front-matter] [--reorder] [--langpref TEXT] [--keep] FILE", bookOptions, 1,
     1, runBook},
};

}  // namespace
}  // namespace mifread

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    return tools::fDispatch("mifread", mifread::subCommands, argc, argv);
}
