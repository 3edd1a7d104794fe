/*
 * Installs files by reading a stored list under the product directory and copying each matching
 * entry below a destination folder. The list is read completely, with the root as reference,
 * before the first copy. Each entry then passes the pattern test, gets its relative path from
 * pathBehindMarker, and has its folder made before its bytes are copied and its owner set. An
 * entry that fails is passed over and the loop goes on.
 */
#include "files/bcSetupCopy.h"

#include <memory>
#include <optional>

#include "RWpstream.h"
#include "RWxmsg.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bFileReference.h"
#include "files/bIfstream.h"
#include "files/bSlistbFile.h"
#include "files/bcFileOperations.h"
#include "paths/bcPathAlgorithms.h"

namespace {

bool matches(const bRegExp& pattern, const bString& text) {
    std::size_t length = 0;
    return pattern.index(text, &length, 0) != RW_NPOS;
}

// The path behind the first component whose name matches; false when there is none, when
// nothing follows it, or when what follows is anything but plain names.
bool pathBehindMarker(const bString& pathText, const bRegExp& pattern, bString& out) {
    // With a pattern matching "templates", "lib/templates/a/b.htm" gives "a/b.htm"; a later
    // component that matches too stays in the result.
    bPathComponentList all;
    bcListComponents(bPathType::eUNIX, pathText, all, false);
    std::size_t i = 0;
    for (; i < all.fEntries(); ++i) {
        const bPathComponent& component = all.fComponentAt(i);
        bString name;
        component.fComponent(bPathType::eNative, name);
        if (component.kind == bComponentType::eEntry && matches(pattern, name)) {
            break;
        }
    }
    // Covers both cases: without a match i equals the count, and with the marker as last component
    // nothing follows it.
    if (i + 1 >= all.fEntries()) {
        return false;
    }
    bPathComponentList rest;
    for (++i; i < all.fEntries(); ++i) {
        const bPathComponent& component = all.fComponentAt(i);
        if (component.kind != bComponentType::eEntry) {
            return false;
        }
        rest.fInsert(component);
    }
    bcGeneratePath(bPathType::eUNIX, rest, out);
    return out.length() != 0;
}

}  // namespace

bool bcSetupCopy(const bFile& listFile, const bRegExp& pattern, const bFile& destDir,
                 const bString& user) {
    const bFile& root = bAppInfo().productDir();
    const bFile list(root, bPathType::eUNIX, listFile.aPath(), bString());
    if (list.aNotFound()) {
        return false;
    }
    std::unique_ptr<bSlistbFile> files;
    {
        // Must outlive the reading below, because the listed files are resolved against the root
        // while they are extracted.
        std::optional<bFileReference> scope;
        if (!root.aAbsPath().isNull()) {
            scope.emplace(root);
        }
        bIfstream stream(list);
        if (stream.aFail()) {
            return false;
        }
        try {
            RWpistream in(stream);
            bSlistbFile* read = nullptr;
            in >> read;
            // Owned before the stream is tested, so that a list left by a failed read is deleted.
            files.reset(read);
            if (in.fail()) {
                files.reset();
            }
        } catch (const RWxmsg&) {
            files.reset();
        }
    }
    if (files == nullptr) {
        return true;
    }
    for (std::size_t i = 0; i < files->fEntries(); ++i) {
        const bFile& source = files->fFileAt(i);
        bString relative;
        if (source.fIsDirectory() || !matches(pattern, source.aPath()) ||
            !pathBehindMarker(source.aPath(), pattern, relative)) {
            continue;
        }
        const bFile target(destDir, bPathType::eUNIX, relative, bString());
        // The target has no folder type, so only the folders above it are made.
        if (!bcMakeDirHier(target, bcDirMode, user)) {
            continue;
        }
        bAppInfo().fStartStatus("Copying file " + source.aAbsPath() + " to " + target.aAbsPath());
        const bool copied = bcLocalCopy(source, target);
        bAppInfo().fEndStatus();
        if (copied && user.length() != 0) {
            bcChown(target, user);
        }
    }
    return true;
}
