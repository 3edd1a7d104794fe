#include "frameLocaleEncoding.h"

#include <langinfo.h>

#include <string>

#include "FMUEncodingNames.h"
#include "app/bpcAsciiCase.h"

namespace {

// Codeset names are spelled many ways ("ISO-8859-1", "iso88591", "EUC_JP"); they are ASCII, and
// fold the same under every locale (a Turkish one lowers "I" to a dotless i).
std::string folded(const char* name) {
    std::string out;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p != '-' && *p != '_') {
            out.push_back(bpcAsciiLower(*p));
        }
    }
    return out;
}

}  // namespace

FTextEncodingT frameCodesetEncoding(const char* codeset) {
    if (codeset == nullptr) {
        return FMUEncUTF8;
    }
    const std::string name = folded(codeset);
    if (name == "eucjp") {
        return FMUEncEUCJP;
    }
    int count = 0;
    const FMUEncodingName* names = FMUEncodingNames(&count);
    for (int i = 0; i < count; ++i) {
        if (names[i].charsetName[0] != '\0' && folded(names[i].charsetName) == name) {
            return names[i].encoding;
        }
    }
    return FMUEncUTF8;
}

FTextEncodingT frameLocaleEncoding() {
    return frameCodesetEncoding(nl_langinfo(CODESET));
}
