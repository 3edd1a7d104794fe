#include "mifmake/frameMifRelocator.h"

#include <string.h>

#include <algorithm>
#include <bit>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "paths/bPathType.h"
#include "read/frameDIString.h"

namespace {

// Statement names are letters and digits; a longer run than this names no statement the
// relocator looks at.
constexpr std::size_t kMaxName = 32;
// "=EndInset" and the character after it.
constexpr std::string_view kEndInset = "=EndInset";
constexpr std::size_t kMaxVersion = 16;

bool isBreak(char c) {
    return c == '\n' || c == '\r';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The bytes that end plain text.
constexpr std::string_view kTextStops = "<`#\r\n";

// The bytes that end what each state copies unchanged.
constexpr auto kStops = [] {
    struct Stops {
        bool text[256] = {};
        bool string[256] = {};
        bool line[256] = {};
        bool name[256] = {};
    } stops;
    for (int c = 0; c < 256; ++c) {
        stops.name[c] = !isNameChar(static_cast<char>(c));
    }
    for (unsigned char c : kTextStops) {
        stops.text[c] = true;
    }
    stops.string[static_cast<unsigned char>('\'')] = true;
    stops.line[static_cast<unsigned char>('\r')] = true;
    stops.line[static_cast<unsigned char>('\n')] = true;
    return stops;
}();

// The first byte from `at` on that ends plain text (kTextStops), or `end`. Most runs between
// two of them are an indentation or a value: sixteen bytes are looked at at once while the
// text holds them.
const char* textStop(const char* at, const char* end) {
#if defined(__SSE2__)
    while (end - at >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i stops = _mm_setzero_si128();
        for (const char stop : kTextStops) {
            stops = _mm_or_si128(stops, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(stop)));
        }
        const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (hits != 0) {
            return at + std::countr_zero(hits);
        }
        at += 16;
    }
#endif
    while (at < end && !kStops.text[static_cast<unsigned char>(*at)]) {
        ++at;
    }
    return at;
}

// The first quote that closes a string from `at` on, or nullptr.
const char* closingQuote(const char* at, const char* end) {
    return static_cast<const char*>(::memchr(at, '\'', static_cast<std::size_t>(end - at)));
}

// The statements whose string is a path that FrameMaker writes relative to the MIF file.
constexpr std::string_view kPathStatements[] = {"ImportObFileDI", "FileName"};

bool isPathStatement(std::string_view name) {
    return std::find(std::begin(kPathStatements), std::end(kPathStatements), name) !=
           std::end(kPathStatements);
}

bool beginsPathStatement(char c) {
    return std::any_of(std::begin(kPathStatements), std::end(kPathStatements),
                       [c](std::string_view name) { return name.front() == c; });
}

// A device-independent path is relative when its first code steps down ("<c>") or up ("<u>"),
// in a MIF string with its ">" escaped.
bool isRelativePath(std::string_view body) {
    for (std::string_view code : {"<c\\>", "<u\\>", "<c>", "<u>"}) {
        if (body.substr(0, code.size()) == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

frameMifRelocator::frameMifRelocator(const bFile& base) : base_(base) {}

bool frameMifRelocator::sfMayRewrite(std::string_view text) {
    static_assert(kPathStatements[0].size() == kLongestName &&
                  kPathStatements[1].size() <= kLongestName);
    // Only a string that follows the name across white space and opens with a relative code
    // ("<c" or "<u", escaped or not) is rewritten: a name followed by anything else (a longer
    // name, an absolute path) changes nothing. A name whose string the text does not reach to
    // its first codes may be followed by one.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto followedByPath = [end](const char* after) {
        while (after < end && isSpace(*after)) {
            ++after;
        }
        return end - after < 3 ||
               (after[0] == '`' && after[1] == '<' && (after[2] == 'c' || after[2] == 'u'));
    };
    // Both names hold "File" at a fixed place: each "Fi" of the text is where one of them may
    // stand. MIF text is full of "<F" and "<I", but "Fi" is rare in it, so the pairs are found
    // sixteen places at a time and only those are looked at closely.
    const auto nameAt = [&](const char* fi) {
        for (const std::string_view name : kPathStatements) {
            const std::size_t offset = name.find("Fi");
            if (static_cast<std::size_t>(fi - begin) < offset) {
                continue;
            }
            const char* found = fi - offset;
            if (static_cast<std::size_t>(end - found) >= name.size() &&
                std::string_view(found, name.size()) == name &&
                followedByPath(found + name.size())) {
                return true;
            }
        }
        return false;
    };
    const char* at = begin;
#if defined(__SSE2__)
    // Two loads sixteen wide, the second one place on: the last byte read is at + 16.
    while (end - at > 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        unsigned pairs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8('F')),
                                            _mm_cmpeq_epi8(second, _mm_set1_epi8('i')))));
        while (pairs != 0) {
            if (nameAt(at + std::countr_zero(pairs))) {
                return true;
            }
            pairs &= pairs - 1;
        }
        at += 16;
    }
