#include "mifmake/frameMifRelocator.h"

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

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The statements whose string is a path that FrameMaker writes relative to the MIF file.
bool isPathStatement(std::string_view name) {
    return name == "ImportObFileDI" || name == "FileName";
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

void frameMifRelocator::fFeed(std::string_view text, std::string& out) {
    for (char c : text) {
        fByte(c, out);
    }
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
