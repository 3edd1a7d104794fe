/*
 * Runs the reader over one document with a tracing pass and prints the trace, then the result.
 * Options are checked before the Session is built, so a bad number creates no folder.
 */
#include <cstdio>
#include <sstream>

#include "frameTracePass.h"
#include "mifread.h"
#include "read/frameMif.h"

namespace mifread {

int runTrace(const tools::Invocation& invocation) {
    unsigned long abortAt = 0;
    if (invocation.fHas("--abort-at") &&
        !tools::fParseNumber(invocation.fLast("--abort-at"), 1UL << 30, abortAt)) {
        return tools::kUsage;
    }
    Session session(invocation);
    if (!session.aReady()) {
        return tools::kUnreadable;
    }
    session.fSetAbortAt(abortAt);
    std::ostringstream lines;
    frameTracePass pass(session.aProject(), 1, session.aDocument(), &lines);
    pass.fSetShowState(invocation.fHas("--state"));
    pass.fSetShowCatalogs(invocation.fHas("--catalogs"));
    if (invocation.fHas("--charset")) {
        pass.fSetCharset(bString(invocation.fLast("--charset")));
    }
    frameMif reader(session.aProject());
    const bool result = reader.fRunPass(pass);
    // The engine's own lines were printed during the run, so they precede the trace, which is held
    // back until fShown can treat it whole.
    std::fputs(session.fShown(lines.str()).c_str(), stdout);
    return fResult(result, session.fShown(frameTracePass::sfEscape(reader.error.view())));
}

}  // namespace mifread
