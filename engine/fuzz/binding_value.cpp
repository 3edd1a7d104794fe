// Splits arbitrary binding property values, which any client of the display can write: the host
// and the port must be runs of the value without a colon, the host's before the port's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/framepBinding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    bString host;
    bString port;
    framepSplitBinding(bString(input), host, port);
    const std::size_t hostAt = host.isNull() ? 0 : input.find(host.view());
    if (host.view().find(':') != std::string_view::npos ||
        port.view().find(':') != std::string_view::npos || hostAt == std::string_view::npos ||
        (!port.isNull() &&
         input.find(port.view(), hostAt + host.length()) == std::string_view::npos) ||
        (host.isNull() && !port.isNull())) {
        std::abort();
    }
    return 0;
}
