/*
 * Writes numbers, characters and quoted strings as plain text and reads the same text back.
 * Numbers end their line, while characters are escaped and wrapped by column. The reader works
 * directly on a stream buffer and keeps its own state bits: a read skips leading white space, and
 * once a bit is set later reads do nothing. A missing opening quote is the exception, reported by
 * a throw.
 */
#include "RWpstream.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>

#include "RWHexDigit.h"
#include "RWxmsg.h"

namespace {

// The longest column a line may reach through wrapped output.
constexpr unsigned lineWidth = 80;

// Numbers are written and read with "." as the decimal point whatever the locale, so their
// text comes from to_chars/from_chars, never from printf or the stream's locale.
template <class T>
std::size_t formatInteger(char* buffer, std::size_t size, T value) {
    // No terminating null is written, so callers must pass the length on. The 32-byte buffers
    // suffice: a 64-bit integer takes at most 20 characters, sign included.
    return static_cast<std::size_t>(std::to_chars(buffer, buffer + size, value).ptr - buffer);
}

bool isSpace(int b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r';
}

}  // namespace

RWvostream::RWvostream(std::ostream& out) : out_(&out) {}

// The ostream made here is owned, but the buffer stays the caller's and must outlive this object.
// out_ points to what owned_ holds, so owned_ has to be initialised first.
RWvostream::RWvostream(std::streambuf* buffer)
    : owned_(std::make_unique<std::ostream>(buffer)), out_(owned_.get()) {}

RWvostream::~RWvostream() = default;

void RWvostream::putNumber(const char* text, std::size_t length) {
    // Numbers bypass the column counter: they may run past column 80 and always end the line.
    out_->write(text, static_cast<std::streamsize>(length));
    // The line end also separates numbers: without it, 1 followed by 2 would be read back as 12.
    out_->put('\n');
    column_ = 1;
}

RWvostream& RWvostream::operator<<(int value) {
    char buffer[32];
    putNumber(buffer, formatInteger(buffer, sizeof buffer, value));
    return *this;
}

RWvostream& RWvostream::operator<<(long value) {
    char buffer[32];
    putNumber(buffer, formatInteger(buffer, sizeof buffer, value));
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned value) {
    char buffer[32];
    putNumber(buffer, formatInteger(buffer, sizeof buffer, value));
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned long value) {
    char buffer[32];
    putNumber(buffer, formatInteger(buffer, sizeof buffer, value));
    return *this;
}

RWvostream& RWvostream::operator<<(unsigned short value) {
    return *this << static_cast<unsigned>(value);
}

RWvostream& RWvostream::operator<<(double value) {
    char buffer[64];
    // Sixteen digits after the point make 17 significant ones, enough for a double to read back
    // exactly; 1.5 becomes 1.5000000000000000e+00.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    putNumber(buffer, static_cast<std::size_t>(result.ptr - buffer));
    return *this;
}

void RWvostream::putWrapped(const char* bytes, std::size_t count) {
    // An escape is never split: when it would pass the line width the line ends before it.
    column_ += static_cast<unsigned>(count);
    // With column_ at 78, a four-byte escape would reach 82, so it starts a new line and column_
    // becomes 4. The reader needs escapes whole because decodeEscape does not skip line breaks.
    if (column_ > lineWidth) {
        out_->put('\n');
        column_ = static_cast<unsigned>(count);
    }
    out_->write(bytes, static_cast<std::streamsize>(count));
}

RWvostream& RWvostream::put(char c) {
    // Unsigned, so that bytes from 0x80 up are valid arguments for isprint and give digit indexes
    // from 0 to 15 below.
    const unsigned char b = static_cast<unsigned char>(c);
    char escape[4] = {'\\', 0, 0, 0};
    switch (b) {
        case 0x07:
            escape[1] = 'a';
            break;
        case 0x08:
            escape[1] = 'b';
            break;
        case 0x09:
            escape[1] = 't';
            break;
        case 0x0A:
            escape[1] = 'n';
            break;
        case 0x0B:
            escape[1] = 'v';
            break;
        case 0x0C:
            escape[1] = 'f';
            break;
        case 0x0D:
            escape[1] = 'r';
            break;
        case '"':
            escape[1] = '"';
            break;
        case '\\':
            escape[1] = '\\';
            break;
        // Braces are written as \[ and \], so a bare brace in the output never comes from a
        // character of text.
        case '{':
            escape[1] = '[';
            break;
        case '}':
            escape[1] = ']';
            break;
        default:
            // Printable under the process locale: the byte stands for itself. A space never
            // does, so that white space in a stream is never part of a text.
            if (b != ' ' && std::isprint(b)) {
                putWrapped(&c, 1);
            } else {
                static const char digits[] = "0123456789abcdef";
                // Both hex digits are written even for small values: a space becomes \x20. The
                // reader takes at most two, so a digit that follows in the text is not drawn into
                // the escape.
                escape[1] = 'x';
                escape[2] = digits[b >> 4];
                escape[3] = digits[b & 0xF];
                putWrapped(escape, 4);
            }
            return *this;
    }
    putWrapped(escape, 2);
    return *this;
}

