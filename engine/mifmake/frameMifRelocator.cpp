#include "mifmake/frameMifRelocator.h"

#include <string.h>

#include <algorithm>
#include <iterator>

#include "frameDIString.h"
#include "paths/bPathType.h"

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

// The statements whose string is a path that FrameMaker writes relative to the MIF file.
constexpr std::string_view kPathStatements[] = {"ImportObFileDI", "FileName"};

bool isPathStatement(std::string_view name) {
    return std::find(std::begin(kPathStatements), std::end(kPathStatements), name) !=
           std::end(kPathStatements);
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
    // memmem, not a search from each name's first letter: MIF text is full of "<F" and "<I".
    return std::any_of(
        std::begin(kPathStatements), std::end(kPathStatements), [text](std::string_view name) {
            return ::memmem(text.data(), text.size(), name.data(), name.size()) != nullptr;
        });
}

void frameMifRelocator::fFeed(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t run = fPlainRun(text.substr(at));
        out.append(text.data() + at, run);
        if (state_ == State::eName) {
            pending_.append(text.data() + at, run);
        }
        at += run;
        if (at < text.size()) {
            fByte(text[at++], out);
        }
    }
}

std::size_t frameMifRelocator::fPlainRun(std::string_view text) const {
    // The bytes each state copies without a change of state: most of a MIF file is passed on
    // in such runs, and only the bytes that end one go through the state machine.
    static constexpr auto kStops = [] {
        struct Stops {
            bool text[256] = {};
            bool string[256] = {};
            bool line[256] = {};
            bool name[256] = {};
        } stops;
        for (int c = 0; c < 256; ++c) {
            stops.name[c] = !isNameChar(static_cast<char>(c));
        }
        for (unsigned char c : std::string_view("<`#\r\n")) {
            stops.text[c] = true;
        }
        stops.string[static_cast<unsigned char>('\'')] = true;
        stops.line[static_cast<unsigned char>('\r')] = true;
        stops.line[static_cast<unsigned char>('\n')] = true;
        return stops;
    }();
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
            fText(c, out);
            return;
        case State::eName:
            if (isNameChar(c) && pending_.size() < kMaxName) {
                pending_.push_back(c);
                out.push_back(c);
                return;
            }
            fEndName(c, out);
            return;
        case State::eVersion:
            if (isSpace(c) && pending_.empty()) {
                lineStart_ = isBreak(c);
                out.push_back(c);
                return;
            }
            if (((c >= '0' && c <= '9') || c == '.') && pending_.size() < kMaxVersion) {
                pending_.push_back(c);
                out.push_back(c);
                return;
            }
            fEndVersion();
            fText(c, out);
            return;
        case State::eBeforePath:
            if (isSpace(c)) {
                lineStart_ = isBreak(c);
                out.push_back(c);
                return;
            }
            if (c == '`') {
                out.push_back(c);
                pending_.clear();
                state_ = State::ePath;
                return;
            }
            state_ = State::eText;
            fText(c, out);
            return;
        case State::ePath:
            if (c == '\'') {
                fEndPath(out);
                out.push_back(c);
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
            out.push_back(c);
            if (c == '\'') {
                lineStart_ = false;
                state_ = State::eText;
            }
            return;
        case State::eComment:
            out.push_back(c);
            if (isBreak(c)) {
                lineStart_ = true;
                state_ = State::eText;
            }
            return;
        case State::eDataLine:
            out.push_back(c);
            if (isBreak(c)) {
                lineStart_ = true;
                state_ = opensInset_ && !fHeadEndsInset() ? State::eInset : State::eText;
                pending_.clear();
            } else if (pending_.size() <= kEndInset.size()) {
                pending_.push_back(c);
            }
            return;
        case State::eInset:
            out.push_back(c);
            if (isBreak(c)) {
                fInsetLineEnd();
            } else if (pending_.size() <= kEndInset.size()) {
                pending_.push_back(c);
            }
            return;
    }
}

void frameMifRelocator::fText(char c, std::string& out) {
    const bool lineStart = lineStart_;
    lineStart_ = isBreak(c);
    out.push_back(c);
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
