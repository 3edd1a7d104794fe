// The text rules of the browsers' remote-control protocol, apart from the X traffic that
// carries them: the lock text a client writes, the form of a command sent without raising the
// browser's window, and what each answer of the browser means. The values come from another
// program's window properties, so nothing here trusts their length or their characters.
#pragma once

#include <string>
#include <string_view>

// The protocol version this client speaks; a window of another version is only a fallback.
inline constexpr std::string_view mozilla_remote_expected_version = "1.1";

// The name every diagnostic of the protocol begins with.
inline constexpr const char* mozilla_remote_program = "mozilla";

// Results of the protocol's operations.
enum : int {
    mozilla_remote_success = 0,
    mozilla_remote_wants_more = 3,
    mozilla_remote_browser_error = 4,
    mozilla_remote_browser_failure = 5,
    mozilla_remote_no_window = 6,
    mozilla_remote_no_host = -1,
};

// The most bytes of the host name the lock text keeps.
inline constexpr std::size_t mozilla_remote_host_bytes = 100;

// "pid" + the process id + "@" + the host name, of which at most mozilla_remote_host_bytes are
// kept.
std::string mozilla_remote_lock_text(long pid, std::string_view host);

// The command as it is sent. Without raise the browser is asked to leave its window where it
// is: the last ")" becomes ", noraise)", and a command without one gets "(noraise)" appended.
std::string mozilla_remote_command_text(std::string_view command, bool raise);

// What one read of the response property means.
struct MozillaRemoteAnswer {
    // True for an intermediate answer (code 1xx): the browser answers again.
    bool waiting = false;
    // The result once the browser has answered for good.
    int result = mozilla_remote_no_window;
    // The diagnostic line to write, with its line feed; empty when there is none.
    std::string diagnostic;
};

// Classifies a response read from `window`: `readOk` false when the read failed, `response` the
// property's text (empty when the property was missing or held no text).
MozillaRemoteAnswer mozilla_remote_classify_response(bool readOk, std::string_view response,
                                                     unsigned long window);