#endif
    for (; end - at >= 2; ++at) {
        if (at[0] == 'F' && at[1] == 'i' && nameAt(at)) {
            return true;
        }
    }
    return false;
}

void frameMifRelocator::fFeed(std::string_view text, std::string& out) {
    // With room for the paths to grow: room for the bytes alone would double at the first
    // path that grows, and the caller keeps the text's memory from block to block.
    out.reserve(out.size() + text.size() + text.size() / 16);
    const char* const end = text.data() + text.size();
    // Every byte the machine does not hold back is passed on as it stands: such bytes are
    // gathered from `from` on and appended in one piece when a string is held back or the
    // piece ends.
    const char* from = text.data();
    const char* at = text.data();
    while (at < end) {
        if (state_ == State::eText && statementSeen_ && !lineStart_) {
            at = fSkipText(at, end);
        } else {
            const std::size_t run =
                fPlainRun(std::string_view(at, static_cast<std::size_t>(end - at)));
            if (state_ == State::eName) {
                pending_.append(at, run);
            }
            at += run;
        }
        if (at == end) {
            break;
        }
        const bool held = state_ == State::ePath;
        fByte(*at, out);
        if (!held && state_ == State::ePath) {
            // The string's opening quote is the last byte passed on before its body is held.
            out.append(from, at + 1);
        }
        ++at;
        if (state_ == State::ePath) {
            from = at;
        } else if (held) {
            // The byte that ended the held string passes on behind it.
            from = at - 1;
        }
    }
    if (state_ != State::ePath) {
        out.append(from, end);
    }
}

const char* frameMifRelocator::fSkipText(const char* at, const char* end) const {
    // In text after the first statement only a path statement's name, a line that may open
    // data, and what goes on over the piece's end need the machine; strings, comments and the
    // names of all other statements are passed over here.
    for (;;) {
        at = textStop(at, end);
        if (at == end) {
            return end;
        }
        switch (*at) {
            case '`': {
                const char* close = closingQuote(at + 1, end);
                if (close == nullptr) {
                    return at;
                }
                at = close + 1;
                break;
            }
            case '#': {
                // The line end behind a comment is met as any other.
                const char* lineEnd = at + 1;
                while (lineEnd < end && !isBreak(*lineEnd)) {
                    ++lineEnd;
                }
                if (lineEnd == end) {
                    return at;
                }
                at = lineEnd;
                break;
            }
            case '<': {
                // Only a name that begins as a path statement's does needs a closer look; the
                // bytes of any other name pass here as plain text.
                const char* name = at + 1;
                if (name == end) {
                    return at;
                }
                if (!beginsPathStatement(*name)) {
                    at = name;
                    break;
                }
                const char* limit =
                    static_cast<std::size_t>(end - name) > kMaxName ? name + kMaxName : end;
                const char* nameEnd = name;
                while (nameEnd < limit && isNameChar(*nameEnd)) {
                    ++nameEnd;
                }
                if (nameEnd == end ||
                    (isSpace(*nameEnd) && isPathStatement(std::string_view(
                                              name, static_cast<std::size_t>(nameEnd - name))))) {
                    return at;
                }
                // The byte that ends the name is plain text again.
                at = nameEnd;
                break;
            }
            default:
                // A line end: the next line's first byte may open data.
                if (at + 1 == end || at[1] == '=' || at[1] == '&') {
                    return at;
                }
                ++at;
                break;
        }
    }
}

std::size_t frameMifRelocator::fPlainRun(std::string_view text) const {
    // The bytes each state copies without a change of state: most of a MIF file is passed on
    // in such runs, and only the bytes that end one go through the state machine.
    const bool* stop = nullptr;
    switch (state_) {
        case State::eText:
            // The first byte of a line may open data lines.
            stop = lineStart_ ? nullptr : kStops.text;
            break;
        case State::eString:
            stop = kStops.string;
            break;
        case State::eName:
            // A name is held up to its longest; the byte after that ends it.
            stop = kStops.name;
            text = text.substr(0, kMaxName - std::min(kMaxName, pending_.size()));
            break;
        case State::eComment:
            stop = kStops.line;
            break;
        case State::eDataLine:
        case State::eInset:
            // Once the line's head is held, the rest of the line is only copied.
            stop = pending_.size() > kEndInset.size() ? kStops.line : nullptr;
            break;
        default:
            break;
    }
    if (stop == nullptr) {
        return 0;
    }
    if (stop == kStops.string) {
        const char* close = closingQuote(text.data(), text.data() + text.size());
        return close == nullptr ? text.size() : static_cast<std::size_t>(close - text.data());
    }
    std::size_t run = 0;
    while (run < text.size() && !stop[static_cast<unsigned char>(text[run])]) {
        ++run;
    }
    return run;
}

void frameMifRelocator::fFinish(std::string& out) {
    if (state_ == State::ePath) {
        // A string cut off by the end of the text is passed on as it stood.
        out += pending_;
    }
    pending_.clear();
    state_ = State::eText;
}

