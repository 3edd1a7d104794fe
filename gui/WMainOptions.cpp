/*
 * Lists the main window's options with their default texts and derives a language code from option
 * "langpref", first as asked for, then limited to the four codes listed below.
 */
#include "WMainOptions.h"

#include "app/bApp.h"
#include "app/bpcAsciiCase.h"
#include "bClassIds.h"
#include "bzApp.h"

// The default template set is the sample the installation ships.
const bpOption WMainOptions[] = {
    {"recentlyset", nullptr, bClassId::bSlistbFile},
    {"defaultviewer", "2", bClassId::bInt},
    {"ondoubleclick", nullptr, bClassId::bInt},
    {"autolauncher", "1", bClassId::bInt},
    {"removetemps", "0", bClassId::bInt},
    {"langpref", "system", bClassId::bString},
    {"projectdir", "$ZUVEZIZUDEZ/projects/", bClassId::bFile},
    {"templatedir", "$ZUVEZIZUDEZ/templates/", bClassId::bFile},
    {"templatedef", "Sample", bClassId::bString},
    {"defaultproduct", "maker", bClassId::bString},
    {nullptr, nullptr, 0},
};

// Ends with a null pointer, as WMainOptions ends with a row of null name; new options go before
// that row.
const bpOption* const WMainOptionTables[] = {bzFrameworkOptions, WMainOptions, nullptr};

bString WLanguageCode(const bApp& app) {
    bString language;
    app.fGetOption("langpref", language);
    // Exactly "system": another spelling is taken as a language of its own ("Sy", English).
    if (language == "system") {
        language = app.aSystemLanguage();
    }
    // Lowered and cut to two characters, so "French" gives "fr"; a shorter or empty text passes
    // through uncut.
    const std::string lowered = bpcAsciiLowered(language.view());
    const std::string code = lowered.substr(0, 2);
    return bString(code.data(), code.size());
}

// The help address uses the result as a folder name. "German" becomes "ge", not "de", and so falls
// back to "en".
bString WInstalledLanguageCode(const bApp& app) {
    static constexpr const char* kInstalled[] = {"en", "fr", "de", "ja"};
    const bString code = WLanguageCode(app);
    for (const char* known : kInstalled) {
        if (code == known) {
            return code;
        }
    }
    return "en";
}
