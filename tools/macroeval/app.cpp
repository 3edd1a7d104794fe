/*
 * Hands the base class three fixed strings and the message lookup.
 */
#include "app.h"

#include "vdtMacroMessages.h"

namespace macroeval {

MacroevalApp::MacroevalApp() : bpTextTableApp("Test", "Macroeval", "1.0", vdtMacroMsg::sfEnglish) {}

}  // namespace macroeval
