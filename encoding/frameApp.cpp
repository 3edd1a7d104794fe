/*
 * Turns the user's language preference into encoding choices and keeps track of which application
 * object is current. A lower-cased preference picks one row of a rule table, and that row supplies
 * the display encoding, the default MIF encoding and the default charset together. The constructor
 * stores the preference, so the member queries answer from that stored text, while the free
 * functions work on whatever they are given. For a MIF string the document's and the font's
 * encoding names can override the row, and the encoding found then steers the removal of escapes.
 */
#include "frameApp.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FMUEncodingNames.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bpCurrentObject.h"
#include "app/bpcAsciiCase.h"
#include "frameMifEscapes.h"
#include "frameMifSpecialChars.h"

namespace {

// A function-local static is built on first use, so it exists even for an application object
// constructed during static initialisation.
bpCurrentObject<frameApp>& live() {
    static bpCurrentObject<frameApp> objects;
    return objects;
}

// Each rule is a substring test on the lower-case preference; the first match decides. The
// Chinese display encodings look crossed (traditional Chinese shows through the GB 2312 charset
// row, simplified Chinese through CNS-EUC); they stay as the system has always decided them.
struct LanguageRule {
    const char* test1;
    const char* test2;
    FTextEncodingT display;
    FTextEncodingT mif;
    const char* charset;
};

// The order matters: "zh_tw" also contains "zh" and "tchinese" also contains "chinese", so the
// second row would take traditional Chinese if it came first.
const LanguageRule languageRules[] = {
    {"zh_tw", "tchinese", FMUEncGB2312Charset, FMUEncBig5, "Big5"},
    {"zh", "chinese", FMUEncCNSEUC, FMUEncCNSEUC, "GB2312"},
    {"ko", nullptr, FMUEncEUCKRCharset, FMUEncKSC5601, "EUC-KR"},
    {"ja", nullptr, FMUEncEUCJP, FMUEncShiftJIS, "SHIFT_JIS"},
};
const LanguageRule otherLanguages = {nullptr, nullptr, FMUEncISOLatin1, FMUEncFrameRoman,
                                     "ISO-8859-1"};

const LanguageRule& languageRule(const bString& language) {
    const std::string_view text = language.view();
    for (const LanguageRule& rule : languageRules) {
        if (text.find(rule.test1) != std::string_view::npos ||
            (rule.test2 != nullptr && text.find(rule.test2) != std::string_view::npos)) {
            return rule;
        }
    }
    return otherLanguages;
}

// A document's MIFEncoding value names its encoding by a word written in that very encoding.
struct MIFEncodingWord {
    std::string_view bytes;
    FTextEncodingT encoding;
};

const MIFEncodingWord mifEncodingWords[] = {
    {"\xC6\xFC\xCB\xDC\xB8\xEC", FMUEncEUCJP},
    {"\x93\xFA\x96\x7B\x8C\xEA", FMUEncShiftJIS},
    {"\xA4\xA4\xA4\xE5", FMUEncBig5},
    {"\xC4\xE3\xC5\xC6", FMUEncCNSEUC},
    {"\xD6\xD0\xCE\xC4", FMUEncGB2312},
    {"\xC7\xD1\xB1\xB9\xBE\xEE", FMUEncKSC5601},
    {"UTF-8", FMUEncUTF8},
};

// The bytes must match exactly, so "utf-8" in lower case is not found. An unknown word means
// FrameRoman, not the language's default.
FTextEncodingT mifEncodingOfWord(const bString& word) {
    for (const MIFEncodingWord& entry : mifEncodingWords) {
        if (word.view() == entry.bytes) {
            return entry.encoding;
        }
    }
    return FMUEncFrameRoman;
}

}  // namespace

