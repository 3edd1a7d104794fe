#include "RWCRegexp.h"

#include <cstring>

#include "RWCString.h"
#include "RWHexDigit.h"

namespace {

using ByteSet = std::array<std::uint64_t, 4>;

void addByte(ByteSet& set, unsigned char b) {
    set[b >> 6] |= std::uint64_t{1} << (b & 63);
}

bool hasByte(const ByteSet& set, unsigned char b) {
    return (set[b >> 6] >> (b & 63)) & 1;
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

bool isRepetition(char c) {
    return c == '*' || c == '+' || c == '?';
}

// Reads the escape whose backslash stands at `at`, returns the byte it stands for and moves
// `at` past it. A backslash at the end of the pattern stands for itself.
unsigned char readEscape(std::string_view p, std::size_t& at) {
    ++at;
    if (at >= p.size()) {
        return '\\';
    }
    const char c = p[at++];
    switch (c) {
        case 'b':
        case 'B':
            return 0x08;
        case 'e':
        case 'E':
            return 27;
        case 'f':
        case 'F':
            return 0x0C;
        case 'n':
        case 'N':
            return 0x0A;
        case 'r':
        case 'R':
            return 0x0D;
        case 's':
        case 'S':
            return ' ';
        case 't':
        case 'T':
            return '\t';
        default:
            break;
    }
    if (c == 'x') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && at < p.size() &&
               rwHexDigitValue(static_cast<unsigned char>(p[at])) >= 0) {
            value = value * 16 + rwHexDigitValue(static_cast<unsigned char>(p[at++]));
            ++digits;
        }
        return digits == 0 ? 'x' : static_cast<unsigned char>(value);
    }
    if (c == '^' && at < p.size()) {
        const char letter = p[at];
        if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) {
            ++at;
            const char upper = (letter >= 'a') ? static_cast<char>(letter - 32) : letter;
            return static_cast<unsigned char>(upper - 64);
        }
        return '^';
    }
    if (isOctal(c)) {
        int value = c - '0';
        for (int digits = 1; digits < 3 && at < p.size() && isOctal(p[at]); ++digits) {
            value = value * 8 + (p[at++] - '0');
        }
        return static_cast<unsigned char>(value & 0xFF);
    }
    return static_cast<unsigned char>(c);
}

// Reads a bracket set whose "[" stands at `at`; false when it is not closed.
bool readSet(std::string_view p, std::size_t& at, ByteSet& set) {
    ++at;
    bool negated = false;
    if (at < p.size() && p[at] == '^') {
        negated = true;
        ++at;
    }
    auto member = [&](std::size_t& pos) -> unsigned char {
        if (p[pos] == '\\') {
            return readEscape(p, pos);
        }
        return static_cast<unsigned char>(p[pos++]);
    };
    bool first = true;
    for (;;) {
        if (at >= p.size()) {
            return false;
        }
        if (p[at] == ']' && !first) {
            ++at;
            break;
        }
        first = false;
        unsigned char low = member(at);
        // A "-" between two members makes a range; first or last it is a member itself.
        if (at + 1 < p.size() && p[at] == '-' && p[at + 1] != ']') {
            ++at;
            unsigned char high = member(at);
            if (high < low) {
                std::swap(low, high);
            }
            for (int b = low; b <= high; ++b) {
                addByte(set, static_cast<unsigned char>(b));
            }
        } else {
            addByte(set, low);
        }
    }
    if (negated) {
        for (auto& word : set) {
            word = ~word;
        }
    }
    return true;
}

}  // namespace

RWCRegexp::RWCRegexp() {
    compile(".*");
}

RWCRegexp::RWCRegexp(std::string_view pattern) {
    compile(pattern);
}

void RWCRegexp::compile(std::string_view p) {
    steps_.clear();
    status_ = ILLEGAL;
    if (p.empty() || isRepetition(p[0])) {
        return;
    }
    int cells = 1;  // the end cell
    std::size_t at = 0;
    if (p[0] == '^') {
        anchoredAtStart_ = true;
        ++cells;
        ++at;
        if (at < p.size() && isRepetition(p[at])) {
            return;
        }
    }
    while (at < p.size()) {
        if (p[at] == '$' && at + 1 == p.size()) {
            anchoredAtEnd_ = true;
            ++cells;
            break;
        }
        Step step;
        const char c = p[at];
        if (isRepetition(c)) {
            return;  // a repetition of a repetition
        }
        if (c == '[') {
            if (!readSet(p, at, step.bytes)) {
                return;
            }
            cells += 17;
        } else if (c == '.') {
            step.bytes.fill(~std::uint64_t{0});
            step.bytes['\n' >> 6] &= ~(std::uint64_t{1} << ('\n' & 63));
            ++at;
            ++cells;
        } else if (c == '\\') {
            addByte(step.bytes, readEscape(p, at));
            ++cells;
        } else {
            addByte(step.bytes, static_cast<unsigned char>(c));
            ++at;
            ++cells;
        }
        if (at < p.size() && isRepetition(p[at])) {
            ++cells;
            const char op = p[at++];
            if (op == '+') {
                steps_.push_back(step);
            }
            step.repeat = (op == '?') ? Repeat::optional : Repeat::star;
        }
        steps_.push_back(step);
        if (cells > maxCells) {
            break;
        }
    }
    if (cells > maxCells) {
        steps_.clear();
        status_ = TOOLONG;
        return;
    }

    const std::size_t accept = steps_.size();
    skipEnd_.assign(accept + 1, static_cast<std::uint16_t>(accept));
    for (std::size_t s = accept; s-- > 0;) {
        skipEnd_[s] =
            steps_[s].repeat == Repeat::once ? static_cast<std::uint16_t>(s) : skipEnd_[s + 1];
    }
    for (std::size_t s = 0; s <= skipEnd_[0] && s < accept; ++s) {
        for (int b = 0; b < 256; ++b) {
            if (hasByte(steps_[s].bytes, static_cast<unsigned char>(b))) {
                firstBytes_[b] = true;
            }
        }
    }
    for (int b = 0; b < 256; ++b) {
        if (firstBytes_[b]) {
            ++firstByteCount_;
            onlyFirstByte_ = static_cast<unsigned char>(b);
        }
    }
    status_ = OK;
}

