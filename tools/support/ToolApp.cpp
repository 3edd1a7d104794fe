#include "ToolApp.h"

#include "frameLinkMessages.h"
#include "mifmake/frameMifMessages.h"
#include "vdtMacroMessages.h"

namespace tools {

const char* englishMessage(unsigned id) {
    for (const auto lookup :
         {vdtMacroMsg::sfEnglish, frameLinkMsg::sfEnglish, frameMifMsg::sfEnglish}) {
        if (const char* text = lookup(id)) {
            return text;
        }
    }
    return nullptr;
}

ToolApp::ToolApp(const bString& product) : bpTextTableApp("Test", product, "1.0", englishMessage) {}

}  // namespace tools
