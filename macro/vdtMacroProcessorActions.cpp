// The action macros that change something outside the template's variables: the output file's
// name, the project's tree of added files, the log, files written by the template and files
// removed by it. Parameters arrive expanded; actions append nothing to the output and report
// their failures in the log, never in the error text.
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "files/bOfstream.h"
#include "files/bcFileOperations.h"
#include "files/bcFileRelative.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"
#include "project/vdtFileSet.h"
#include "vdtMacroMessages.h"
#include "vdtMacroModeParameters.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;
// The actions that run at once, asking nothing: the variable actions and SET_FILENAME, and the
// three keyed-list actions of a kind of program this system never builds, which do nothing.
bool runsAtOnce(int id) {
    return (id >= Id::eSet_Global && id <= Id::eDec_Counter) ||
           (id >= Id::eSet_FileName && id <= Id::eUnshift_List) ||
           (id >= Id::eSet_KeyedList && id <= Id::eCreate_Index_KeyedLists);
}

// The log levels a template may name; any other is read as 0.
bInt logLevel(const bString& text) {
    const int level = bInt(text).aValue();
    return bInt(static_cast<unsigned>(level) <= 2 ? level : 0);
}

// Whether the entry `status` describes (not followed) is the folder, links resolved.
bool sameNode(const struct stat& status, const bFile& folder) {
    struct stat other {};
    return S_ISDIR(status.st_mode) && stat(folder.aAbsPath().data(), &other) == 0 &&
           other.st_dev == status.st_dev && other.st_ino == status.st_ino;
}

void log(unsigned message, int level, const bString& first, const bString& second = bString()) {
    bApp& app = bAppInfo();
    app.fLogMsg(app.fGenMessage(message, first, second), bInt(level));
}

}  // namespace

vdtMacroProcessor::ActionHandler vdtMacroProcessor::sfAllowedAction(int id) {
    static constexpr std::pair<int, ActionHandler> actions[] = {
        {Id::eAddTreeItem, &vdtMacroProcessor::fActionAddTreeItem},
        {Id::eDeleteTreeItem, &vdtMacroProcessor::fActionDeleteTreeItem},
        {Id::eExecute, &vdtMacroProcessor::fActionExecute},
        {Id::eWrite, &vdtMacroProcessor::fActionWrite},
        {Id::eWriteMacro, &vdtMacroProcessor::fActionWrite},
        {Id::eWriteLog, &vdtMacroProcessor::fActionWriteLog},
        {Id::eMakeImage, &vdtMacroProcessor::fActionMakeImage},
        {Id::eCopyImage, &vdtMacroProcessor::fActionCopyOrMove},
        {Id::eCopy, &vdtMacroProcessor::fActionCopyOrMove},
        {Id::eMove, &vdtMacroProcessor::fActionCopyOrMove},
        {Id::eDelete, &vdtMacroProcessor::fActionDelete},
    };
    for (const auto& [action, handler] : actions) {
        if (action == id) {
            return handler;
        }
    }
    return nullptr;
}

void vdtMacroProcessor::fProcessMacro_Action(const vdtMacroRecord& macro, bString& error) {
    const int id = macro.aID();
    if (runsAtOnce(id)) {
        if (id == Id::eSet_FileName) {
            data_.fMPDSetFilename(macro.aParameter(0));
        } else {
            fRunVariableAction(macro);
        }
        return;
    }
    if (!data_.fMPDExecuteMacro(macro.aID())) {
        // DEBUGLOG speaks only where the engine refuses the actions, as the one trace of them.
        if (id == Id::eDebugLog) {
            bApp& app = bAppInfo();
            app.fLogMsg(macro.aParameter(0), bInt(0));
        }
        return;
    }
    // Every other id the data allows (COPY_LIST and DEBUGLOG among them) does nothing.
    if (const ActionHandler handler = sfAllowedAction(id)) {
        (this->*handler)(macro, error);
    }
}

