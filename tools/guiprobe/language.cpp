// The probe's options that come before the command, and the commands that show what start-up
// decided: the language module in force and the kit's two encodings.
//
// --home DIR keeps the option store under DIR (by default, when any of these options is given,
// a new temporary folder, removed at the end); --install DIR is the installation root in place
// of $ZUVEZIZUDEZ; --lang TEXT stores TEXT as "langpref" first, then chooses and binds the
// language module and sets the display encoding as the program's start-up does.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "WMainOptions.h"
#include "WStartup.h"
#include "app/bApp.h"
#include "commands.h"
#include "zApp.h"
#include "zTextCodec.h"

namespace guiprobe {

namespace {

// The encodings' names as the C library spells them (iconv, nl_langinfo).
struct EncodingName {
    FTextEncodingT encoding;
    const char* name;
};

const EncodingName kEncodingNames[] = {
    {FMUEncISOLatin1, "ISO-8859-1"},
    {FMUEncUTF8, "UTF-8"},
    {FMUEncEUCJP, "EUC-JP"},
    {FMUEncShiftJISCharset, "SHIFT_JIS"},
    {FMUEncShiftJIS, "SHIFT_JIS"},
    {FMUEncBig5Charset, "BIG5"},
    {FMUEncBig5, "BIG5"},
    {FMUEncGB2312Charset, "GB2312"},
    {FMUEncGB2312, "GB2312"},
    {FMUEncEUCKRCharset, "EUC-KR"},
    {FMUEncKSC5601, "EUC-KR"},
    {FMUEncCNSEUC, "EUC-TW"},
    {FMUEncMacRoman, "MACINTOSH"},
};

std::string encodingName(FTextEncodingT encoding) {
    for (const EncodingName& entry : kEncodingNames) {
        if (entry.encoding == encoding) {
            return entry.name;
        }
    }
    return "encoding-" + std::to_string(encoding);
}

// Stores the preference as an earlier run of the program would have.
bool storeLanguage(const char* language) {
    bApp store(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
               WMainIdentity::optionsName, WMainOptionTables);
    store.fSetOption("langpref", bString(language));
    return store.fSaveOptions();
}

}  // namespace

ProbeSetup::~ProbeSetup() {
    if (removeHome_) {
        bApp::sfSetHomeOverride(bString());
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

int ProbeSetup::fParse(int argc, char** argv) {
    int at = 0;
    for (; at + 1 < argc; at += 2) {
        if (std::strcmp(argv[at], "--home") == 0) {
            home_ = argv[at + 1];
        } else if (std::strcmp(argv[at], "--install") == 0) {
            install_ = argv[at + 1];
        } else if (std::strcmp(argv[at], "--lang") == 0) {
            language_ = argv[at + 1];
            languageGiven_ = true;
        } else {
            break;
        }
        given_ = true;
    }
    return at;
}

bool ProbeSetup::fApply() {
    if (!given_) {
        return true;
    }
    if (home_.empty()) {
        home_ = (std::filesystem::temp_directory_path() / "guiprobe.XXXXXX").string();
        if (mkdtemp(home_.data()) == nullptr) {
            std::fprintf(stderr, "guiprobe: cannot make a temporary home folder\n");
            return false;
        }
        removeHome_ = true;
    }
    bApp::sfSetHomeOverride(bString(home_));
    if (!install_.empty()) {
        setenv(WStartup::rootVariable, install_.c_str(), 1);
    }
    if (!languageGiven_) {
        return true;
    }
    WStartup::sfEnableRuntimeObjects();
    if (!storeLanguage(language_.c_str())) {
        std::fprintf(stderr, "guiprobe: cannot write the option store under %s\n", home_.c_str());
        return false;
    }
    WStartup::Language language;
    {
        const std::unique_ptr<bApp> temporary = WStartup::sfMakeTemporaryApp();
        language = WStartup::sfReadLanguage(*temporary);
    }
    WStartup::sfApplyLanguage(language);
    return true;
}

int fModule(int argc, char**) {
    if (argc != 0) {
        return kUsage;
    }
    const bString& module = zApp::resourceModulePath();
    if (module.length() == 0) {
        std::puts("module none");
    } else {
        std::printf("module %s\n", module.data());
    }
    return 0;
}

int fCodecs(int argc, char**) {
    if (argc != 0) {
        return kUsage;
    }
    std::printf("display %s\n", encodingName(zTextCodec::display().encoding()).c_str());
    std::printf("files %s\n", encodingName(zTextCodec::file().encoding()).c_str());
    return 0;
}

}  // namespace guiprobe
