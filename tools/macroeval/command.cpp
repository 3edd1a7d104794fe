/*
 * Looks up parsed arguments and converts text for printing and numbers for use. An argument with
 * an empty option is an operand, which fOperands collects in order; fHas and fLast scan for an
 * option by name.
 */
#include "command.h"

#include <charconv>
#include <cstdio>

namespace macroeval {

std::vector<std::string> Invocation::fOperands() const {
    std::vector<std::string> operands;
    for (const Argument& argument : arguments_) {
        if (argument.option.empty()) {
            operands.push_back(argument.value);
        }
    }
    return operands;
}

bool Invocation::fHas(std::string_view option) const {
    for (const Argument& argument : arguments_) {
        if (argument.option == option) {
            return true;
        }
    }
    return false;
}

// The last of repeated options wins. An absent option and one with an empty value both give "",
// which fHas tells apart.
std::string Invocation::fLast(std::string_view option) const {
    std::string value;
    for (const Argument& argument : arguments_) {
        if (argument.option == option) {
            value = argument.value;
        }
    }
    return value;
}

std::string fEscaped(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    // Room for four characters and the terminating null, as in \x1b.
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string fQuoted(std::string_view bytes) {
    std::string out = "\"";
    // Quotes are escaped after fEscaped has run; the other way round, their backslashes would be
    // doubled.
    for (const char c : fEscaped(bytes)) {
        if (c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

bool fParseNumber(std::string_view text, unsigned long max, unsigned long& out) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts no sign or leading blank here, and "12x" fails because it stops before
    // the end. On failure `out` is left as it was.
    if (text.empty() || error != std::errc() || stop != end || value > max) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace macroeval
