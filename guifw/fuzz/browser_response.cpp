// Feeds arbitrary bytes, as a browser window's properties would hold them, to the remote
// control's text rules: the answer in _MOZILLA_RESPONSE, a command rewritten without raise, and
// a host name cut into the lock text. The first byte chooses whether the read succeeded and
// whether the command raises; nothing may crash, and every diagnostic is one whole line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "MozillaRemoteText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool readOk = (data[0] & 1) != 0;
    const bool raise = (data[0] & 2) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const MozillaRemoteAnswer answer = mozilla_remote_classify_response(readOk, text, 0xffffffffUL);
    if (!answer.diagnostic.empty() && answer.diagnostic.back() != '\n') {
        std::abort();
    }
    if (answer.waiting && answer.result != mozilla_remote_success) {
        std::abort();
    }
    const std::string sent = mozilla_remote_command_text(text, raise);
    if (raise ? sent != text : sent.size() <= text.size()) {
        std::abort();
    }
    const std::string lock = mozilla_remote_lock_text(static_cast<long>(size), text);
    if (lock.size() > 3 + 20 + 1 + mozilla_remote_host_bytes) {
        std::abort();
    }
    return 0;
}
