// A link request's text as the client reads it: any bytes give a command value and two
// parameters that are lines of the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frameComReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bString request(reinterpret_cast<const char*>(data), size);
    bString param1;
    bString param2;
    const frameMsgToks::CmdToken command = frameReadRequest(request, param1, param2);
    const bool known =
        (command >= frameMsgToks::eCmdGenImageFile && command <= frameMsgToks::eCmdShutdown) ||
        command == frameMsgToks::eCmdUnknown;
    const std::string_view text = request.view();
    for (const bString* param : {&param1, &param2}) {
        if (param->view().find('\n') != std::string_view::npos ||
            (param->length() != 0 && text.find(param->view()) == std::string_view::npos)) {
            std::abort();
        }
    }
    if (!known || (param1.length() == 0 && param2.length() != 0)) {
        std::abort();
    }
    return 0;
}
