/*
 * Works out a content type from the bytes at the start of a file. bcReadTypeHeader accepts only a
 * quoted type in a record that passes each check in turn, and reports where that header ends.
 * bcSniffContentType needs no header: it goes from fixed signatures through markup patterns to the
 * extension and last to a search for a zero byte. The first test that succeeds decides, so the
 * order of the tests is part of the result.
 */
#include "files/bcContentType.h"

#include <strings.h>

#include <cstring>
#include <string_view>

#include "bPathPatterns.h"
#include "files/bFile.h"

namespace {

bString withoutWhiteSpace(const char* bytes, std::size_t n) {
    bString text(bytes, n);
    text.fReplaceAll(bWSTemplate(), bString());
    return text;
}

// The size test comes first because substr throws when the position lies beyond the end; a sample
// too short for the text is no match.
bool hasAt(std::string_view sample, std::size_t position, std::string_view text) {
    return sample.size() >= position + text.size() && sample.substr(position, text.size()) == text;
}

bool hasAtIgnoreCase(std::string_view sample, std::string_view text) {
    return sample.size() >= text.size() &&
           strncasecmp(sample.data(), text.data(), text.size()) == 0;
}

struct Signature {
    std::size_t position;
    std::string_view text;
    const bString* type;
};

}  // namespace

bool bcLocateQuotes(const char* bytes, int length, int& first, int& second) {
    first = -1;
    second = -1;
    for (int i = 0; i < length; ++i) {
        if (bytes[i] != '"') {
            continue;
        }
        if (first < 0) {
            first = i;
        } else {
            second = i;
            return true;
        }
    }
    // A lone quote counts as none, so a caller never gets one position without the other.
    first = -1;
    return false;
}

bool bcReadTypeHeader(const char* bytes, std::size_t n, bString& type, std::size_t& length) {
    const bString start = withoutWhiteSpace(bytes, n < 10 ? n : 10);
    if (!hasAt(start.view(), 0, ":263\\")) {
        return false;
    }
    int q1 = -1;
    int q2 = -1;
    const int limit = n > 1024 ? 1024 : static_cast<int>(n);
    if (!bcLocateQuotes(bytes, limit, q1, q2) || static_cast<std::size_t>(q2) + 3 > n) {
        return false;
    }
    // The header runs two bytes past the closing quote: with that quote at index 30 it is 33 bytes
    // long, and the test above has made sure that n covers them.
    const std::size_t headerLength = static_cast<std::size_t>(q2) + 3;
    const bString reduced = withoutWhiteSpace(bytes, headerLength);
    std::size_t matched = 0;
    if (aBrenvikFileInfoTemplate().index(reduced, &matched, 0) == RW_NPOS) {
        return false;
    }
    // Removing white space can move the quotes, so the positions found in the raw bytes need not
    // fit the reduced text.
    int r1 = -1;
    int r2 = -1;
    if (!bcLocateQuotes(reduced.data(), static_cast<int>(reduced.length()), r1, r2)) {
        return false;
    }
    const std::string_view text = reduced.view().substr(r1 + 1, r2 - r1 - 1);
    // Only the lower-case mark is a header: the system writes its types in lower case.
    if (!hasAt(text, 0, "brenvik")) {
        return false;
    }
    type = bString(text);
    length = headerLength;
    return true;
}

bString bcSniffContentType(const char* bytes, std::size_t n, const bString& extension) {
    // Byte 0 of the MIF and FrameMaker signatures is the "<" of their start tags.
    static const Signature signatures[] = {
        {1, "MIFFile", &bFile::miffile},     {1, "BookFile", &bFile::framebook},
        {1, "Book", &bFile::mifbook},        {0, "GIF", &bFile::gif},
        {1, "MakerFile", &bFile::framefile}, {1, "BOOKFILE", &bFile::framebook},
        {0, "%!PS-", &bFile::postscript},
    };
    const std::string_view sample(bytes, n < 50 ? n : 50);
    // A sample with "BookFile" at byte 1 also has "Book" there, so the longer signature must stay
    // ahead of the shorter one in the table.
    for (const Signature& signature : signatures) {
        if (hasAt(sample, signature.position, signature.text)) {
            return *signature.type;
        }
    }
    if (hasAtIgnoreCase(sample, "<html>") || hasAtIgnoreCase(sample, "<!doctype ")) {
        return bFile::html;
    }
    const bString text(sample);
    std::size_t matched = 0;
    if (aVDTAsXMLFileTemplate().index(text, &matched, 0) != RW_NPOS) {
        return bFile::vdtasxmlfile;
    }
    if (aXMLFileTemplate().index(text, &matched, 0) != RW_NPOS) {
        return bFile::xml;
    }

    static const struct {
        const char* extension;
        const bString* type;
    } extensions[] = {
        {"html", &bFile::html},  {"htm", &bFile::html},  {"shtml", &bFile::html},
        {"shmtl", &bFile::html}, {"txt", &bFile::ascii}, {"gif", &bFile::gif},
        {"png", &bFile::png},    {"jpg", &bFile::jpeg},  {"jpeg", &bFile::jpeg},
        {"jpe", &bFile::jpeg},   {"xml", &bFile::xml},
    };
    for (const auto& entry : extensions) {
        if (extension.fIsEqualIgnoreCase(bString(entry.extension))) {
            return *entry.type;
        }
    }
    // Searches all n bytes, not just the 50 sampled above; with n of 0 memchr is not called and
    // the answer is ascii.
    return n > 0 && std::memchr(bytes, 0, n) != nullptr ? bFile::binary : bFile::ascii;
}
