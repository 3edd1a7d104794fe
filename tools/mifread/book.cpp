/*
 * Reads one book through the MIF reader inside a temporary session and prints the result, the
 * error and then the component paths. The options go into the session's project, which the reader
 * is then built on.
 */
#include <cstdio>

#include "files/bFileContainers.h"
#include "frameTracePass.h"
#include "mifread.h"
#include "project/vdtFileSet.h"
#include "read/frameMif.h"

namespace mifread {

int runBook(const tools::Invocation& invocation) {
    Session session(invocation);
    if (!session.aReady()) {
        return tools::kUnreadable;
    }
    // FILE is MIF already: the stand-in engine's copy of it stands for the book's MIF.
    vdtFileSet& project = session.aProject();
    // Both options are written on every run, as 1 or 0, so an absent switch turns its option off.
    project.Options().BookRemoveFrontMatter() =
        bInt(invocation.fHas("--remove-front-matter") ? 1 : 0);
    project.Options().BookReorderTOCIX() = bInt(invocation.fHas("--reorder") ? 1 : 0);
    bSlistbFile components;
    frameMif reader(project);
    const bool result = reader.ScanMIFBook(session.aDocument(), components);
    const int status =
        fResult(result, session.fShown(frameTracePass::sfEscape(reader.error.view())));
    for (std::size_t i = 0; i < components.entries(); ++i) {
        std::printf(
            "component\t%s\n",
            session.fShown(frameTracePass::sfEscape(components.fFileAt(i).aAbsPath().view()))
                .c_str());
    }
    // Output that cannot be flushed counts as a failure even when the read succeeded.
    return std::fflush(stdout) == 0 ? status : tools::kUnreadable;
}

}  // namespace mifread
