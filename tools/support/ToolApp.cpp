/*
 * Joins the English message tables of the libraries into one lookup and hands it to the
 * application object. A message number is offered to the library tables in turn and to the local
 * table of failed commands last; the first table that has a text for it decides. The constructor
 * passes this lookup to the text-table base, which is how the messages reach a tool.
 */
#include "ToolApp.h"

#include "convert/frameConvertMessages.h"
#include "frameLinkMessages.h"
#include "mifmake/frameMifMessages.h"
#include "read/frameMifReadMessages.h"
#include "road/frameRoadMessages.h"
#include "vdtMacroMessages.h"

namespace tools {
namespace {

// The failures of running a command (bProcess), which a template's EXECUTE reports.
constexpr bMessageText processEnglish[] = {
    {6000,
     "The application was unable to execute the command\n%s\nbecause the specified file or path "
     "was not found."},
    {6001,
     "The application was unable to execute the command\n%s\nbecause the system is running "
     "low on resources."},
    {6002,
     "The application was unable to execute the command\n%s\nbecause there were too many "
     "processes already running."},
    {6003, "The application was unable to execute the command\n%s\nbecause of an unknown error."},
};

constexpr const char* processMessage(unsigned id) {
    return bfMessageText(processEnglish, id);
}

}  // namespace

const char* englishMessage(unsigned id) {
    // The elements of a braced list must share one type, so processMessage gives the local table
    // the signature of the library lookups.
    for (const auto lookup :
         {vdtMacroMsg::sfEnglish, frameLinkMsg::sfEnglish, frameMifMsg::sfEnglish,
          frameMifReadMsg::sfEnglish, frameRoadMsg::sfEnglish, frameConvertMsg::sfEnglish,
          processMessage}) {
        if (const char* text = lookup(id)) {
            return text;
        }
    }
    return nullptr;
}

ToolApp::ToolApp(const bString& product) : bpTextTableApp("Test", product, "1.0", englishMessage) {}

}  // namespace tools