frameApp::frameApp(vdtApp::EAppType type) : vdtApp(type) {
    live().fEnter(*this);
    command_.fConstruct();

    for (const frameMifSpecialChar& entry : frameMifSpecialChars()) {
        specialChars_.fInsert(bString(entry.name), bString(entry.escape));
    }

    if (bAppExists()) {
        language_ = frameLanguagePreference(bAppInfo());
    }
    // Must follow the reading of the preference. Without a bApp the language is empty, matches no
    // rule and gives ISO-8859-1.
    fDetermineDisplayEncoding(displayEncoding_);
}

frameApp::~frameApp() {
    live().fLeave(*this);
}

frameApp& frameAppInfo() {
    frameApp* current = live().aCurrent();
    if (current == nullptr) {
        std::fputs("frameAppInfo: no engine application object exists\n", stderr);
        std::abort();
    }
    return *current;
}

bool frameAppExists() {
    return live().aCurrent() != nullptr;
}

bString frameLanguagePreference(const bApp& app) {
    bString preference;
    app.fGetOption("langpref", preference);
    if (preference.fIsEqualIgnoreCase("system")) {
        preference = app.aSystemLanguage();
    }
    // Lower-casing comes last, so a system language such as "zh_TW" also reaches the rules as
    // "zh_tw".
    return bString(bpcAsciiLowered(preference.view()));
}

FTextEncodingT frameDisplayEncodingFor(const bString& language) {
    return languageRule(bString(bpcAsciiLowered(language.view()))).display;
}

void frameApp::fDetermineDisplayEncoding(FTextEncodingT& encoding) const {
    encoding = frameDisplayEncodingFor(language_);
}

void frameApp::fDetermineDefaultCharset(bString& charset) const {
    charset = languageRule(language_).charset;
}

FTextEncodingT frameApp::fDefaultMIFEncoding() const {
    return languageRule(language_).mif;
}

void frameApp::fDetermineMIFEncoding(const bString& text, const bString& mifEncoding,
                                     const bString& fontEncoding, FTextEncodingT& encoding) const {
    // The language's default stands unless a name below replaces it. A MIFEncoding value that is
    // used settles the matter even when its word is unknown; the font's name is then not looked
    // at.
    encoding = fDefaultMIFEncoding();
    if (mifEncoding.length() != 0 && (aAppType() == eOtherProgram || fMifStringHas8BitChar(text))) {
        encoding = mifEncodingOfWord(mifEncoding);
        return;
    }
    if (fontEncoding.length() == 0) {
        return;
    }
    int count = 0;
    const FMUEncodingName* names = FMUEncodingNames(&count);
    for (int i = 0; i < count; ++i) {
        if (names[i].mifName[0] != '\0' &&
            bpcAsciiEqualIgnoreCase(fontEncoding.view(), names[i].mifName)) {
            encoding = names[i].encoding;
            return;
        }
    }
}

// Callers may set a fallback first and ignore the result, since encoding changes only on a match.
bool frameApp::fDetermineCharsetEncoding(const bString& charset, FTextEncodingT& encoding) const {
    int count = 0;
    const FMUEncodingName* names = FMUEncodingNames(&count);
    for (int i = 0; i < count; ++i) {
        if (bpcAsciiEqualIgnoreCase(charset.view(), names[i].charsetName)) {
            encoding = names[i].encoding;
            return true;
        }
    }
    return false;
}

bool frameApp::fMifStringHas8BitChar(const bString& text) const {
    for (const char c : text.view()) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would then be negative
        // and never reach 0x80.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

void frameApp::fRemoveMIFEscapeEncoding(FTextEncodingT encoding, const bString& text,
                                        bString& out) const {
    std::string result;
    frameDecodeMifEscapes(
        text.view(),
        frameMifEscapeRules{encoding, encoding == FMUEncFrameRoman ? '\x08' : '\t', false},
        [](unsigned char byte, std::string& into) { into.push_back(static_cast<char>(byte)); },
        result);
    // out is written only after the decoding is done, so it may be the same object as text.
    out = bString(result);
}
