#include "app.h"

#include "vdtMacroMessages.h"

namespace macroeval {

MacroevalApp::MacroevalApp() : bApp("Test", "Macroeval", "1.0") {}

const bString& MacroevalApp::fLoadString(unsigned id) {
    const char* text = vdtMacroMsg::sfEnglish(id);
    text_ = text != nullptr ? text : "";
    return text_;
}

}  // namespace macroeval