std::size_t RWCRegexp::index(std::string_view text, std::size_t* length, std::size_t start) const {
    return index(text, length, start, RW_NPOS);
}

namespace {

// The threads of one position: automaton states with the start of the match each is part of,
// in ascending order of start. A state is held once, by the thread that started first, since
// threads in the same state go on alike and the earlier start wins.
struct ThreadList {
    std::array<std::uint16_t, RWCRegexp::maxCells + 2> state;
    std::array<std::size_t, RWCRegexp::maxCells + 2> start;
    std::size_t count = 0;
};

}  // namespace

std::size_t RWCRegexp::index(std::string_view text, std::size_t* length, std::size_t start,
                             std::size_t lastStart) const {
    std::size_t bestStart = RW_NPOS;
    std::size_t bestEnd = 0;
    if (length) {
        *length = 0;
    }
    if (status_ != OK || start > text.size()) {
        return RW_NPOS;
    }
    if (anchoredAtStart_ && lastStart > start) {
        lastStart = start;
    }
    const std::size_t accept = steps_.size();
    const std::size_t end = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());

    // A state is marked with the number of the list it was last put into.
    std::array<std::uint32_t, maxCells + 2> mark{};
    std::uint32_t generation = 1;
    ThreadList lists[2];
    ThreadList* current = &lists[0];
    ThreadList* next = &lists[1];

    // Every state from `from` to its skip end joins the list. States are only ever added in
    // such runs, and a run that starts inside another ends where that one ends, so the first
    // state already in the list means the rest of the run is too: each state is visited once
    // per position.
    auto add = [&](ThreadList& list, std::size_t from, std::size_t matchStart) {
        for (std::size_t s = from; s <= skipEnd_[from] && mark[s] != generation; ++s) {
            mark[s] = generation;
            list.state[list.count] = static_cast<std::uint16_t>(s);
            list.start[list.count] = matchStart;
            ++list.count;
        }
    };

    // An expression that matches the empty text wherever it starts needs no jumping ahead.
    const bool matchesEmptyAnywhere = skipEnd_[0] == accept && !anchoredAtEnd_;
    std::size_t pos = start;
    for (;;) {
        if (bestStart == RW_NPOS) {
            if (current->count == 0 && !matchesEmptyAnywhere) {
                if (pos > lastStart) {
                    break;
                }
                // Nothing under way: jump to the next byte that can begin a match, or to the
                // end, where only an empty match is left to find.
                if (firstByteCount_ == 1) {
                    const void* hit = std::memchr(bytes + pos, onlyFirstByte_, end - pos);
                    pos = hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) -
                                                         bytes)
                              : end;
                } else {
                    while (pos < end && !firstBytes_[bytes[pos]]) {
                        ++pos;
                    }
                }
                if (pos > lastStart) {
                    break;
                }
            }
            if (pos <= lastStart) {
                add(*current, 0, pos);
            }
        }

        // The list is ordered by start, so its first accepting thread has the earliest start.
        for (std::size_t i = 0; i < current->count; ++i) {
            if (current->state[i] == accept) {
                if (!anchoredAtEnd_ || pos == end) {
                    const std::size_t s = current->start[i];
                    if (bestStart == RW_NPOS || s < bestStart ||
                        (s == bestStart && pos > bestEnd)) {
                        bestStart = s;
                        bestEnd = pos;
                    }
                }
                break;
            }
        }
        bool running = false;
        if (bestStart != RW_NPOS) {
            std::size_t kept = 0;
            while (kept < current->count && current->start[kept] <= bestStart) {
                ++kept;
            }
            current->count = kept;
        }
        for (std::size_t i = 0; i < current->count && !running; ++i) {
            running = current->state[i] != accept;
        }
        if (pos == end || (!running && bestStart != RW_NPOS)) {
            break;
        }

        const unsigned char b = bytes[pos];
        ++generation;
        next->count = 0;
        for (std::size_t i = 0; i < current->count; ++i) {
            const std::size_t s = current->state[i];
            if (s == accept || !hasByte(steps_[s].bytes, b)) {
                continue;
            }
            add(*next, steps_[s].repeat == Repeat::star ? s : s + 1, current->start[i]);
        }
        std::swap(current, next);
        ++pos;
    }

    if (bestStart == RW_NPOS) {
        return RW_NPOS;
    }
    if (length) {
        *length = bestEnd - bestStart;
    }
    return bestStart;
}
