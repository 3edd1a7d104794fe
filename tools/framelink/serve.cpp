// framelink serve, publish and unpublish: a listener that stands in for the client program,
// and the binding property through which the client is found.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bInt.h"
#include "files/bcFileOperations.h"
#include "frameMsgToks.h"
#include "framelink.h"
#include "link/framepBinding.h"
#include "link/vfcRPC.h"

namespace framelink {
namespace {

int noDisplay(const char* command) {
    std::fprintf(stderr, "framelink %s: cannot open the X display\n", command);
    return tools::kUnreadable;
}

// The parameter lines of a request as the client reads them: the runs of bytes other than a
// line feed after the command line, empty lines skipped.
std::vector<std::string> requestLines(std::string_view request) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < request.size()) {
        const std::size_t end = std::min(request.find('\n', from), request.size());
        if (end > from) {
            lines.emplace_back(request.substr(from, end - from));
        }
        from = end + 1;
    }
    return lines;
}

// Prints a "Gen PSFile" request as a client would: FILE copied to the request's PostScript path.
// False, as a failed print, when the request names no path or the copy fails.
bool printPostScript(std::string_view request, const std::string& postScript) {
    const std::vector<std::string> lines = requestLines(request);
    if (lines.empty() || lines[0] != frameMsgToks::sCmdGenImageFile) {
        return true;
    }
    if (lines.size() < 3) {
        return false;
    }
    const bFile from(bPathType::eNative, bString(postScript), bString());
    const bFile to(bPathType::eNative, bString(lines[2]), bString());
    if (!bcLocalCopy(from, to)) {
        std::fprintf(stderr, "framelink serve: cannot copy %s to %s\n", postScript.c_str(),
                     lines[2].c_str());
        return false;
    }
    return true;
}

}  // namespace

int runServe(const tools::Invocation& invocation) {
    unsigned long requests = 1;
    if (invocation.fHas("--requests") &&
        !tools::fParseNumber(invocation.fLast("--requests"), 1000000, requests)) {
        return tools::kUsage;
    }
    std::vector<std::string> replies;
    for (const tools::Argument& argument : invocation.aArguments()) {
        if (argument.option == "--reply") {
            replies.push_back(argument.value);
        }
    }
    if (replies.empty()) {
        replies.push_back("None");
    }

    vfcSockListen listen;
    bInt port;
    if (!listen.fConstruct(port)) {
        std::fprintf(stderr, "framelink serve: no free port\n");
        return tools::kUnreadable;
    }
    bString portText;
    const std::string address =
        std::string(listen.aHostname().view()) + ":" + std::string(port.fAsString(portText).view());
    framepBinding binding;
    const bool publish = invocation.fHas("--publish");
    if (publish && !binding.fWrite(bString(address))) {
        return noDisplay("serve");
    }
    std::printf("listening %s\n", address.c_str());
    std::fflush(stdout);

    // SIGTERM and SIGINT set the application object's abort flag (the program keeps running so
    // that it can clean up): the serve ends within the second an accept waits.
    for (unsigned long served = 0; served < requests && !bAppInfo().aAbort();) {
        vfcRPCReply exchange;
        bString request;
        if (!exchange.fConnect(bInt(listen.aFD()), request)) {
            if (exchange.aError() != vfcRPCReply::errAccept) {
                // As the client answers a request it could not receive.
                exchange.fReply(bString("RPC"));
            }
            continue;
        }
        printLine("request", request.view());
        const bool printed =
            !invocation.fHas("--ps") || printPostScript(request.view(), invocation.fLast("--ps"));
        const std::string& reply = replies[std::min<std::size_t>(served, replies.size() - 1)];
        exchange.fReply(bString(printed ? reply : std::string(frameMsgToks::sErrFrame)));
        ++served;
    }

    // Another client may have published itself meanwhile: only this serve's binding goes.
    bString current;
    if (publish && binding.fRead(current) && current.view() == address) {
        binding.fDelete();
    }
    return tools::kRan;
}

int runPublish(const tools::Invocation& invocation) {
    framepBinding binding;
    return binding.fWrite(bString(invocation.fOperands()[0])) ? tools::kRan : noDisplay("publish");
}

int runUnpublish(const tools::Invocation&) {
    framepBinding binding;
    return binding.fDelete() ? tools::kRan : noDisplay("unpublish");
}

}  // namespace framelink