RWvostream& RWvostream::putString(const char* bytes, std::size_t length) {
    // The enclosing quotes go out unescaped, past put, which would turn them into \" and leave the
    // reader without an end mark. The length is not written; the reader must learn it elsewhere.
    putWrapped("\"", 1);
    for (std::size_t i = 0; i < length; ++i) {
        put(bytes[i]);
    }
    putWrapped("\"", 1);
    return *this;
}

// Only the buffer is taken, so the istream's own state flags are neither consulted nor set by
// reads here.
RWvistream::RWvistream(std::istream& in) : in_(in.rdbuf()) {}

RWvistream::RWvistream(std::streambuf* buffer) : in_(buffer) {}

RWvistream::~RWvistream() = default;

int RWvistream::peekByte() {
    if (in_ == nullptr) {
        return EOF;
    }
    int b = in_->sgetc();
    return b == std::char_traits<char>::eof() ? EOF : static_cast<unsigned char>(b);
}

int RWvistream::takeByte() {
    if (in_ == nullptr) {
        return EOF;
    }
    int b = in_->sbumpc();
    if (b == std::char_traits<char>::eof()) {
        return EOF;
    }
    ++bytesRead_;
    return static_cast<unsigned char>(b);
}

void RWvistream::ungetByte() {
    // The count steps back only if the buffer really did.
    if (in_->sungetc() != std::char_traits<char>::eof()) {
        --bytesRead_;
    }
}

bool RWvistream::skipSpace() {
    int b;
    while ((b = peekByte()) != EOF && isSpace(b)) {
        takeByte();
    }
    if (b == EOF) {
        // Callers skip space only when a value must follow, so the end of input is a failure as
        // well.
        state_ |= eofBit | failBit;
        return false;
    }
    return true;
}

// Gathers the longest run that could be a number, leaving the byte after it unread; whether the
// run is well formed is for from_chars to decide. Reading an integer from "12-3" takes 12 and
// leaves "-3".
bool RWvistream::numberText(std::string& text, bool floating) {
    if (!good() || !skipSpace()) {
        return false;
    }
    // A number is at most a few dozen characters. A longer run is not a number of ours: it
    // fails the stream whole, for a cut run would leave its rest to be misread as what follows.
    constexpr std::size_t longest = 64;
    int b;
    while ((b = peekByte()) != EOF) {
        // A sign belongs to the number at its start or right after an exponent letter, as in
        // 1e-05.
        const bool sign =
            (b == '-' || b == '+') &&
            (text.empty() || (floating && (text.back() == 'e' || text.back() == 'E')));
        // Letters are let in for floating values because to_chars writes infinities and
        // not-a-number values as words such as inf and nan.
        const bool part =
            std::isdigit(b) || (floating && (b == '.' || b == 'e' || b == 'E' || std::isalpha(b)));
        if (!sign && !part) {
            break;
        }
        // Exactly 64 characters pass; the 65th fails the stream and is left unread.
        if (text.size() == longest) {
            state_ |= failBit;
            return false;
        }
        text.push_back(static_cast<char>(takeByte()));
    }
    if (text.empty()) {
        state_ |= failBit;
        return false;
    }
    return true;
}

template <class T>
RWvistream& RWvistream::readInteger(T& value) {
    std::string text;
    if (!numberText(text, false)) {
        return *this;
    }
    // from_chars does not accept a leading plus, so it is stepped over. text[0] exists because
    // numberText fails on an empty run.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    T parsed{};
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
    // Fails on a value out of range, such as 70000 for an unsigned short, and on characters left
    // over. The caller's variable is then unchanged.
    if (error != std::errc() || end != text.data() + text.size()) {
        state_ |= failBit;
        return *this;
    }
    value = parsed;
    return *this;
}

