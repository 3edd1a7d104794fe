/*
 * Rewrites the path text of file values, working out the relative form from the components of two
 * absolute paths.
 */
#include "files/bcFileRelative.h"

#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"

bFile& bcMakeRelative(const bFile& base, const bFile& target, bFile& out) {
    bPathComponentList baseList;
    bPathComponentList targetList;
    bcListComponents(bPathType::eNative, base.aAbsPath(), baseList, false);
    bcListComponents(bPathType::eNative, target.aAbsPath(), targetList, false);
    // A base that is no directory counts by its folder: from /a/b/x.htm to /a/c/y.htm the text
    // becomes ../c/y.htm.
    if (!base.fIsDirectory()) {
        bPathComponent removed;
        bcTrimLastComponent(baseList, removed);
    }
    bPathComponentList relative;
    bcMakeRelative(false, baseList, targetList, relative);
    bString text;
    bcGeneratePath(bPathType::eNative, relative, text);
    out = bFile(base, bPathType::eNative, text, target.aType());
    return out;
}

bFile& bcMakeAbsolute(const bFile& file, bFile& out) {
    if (!file.IsRelative()) {
        out = file;
        return out;
    }
    out = bFile(file, bPathType::eNative, file.aAbsPath(), file.aType());
    return out;
}
