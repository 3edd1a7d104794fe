/*
 * Turns a list of operands into requests and runs them one after another on a single pass object
 * built on the first operand. Requests are collected completely before the pass exists, so a bad
 * number late in the list stops the command before any output is made. Each request prints its own
 * result line.
 */
#include <climits>
#include <string>
#include <vector>

#include "bFloat.h"
#include "filters/frameMifPass.h"
#include "miffilter.h"

namespace miffilter {
namespace {

// A length in inches: a number the float parser takes, not negative.
bool sfInches(const std::string& text, bFloat& out) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negatives.
    double value = 0.0;
    if (!bFloat::sfParse(bString(text), value) || !(value >= 0.0)) {
        return false;
    }
    out = bFloat(value);
    return true;
}

}  // namespace

int runOnePage(const tools::Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    // One MIF plus groups of four: 9 operands leave 8 and make two requests, 7 leave 6 and are
    // refused.
    if ((operands.size() - 1) % 4 != 0) {
        return tools::kUsage;
    }
    const frameMifPass::MIFToken kind =
        invocation.fHas("--table") ? frameMifPass::stTbls : frameMifPass::stAFrames;
    // Every request is checked before the first one runs.
    struct Request {
        bFile out;
        int id;
        bFloat width;
        bFloat height;
    };
    std::vector<Request> requests;
    for (std::size_t at = 1; at < operands.size(); at += 4) {
        Request request{fHostFile(operands[at]), 0, bFloat(), bFloat()};
        unsigned long id = 0;
        // The INT_MAX bound keeps the later cast to int in range.
        if (!tools::fParseNumber(operands[at + 1], INT_MAX, id) ||
            !sfInches(operands[at + 2], request.width) ||
            !sfInches(operands[at + 3], request.height)) {
            return tools::kUsage;
        }
        request.id = static_cast<int>(id);
        requests.push_back(request);
    }
    frameMifPass pass(fHostFile(operands[0]));
    int status = tools::kRan;
    // A failure does not end the loop, and a later success does not clear it.
    for (const Request& request : requests) {
        if (fResult(pass.fPassThru(request.out, kind, request.id, request.width, request.height)) !=
            tools::kRan) {
            status = tools::kUnreadable;
        }
    }
    return status;
}

}  // namespace miffilter
