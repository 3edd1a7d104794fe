// bprobe levels NAME:LEVEL...: the level families of paragraph styles. Builds a new style set,
// inserts into its Paragraphs table, for each argument in order, a style named by the text
// before the argument's last ":" whose Level is the decimal after it, builds the families and
// prints "NAME PARENT" for each name that has a parent, in the order of the arguments.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bpEnableRuntimeObjects.h"
#include "command.h"
#include "styles/vdtStyleLevelInfo.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

struct Style {
    std::string name;
    int level;
};

bool parseStyle(const std::string& argument, Style& style) {
    const std::size_t colon = argument.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string digits = argument.substr(colon + 1);
    errno = 0;
    char* end = nullptr;
    const long level = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || errno == ERANGE || level < INT_MIN || level > INT_MAX) {
        return false;
    }
    style = {argument.substr(0, colon), static_cast<int>(level)};
    return true;
}

int runLevels(int argc, char** argv) {
    std::vector<Style> styles;
    for (int i = 0; i < argc; ++i) {
        Style style;
        if (!parseStyle(argv[i], style)) {
            std::fprintf(stderr, "bprobe levels: expected NAME:LEVEL with a decimal level: %s\n",
                         argv[i]);
            return 2;
        }
        styles.push_back(style);
    }

    bpEnableRuntimeObjects();
    vdtpEnableModelClasses();
    vdtStyleSet styleSet;
    styleSet.fConstruct();
    const vdtFSToken paragraphs(vdtFSToken::eParagraphs);
    for (const Style& style : styles) {
        auto* name = new bString(style.name);
        auto* data = new vdtStyle_Data;
        data->fConstruct();
        data->Level().aValue() = style.level;
        if (styleSet.Paragraphs().fInsertData(paragraphs, name, data) == 0) {
            delete name;
            delete data;
        }
    }
    vdtStyleLevelInfo levels;
    levels.fSetLevelFamilyParents(styleSet);
    for (const Style& style : styles) {
        if (levels.fLookupParentStyleName(bString(style.name))) {
            const bString& parent = levels.fParentStyleName();
            std::printf("%s %.*s\n", style.name.c_str(), static_cast<int>(parent.length()),
                        parent.data());
        }
    }
    return 0;
}

}  // namespace

BPROBE_COMMAND("levels", "NAME:LEVEL...", runLevels);
