// Copying the project's support files (style sheets, images the template's pages refer to)
// into the output folder before a document is converted.
#include "bPathPatterns.h"
#include "files/bDirHierFilter.h"
#include "files/bcFileNames.h"
#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "project/vdtFileSet.h"
#include "road/frameRoad.h"

namespace {

// The blank-separated words of the text (runs of characters other than blank, tab and line
// feed), each a wildcard pattern.
bSlistbString patternsOf(const bString& text) {
    bSlistbString patterns;
    std::size_t at = 0;
    while (at < text.length()) {
        std::size_t length = 0;
        const std::size_t start = bNotWSTemplate().index(text, &length, at);
        if (start == RW_NPOS || length == 0) {
            break;
        }
        patterns.fInsert(bString(text(start, length)));
        at = start + length;
    }
    return patterns;
}

// A missing copy counts as older than its source.
bool isNewer(const bFile& source, const bFile& copy) {
    return copy.aNotFound() || source.aModTime() > copy.aModTime();
}

}  // namespace

void frameCopySupportFiles(vdtFileSet& project) {
    const bFile support = project.fSupportFolder();
    const bFile output = project.fOutputFolder();
    const bSlistbString patterns = patternsOf(project.Options().CopyFilesExtensions());
    if (support.aAbsPath().length() == 0 || output.aAbsPath().length() == 0 ||
        patterns.entries() == 0) {
        return;
    }
    // An output folder below the support folder is reached by the walk, which would copy the
    // copies made earlier (and those it is making) into the output folder again, deeper each
    // time, without end.
    const bool outputInSupport =
        bcFileInDirHier(support, output) && !bcFileInDirHier(output, support);
    bSlistbFile roots;
    roots.fInsert(support);
    bDirHierFilter filter(roots, bSlistbString(), bSlistbString(), patterns);
    while (filter.fAdvance()) {
        if (!filter.fIsValid()) {
            continue;
        }
        const bFile& source = filter.aCurrent();
        if (source.fIsDirectory() || (outputInSupport && bcFileInDirHier(output, source))) {
            continue;
        }
        bFile relative;
        bcMakeRelative(support, source, relative);
        const bFile copy(output, bPathType::eNative, relative.aPath(), bString());
        if (isNewer(source, copy) && bcMakeDirHier(copy, bcDirMode, bString())) {
            bcLocalCopy(source, copy);
        }
    }
}
