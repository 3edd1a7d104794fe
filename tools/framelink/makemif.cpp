// framelink makemif: the MIF of a document or book, made as a project's document gets it: by
// FrameMaker, or copied from MIF given directly.
#include <cstdio>
#include <string>
#include <vector>

#include "framelink.h"
#include "mifmake/frameCreateMifFile.h"

namespace framelink {

int runMakeMif(const tools::Invocation& invocation) {
    if (!useAddress(invocation)) {
        return tools::kUsage;
    }
    const std::vector<std::string> operands = invocation.fOperands();
    const bFile source = file(operands[0]);
    const bFile folder = file(operands[1]);
    bFile target = operands.size() > 2 ? file(operands[2]) : bFile();
    bString message;
    const bool made = frameCreateMifFile(source, folder, target, message);
    std::printf("result %d\n", made ? 1 : 0);
    printLine("target", target.aAbsPath().view());
    printLine("message", message.view());
    return tools::kRan;
}

}  // namespace framelink