void vdtMacroProcessor::fActionAddTreeItem(const vdtMacroRecord& macro, bString&) {
    const bFile file(project_.Options().OutputDir(), bPathType::eNative, macro.aParameter(0),
                     bString());
    bFile entry;
    bcMakeRelative(project_.Options().ProjectDir(), file, entry);
    bString folder;
    if (macro.aParameters().entries() > 1) {
        // The tree's folder path is written with slashes whatever the host writes; each name
        // stays one name.
        bcPathTrans(bPathType::eUNIX + 20, macro.aParameter(1), bPathType::eUNIX, folder, false);
    }
    bHashbFilebString& added = project_.AddedFiles();
    if (added.fLookup(entry)) {
        if (added.aValue() == folder) {
            return;
        }
        added.aValue() = folder;
    } else {
        added.fInsert(entry, folder);
    }
    project_.fSetModified(true);
}

void vdtMacroProcessor::fActionDeleteTreeItem(const vdtMacroRecord& macro, bString&) {
    const bFile file(project_.Options().OutputDir(), bPathType::eNative, macro.aParameter(0),
                     bString());
    // Files compare by their absolute paths, so the entry goes whatever text it was added as.
    project_.AddedFiles().fDelete(file);
}

void vdtMacroProcessor::fActionWrite(const vdtMacroRecord& macro, bString& error) {
    const vdtMacroModeParameters parameters(macro);
    if (!parameters.aValid) {
        return;
    }
    const bString& mode = parameters.mode;
    bFile file;
    fMacroToFile(parameters.style, macro.aParameter(parameters.first), file);
    const bString& content = macro.aParameter(parameters.first + 1);

    bcMakeDirHier(file, bcDirMode, bString());
    bOfstream out;
    const bool append = mode == "append";
    if (append || mode == "overwrite") {
        out.fOpen(file, append ? bpFileStreambuf::eAppend : bpFileStreambuf::eTruncate);
    }
    if (out.aFail() || !out.good()) {
        log(vdtMacroMsg::eOpenFailed, 2, macro.aName(), file.basename());
        return;
    }
    if (macro.aID() == Id::eWriteMacro) {
        // A call of the value macro the content names, expanded into the file.
        current_->fPush(out);
        fSubProcessMacros(bString("$") + content + bString(";"), error);
        current_->fPop();
    } else {
        out.fWrite(content);
    }
    if (!out.fClose()) {
        log(vdtMacroMsg::eWriteFailed, 2, macro.aName(), file.basename());
    } else {
        log(append ? vdtMacroMsg::eAppended : vdtMacroMsg::eOverwritten, 0, macro.aName(),
            file.basename());
    }
}

void vdtMacroProcessor::fActionWriteLog(const vdtMacroRecord& macro, bString&) {
    bApp& app = bAppInfo();
    app.fLogMsg(macro.aParameter(0), logLevel(macro.aParameter(1)));
}

void vdtMacroProcessor::fActionDelete(const vdtMacroRecord& macro, bString&) {
    bFile file;
    fMacroToFile(bString(bpcAsciiLowered(macro.aParameter(0).view())), macro.aParameter(1), file);
    // Whether anything stands there, a dangling link included; a missing file is no error.
    struct stat status {};
    if (file.aAbsPath().isNull() || lstat(file.aAbsPath().data(), &status) != 0) {
        return;
    }
    // Templates clean their output: a folder goes with everything below it, but only strictly
    // inside the project's own folders, never one of them itself (the graphics folder lies
    // inside the output folder), and only files and links elsewhere in them.
    const vdtRemovalFolders folders = project_.fRemovalFolders();
    const bool isProjectFolder =
        std::any_of(folders.aFolders().begin(), folders.aFolders().end(),
                    [&status](const bFile& folder) { return sameNode(status, folder); });
    if (isProjectFolder || !vdtpRemoveInFolders(file, folders, true)) {
        log(vdtMacroMsg::eRemoveFailed, 2, macro.aName(), file.aAbsPath());
    }
}
