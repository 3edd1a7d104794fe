/*
 * Composes the texts a client writes into the browser window's properties and turns the browser's
 * answer into a result and a diagnostic, without using the X connection itself. Classification
 * tests for a failed read first, then an empty answer, then the plain 200, and last the first
 * digit of the code.
 */
#include "MozillaRemoteText.h"

#include <cstdio>

namespace {

// A response is a three-digit code, one separating character and the message.
constexpr std::size_t kMessageOffset = 4;

std::string windowText(unsigned long window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

std::string line(std::string_view body) {
    std::string text = std::string(mozilla_remote_program) + ": ";
    text += body;
    text += '\n';
    return text;
}

// The size test also keeps substr from throwing on a short answer: "509 busy" gives "busy", "509"
// gives an empty message.
std::string_view message(std::string_view response) {
    return response.size() > kMessageOffset ? response.substr(kMessageOffset) : std::string_view();
}

// The answer of each first digit of the code, the intermediate one included.
struct CodeClass {
    char digit;
    bool waiting;
    int result;
    // Written with the whole response rather than its message.
    const char* wholeResponseFormat;
};

// Only the '1' row keeps the sender waiting: it starts a new deadline and reads another answer.
constexpr CodeClass kCodeClasses[] = {
    {'1', true, mozilla_remote_success, nullptr},
    {'2', false, mozilla_remote_success, nullptr},
    {'3', false, mozilla_remote_wants_more, "internal error: server wants more information?  (%s)"},
    {'4', false, mozilla_remote_browser_error, nullptr},
    {'5', false, mozilla_remote_browser_failure, nullptr},
};

}  // namespace

std::string mozilla_remote_lock_text(long pid, std::string_view host) {
    return "pid" + std::to_string(pid) + "@" +
           std::string(host.substr(0, mozilla_remote_host_bytes));
}

std::string mozilla_remote_command_text(std::string_view command, bool raise) {
    std::string text(command);
    if (raise) {
        return text;
    }
    // The last bracket is taken, so brackets inside an argument stay: "openURL(a(b))" becomes
    // "openURL(a(b), noraise)".
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return text + "(noraise)";
    }
    return text.replace(close, 1, ", noraise)");
}

MozillaRemoteAnswer mozilla_remote_classify_response(bool readOk, std::string_view response,
                                                     unsigned long window) {
    MozillaRemoteAnswer answer;
    if (!readOk) {
        answer.diagnostic =
            line("failed reading _MOZILLA_RESPONSE from window " + windowText(window) + ".");
        return answer;
    }
    if (response.empty()) {
        answer.diagnostic = line("invalid data on _MOZILLA_RESPONSE property of window " +
                                 windowText(window) + ".");
        return answer;
    }
    // Must come before the table, whose '2' row would print the message; here the diagnostic is
    // left unset.
    if (response.substr(0, 3) == "200") {
        answer.result = mozilla_remote_success;
        return answer;
    }
    for (const CodeClass& code : kCodeClasses) {
        // Only the first character decides, so "2" or "2xyz" counts as success too; front() is
        // valid because empty answers returned above.
        if (response.front() != code.digit) {
            continue;
        }
        answer.waiting = code.waiting;
        answer.result = code.result;
        if (code.wholeResponseFormat != nullptr) {
            std::string body(code.wholeResponseFormat);
            // The answer is inserted as plain text, so percent signs in it are not read as a
            // format.
            body.replace(body.find("%s"), 2, response);
            answer.diagnostic = line(body);
        } else {
            answer.diagnostic = line(message(response));
        }
        return answer;
    }
    answer.diagnostic = line("unrecognised _MOZILLA_RESPONSE from window " + windowText(window) +
                             ": " + std::string(response));
    return answer;
}
