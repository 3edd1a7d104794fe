#include "WMessage.h"

#include "WMainOptions.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "frameApp.h"
#include "zMessage.h"

int WShowFileMessage(zWindow* parent, unsigned id, const bString& path, unsigned style) {
    bString shown = path;
    if (frameAppExists()) {
        frameAppInfo().fConvertLocaleToDisplay(path, shown);
    }
    const bString text = bAppInfo().fGenMessage(id, shown);
    const zMessage box(parent, text, WMainIdentity::messageCaption, style);
    return box.answer();
}