void frameMifRelocator::fByte(char c, std::string& out) {
    switch (state_) {
        case State::eText:
            fText(c);
            return;
        case State::eName:
            if (isNameChar(c) && pending_.size() < kMaxName) {
                pending_.push_back(c);
                return;
            }
            fEndName(c, out);
            return;
        case State::eVersion:
            if (isSpace(c) && pending_.empty()) {
                lineStart_ = isBreak(c);
                return;
            }
            if (((c >= '0' && c <= '9') || c == '.') && pending_.size() < kMaxVersion) {
                pending_.push_back(c);
                return;
            }
            fEndVersion();
            fText(c);
            return;
        case State::eBeforePath:
            if (isSpace(c)) {
                lineStart_ = isBreak(c);
                return;
            }
            if (c == '`') {
                pending_.clear();
                state_ = State::ePath;
                return;
            }
            state_ = State::eText;
            fText(c);
            return;
        case State::ePath:
            if (c == '\'') {
                fEndPath(out);
                lineStart_ = false;
                state_ = State::eText;
                return;
            }
            if (isBreak(c) || pending_.size() >= kMaxPathString) {
                // No path: the string goes on as any other.
                out += pending_;
                pending_.clear();
                state_ = State::eString;
                fByte(c, out);
                return;
            }
            pending_.push_back(c);
            return;
        case State::eString:
            if (c == '\'') {
                lineStart_ = false;
                state_ = State::eText;
            }
            return;
        case State::eComment:
            if (isBreak(c)) {
                lineStart_ = true;
                state_ = State::eText;
            }
            return;
        case State::eDataLine:
            if (isBreak(c)) {
                lineStart_ = true;
                state_ = opensInset_ && !fHeadEndsInset() ? State::eInset : State::eText;
                pending_.clear();
            } else if (pending_.size() <= kEndInset.size()) {
                pending_.push_back(c);
            }
            return;
        case State::eInset:
            if (isBreak(c)) {
                fInsetLineEnd();
            } else if (pending_.size() <= kEndInset.size()) {
                pending_.push_back(c);
            }
            return;
    }
}

void frameMifRelocator::fText(char c) {
    const bool lineStart = lineStart_;
    lineStart_ = isBreak(c);
    if (lineStart && (c == '=' || c == '&')) {
        // A line that opens inset data, other than the line that closes it, or a line of facet
        // data.
        pending_.assign(1, c);
        opensInset_ = c == '=';
        state_ = State::eDataLine;
        return;
    }
    switch (c) {
        case '<':
            pending_.clear();
            state_ = State::eName;
            return;
        case '`':
            state_ = State::eString;
            return;
        case '#':
            state_ = State::eComment;
            return;
        default:
            return;
    }
}

void frameMifRelocator::fEndName(char c, std::string& out) {
    // A "<" without a name opens no statement.
    const bool first = !statementSeen_;
    statementSeen_ = statementSeen_ || !pending_.empty();
    state_ = State::eText;
    if (isSpace(c)) {
        if (isPathStatement(pending_)) {
            state_ = State::eBeforePath;
        } else if (first && (pending_ == "MIFFile" || pending_ == "Book")) {
            state_ = State::eVersion;
        }
    }
    pending_.clear();
    fByte(c, out);
}

void frameMifRelocator::fEndVersion() {
    // Only the whole number counts: 8 and above write UTF-8. The number is read by hand, so
    // the process locale's decimal point plays no part.
    unsigned whole = 0;
    for (char c : pending_) {
        if (c == '.') {
            break;
        }
        whole = whole * 10 + static_cast<unsigned>(c - '0');
        if (whole >= 8) {
            break;
        }
    }
    mif8_ = whole >= 8;
    pending_.clear();
    state_ = State::eText;
}

void frameMifRelocator::fEndPath(std::string& out) {
    out += fRelocated(pending_);
    pending_.clear();
}

bool frameMifRelocator::fHeadEndsInset() const {
    return pending_.size() >= kEndInset.size() &&
           std::string_view(pending_).substr(0, kEndInset.size()) == kEndInset &&
           (pending_.size() == kEndInset.size() || isSpace(pending_[kEndInset.size()]));
}

void frameMifRelocator::fInsetLineEnd() {
    const bool ends = fHeadEndsInset();
    pending_.clear();
    lineStart_ = true;
    if (ends) {
        state_ = State::eText;
    }
}

std::string frameMifRelocator::fRelocated(const std::string& body) const {
    // A relative path that later climbs to the root ("<c\>a<r\>b") would resolve without
    // the base; with no base nothing at all is rewritten.
    if (!isRelativePath(body) || base_.aAbsPath().length() == 0) {
        return body;
    }
    bFile file;
    frameConvertDIString(bString(body), file, base_, mif8_);
    if (file.aAbsPath().length() == 0) {
        return body;
    }
    return std::string(frameMifStringPath(bPathType::eNative, file.aAbsPath(), mif8_).view());
}
