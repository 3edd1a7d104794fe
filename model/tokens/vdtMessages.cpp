/*
 * Each message comes from the application object when one exists, and otherwise from the built-in
 * English table, where an unknown number gives an empty string and "%s" places are filled here.
 */
#include "tokens/vdtMessages.h"

#include <string>
#include <string_view>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"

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

bString sfGen(unsigned id, const bString& first, const bString& second) {
    if (bAppExists()) {
        return bAppInfo().fGenMessage(id, first, second);
    }
    const std::string_view text = english(id).view();
    const bString* const arguments[] = {&first, &second};
    std::string filled;
    std::size_t used = 0;
    // Only the message is scanned, so a "%s" inside an argument is copied as it stands. With "a"
    // and "b", "%s-%s-%s" becomes "a-b-": the third place finds used at 2 and adds nothing.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, 2) == "%s") {
            if (used < 2) {
                filled += arguments[used]->view();
            }
            ++used;
            // Steps over the "s"; the loop's own increment passes the other character.
            ++at;
        } else {
            filled += text[at];
        }
    }
    return bString(filled);
}

bString sfShownPath(const bString& path) {
    bString shown = path;
    if (frameAppExists()) {
        frameAppInfo().fConvertLocaleToDisplay(path, shown);
    }
    return shown;
}

}  // namespace vdtMsg