RWvistream& RWvistream::operator>>(int& value) {
    return readInteger(value);
}
RWvistream& RWvistream::operator>>(long& value) {
    return readInteger(value);
}
RWvistream& RWvistream::operator>>(unsigned& value) {
    return readInteger(value);
}
RWvistream& RWvistream::operator>>(unsigned long& value) {
    return readInteger(value);
}
RWvistream& RWvistream::operator>>(unsigned short& value) {
    return readInteger(value);
}

RWvistream& RWvistream::operator>>(double& value) {
    std::string text;
    if (!numberText(text, true)) {
        return *this;
    }
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    double parsed = 0;
    // Unlike the integer case, letters stuck to the number are in the run, so "1.5abc" fails as a
    // whole.
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        state_ |= failBit;
        return *this;
    }
    value = parsed;
    return *this;
}

// Takes a byte already read and, if it is a backslash, reads the rest of the escape. At the end of
// input the 0 returned is no character: callers must test good() first.
char RWvistream::decodeEscape(int first) {
    if (first != '\\') {
        return static_cast<char>(first);
    }
    const int b = takeByte();
    switch (b) {
        case EOF:
            state_ |= eofBit | failBit;
            return 0;
        case '[':
            return '{';
        case ']':
            return '}';
        case 'a':
            return 0x07;
        case 'b':
            return 0x08;
        case 'f':
            return 0x0C;
        case 'n':
            return 0x0A;
        case 'r':
            return 0x0D;
        case 't':
            return 0x09;
        case 'v':
            return 0x0B;
        case 'x': {
            int value = 0;
            // Peeking leaves a byte that is no hex digit for the next read. \x41 gives 4 * 16 + 1
            // = 65, the letter A.
            for (int i = 0; i < 2; ++i) {
                const int digit = rwHexDigitValue(peekByte());
                if (digit < 0) {
                    break;
                }
                takeByte();
                value = value * 16 + digit;
            }
            return static_cast<char>(value);
        }
        default:
            // The quote, the backslash and any other byte stand for themselves.
            return static_cast<char>(b);
    }
}

RWvistream& RWvistream::get(char& c) {
    // Skipping white space loses no data, since the writer escapes spaces and line breaks that are
    // characters of the text.
    if (!good() || !skipSpace()) {
        return *this;
    }
    const char decoded = decodeEscape(takeByte());
    if (good()) {
        c = decoded;
    }
    return *this;
}

RWvistream& RWvistream::operator>>(unsigned char& c) {
    char value = 0;
    get(value);
    if (good()) {
        c = static_cast<unsigned char>(value);
    }
    return *this;
}

// Reads a quoted text that must decode to exactly count characters. The text is cleared first and
// may hold a partial result after a failure.
RWvistream& RWvistream::getString(std::string& text, std::size_t count) {
    text.clear();
    if (!good() || !skipSpace()) {
        return *this;
    }
    const int opening = takeByte();
    if (opening != '"') {
        // The byte is put back before the throw, so it is not consumed.
        ungetByte();
        const std::string got(1, static_cast<char>(opening));
        throw RWExternalErr("[SYNSTREAM] Syntax error in input stream: expected \", got " + got);
    }
    bool overlong = false;
    for (;;) {
        const int b = takeByte();
        if (b == EOF) {
            state_ |= eofBit | failBit;
            return *this;
        }
        if (b == '\n' || b == '\f' || b == '\r') {
            continue;  // line breaks of the wrapping, never part of the text
        }
        // Only a bare quote ends the text; an escaped one is consumed inside decodeEscape and
        // never reaches this test.
        if (b == '"') {
            break;
        }
        const char c = decodeEscape(b);
        if (!good()) {
            return *this;
        }
        if (text.size() < count) {
            text.push_back(c);
        } else {
            // Reading goes on to the closing quote without storing more, so the stream ends up
            // past the text and memory stays bounded by count.
            overlong = true;
        }
    }
    // With a count of 3, both "ab" and "abcd" fail, leaving ab and abc in text.
    if (overlong || text.size() != count) {
        state_ |= failBit;
    }
    return *this;
}
