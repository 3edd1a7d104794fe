/*
 * Fetches message texts from the application object when one exists and otherwise from the
 * built-in English table, where an unknown number gives the empty text.
 */
#include "vdtMessages.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"

namespace vdtMsg {

namespace {

bString english(unsigned id) {
    const char* text = sfEnglish(id);
    return text != nullptr ? bString(text) : bString();
}

}  // namespace

bString sfLoad(unsigned id) {
    return bAppExists() ? bAppInfo().fLoadString(id) : english(id);
}

bString sfGen(unsigned id) {
    return bAppExists() ? bAppInfo().fGenMessage(id) : english(id);
}

}  // namespace vdtMsg
