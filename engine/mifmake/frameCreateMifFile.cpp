#include "mifmake/frameCreateMifFile.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bpReportScope.h"
#include "files/bcFileOperations.h"
#include "filters/frameMifXref.h"
#include "frameApp.h"
#include "link/frameDocumentFailure.h"
#include "mifmake/frameCopyMifRelocated.h"
#include "mifmake/frameMifMessages.h"
#include "naming/vdtpRemoveInFolders.h"
#include "read/frameGivenAsMif.h"
#include "tokens/vdtMessages.h"

namespace {

std::string resolved(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real != nullptr ? std::string(real.get()) : std::string();
}

// Whether the file stands directly in the folder, links resolved.
bool liesIn(const bFile& file, const bFile& folder) {
    const std::string path(file.aAbsPath().view());
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == path.size()) {
        return false;
    }
    const std::string holder = resolved(slash == 0 ? std::string("/") : path.substr(0, slash));
    return !holder.empty() && holder == resolved(std::string(folder.aAbsPath().view()));
}

bool sameFile(const bFile& first, const bFile& second) {
    struct stat a {};
    struct stat b {};
    if (::stat(first.aAbsPath().data(), &a) == 0 && ::stat(second.aAbsPath().data(), &b) == 0) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    return first.aAbsPath().fIsEqual(second.aAbsPath());
}

bool isEmpty(const bFile& file) {
    return file.aPath().length() == 0 && file.aAbsPath().length() == 0;
}

// A new name in the folder, from the source's base name, in its absolute form.
bool tempName(const bFile& folder, const bFile& source, bFile& out) {
    return bcMakeTempAbsolute(folder, source.basename(), bString("mif"), bFile::miffile, out);
}

// The path text the user gave, for messages.
const bString& pathText(const bFile& file) {
    return file.aPath().length() != 0 ? file.aPath() : file.aAbsPath();
}

// A message is display text; the path, the file system's bytes.
const bString& messageAbout(unsigned id, const bFile& file) {
    return bAppInfo().fGenMessage(id, vdtMsg::sfShownPath(pathText(file)));
}

// The sources and targets of one request.
struct Request {
    bFile source;
    bFile folder;
    bFile& target;
    bString& message;
    vdtRemovalFolders removal;
    // A MIF file, made without FrameMaker.
    bool direct;
};

// The command object's error text, naming the document FrameMaker failed on.
bString linkFailure(const Request& request) {
    return frameDocumentFailure(request.source, frameAppInfo().aCommand().aMessage());
}

// Removes an existing target. False when one stays.
bool removeTarget(Request& request) {
    if (!request.target.QueryStat()) {
        return true;
    }
    vdtpRemoveInFolders(request.target, request.removal);
    return !request.target.QueryStat();
}

bool makeBook(Request& request) {
    bool made = false;
    if (request.direct) {
        made = frameCopyMifRelocated(request.source, request.target, frameMifTarget::eCreateNew);
    } else {
        made = frameAppInfo().aCommand().fGenerateMifFile(request.source, request.target);
    }
    // FrameMaker may report a failure after it wrote the book's MIF: the file decides.
    if (request.target.QueryStat() && !request.target.fIsDirectory()) {
        return true;
    }
    request.message = made || request.direct ? messageAbout(kMsgMifNotCreated, request.target)
                                             : linkFailure(request);
    return false;
}

bool makeDocument(Request& request) {
    bFile first;
    bFile second;
    // The target was removed, so its name is free again; the first file must not take it, or
    // the target's removal below would remove the first file. A target stands directly in the
    // folder, so its name tells.
    const auto isTarget = [&request](const bFile& name) {
        return !isEmpty(request.target) && name.basename().fIsEqual(request.target.basename());
    };
    if (!tempName(request.folder, request.source, first) ||
        (isTarget(first) && !tempName(request.folder, request.source, first)) ||
        (isEmpty(request.target) && !tempName(request.folder, request.source, second))) {
        // No name was to be had in the folder: the folder is where the file failed.
        request.message = messageAbout(kMsgMifNotCreated, request.folder);
        return false;
    }
    bool made = false;
    // The bytes of a copy the system writes itself are scanned for the filter as they are
    // written, so it need not read them back.
    frameMifXrefSourceScan written;
    frameMifXrefContent content = frameMifXrefContent::eUnread;
    if (request.direct) {
        // The first file is a work file the system fills itself: when the copy succeeded it
        // stands there, written whole.
        made = frameCopyMifRelocated(request.source, first, frameMifTarget::eCreateNew, &written);
        content =
            written.fFinish() ? frameMifXrefContent::eMaySource : frameMifXrefContent::eNoSource;
    } else {
        made = frameAppInfo().aCommand().fGenerateMifFile(request.source, first);
    }
    if (request.direct ? !made : !first.QueryStat()) {
        request.message =
            made || request.direct ? messageAbout(kMsgMifNotCreated, first) : linkFailure(request);
        return false;
    }
    if (isEmpty(request.target)) {
        request.target = second;
    } else {
        removeTarget(request);
    }
    frameMifXref filter;
    bool moved = false;
    const bool copied =
        filter.fPassThruOrMove(first, request.target, request.source, moved, content);
    if (!moved) {
        vdtpRemoveInFolders(first, request.removal);
    }
    const bool exists = request.target.QueryStat() && !request.target.fIsDirectory();
    if (!copied || !exists) {
        request.message = messageAbout(kMsgMifNotCreated, request.target);
        return false;
    }
    return true;
}

}  // namespace

bool frameCreateMifFile(const bFile& source, const bFile& folder, bFile& target, bString& message) {
    // One step of progress, closed on every way out.
    const bpProgressLevel step(1);
    Request request{bFile(), bFile(), target, message, vdtRemovalFolders(), false};
    // Assigned, not copied: the queries below read both statuses afresh, and a copy (of the
    // folder into the removal list too) would read them once more.
    request.source = source;
    request.folder = folder;
    if (!request.folder.QueryStat() || !request.folder.fIsDirectory()) {
        message = bAppInfo().fLoadString(kMsgMifNoDestination);
        return false;
    }
    std::vector<bFile> removal(1);
    removal.front() = request.folder;
    request.removal = vdtRemovalFolders(std::move(removal));
    if (!request.source.QueryStatAndType()) {
        message = messageAbout(kMsgMifNoSource, source);
        return false;
    }
    const bString& type = request.source.aType();
    const bool book = type.fIsEqual(bFile::framebook) || type.fIsEqual(bFile::mifbook);
    request.direct = frameIsMifType(type);

    // The target comes from a project file: one outside the folder, or the source itself, is
    // never removed or written; the document takes a new name instead.
    if (!isEmpty(target) && (!liesIn(target, folder) || sameFile(target, request.source))) {
        target = bFile();
    }
    if (isEmpty(target) && book && !tempName(folder, request.source, target)) {
        message = messageAbout(kMsgMifNotCreated, request.source);
        return false;
    }
    if (!removeTarget(request)) {
        message = messageAbout(kMsgMifNotCreated, target);
        return false;
    }
    return book ? makeBook(request) : makeDocument(request);
}
