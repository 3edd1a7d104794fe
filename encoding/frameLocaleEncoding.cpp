#include "frameLocaleEncoding.h"

#include <langinfo.h>

#include <cctype>
#include <string>

#include "FMUEncodingNames.h"

namespace {

// Codeset names are spelled many ways ("ISO-8859-1", "iso88591", "EUC_JP").
std::string folded(const char* name) {
    std::string out;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p != '-' && *p != '_') {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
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
