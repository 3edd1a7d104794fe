/*
 * Passes three host paths, in the order source, destination, base document, to the cross-reference
 * filter and reports its result.
 */
#include "filters/frameMifXref.h"
#include "miffilter.h"

namespace miffilter {

int runXref(const tools::Invocation& invocation) {
    const std::vector<std::string> operands = invocation.fOperands();
    frameMifXref filter;
    return fResult(
        filter.fPassThru(fHostFile(operands[0]), fHostFile(operands[1]), fHostFile(operands[2])));
}

}  // namespace miffilter
