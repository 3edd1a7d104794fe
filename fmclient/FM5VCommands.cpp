#include "FM5VCommands.h"

#include <vector>

#include "FM5VDocument.h"
#include "framepFdkOwners.h"

namespace {

// Document and object properties of conditions and cross-reference formats.
constexpr int kName = 20;
constexpr int kFirstCondition = 124;
constexpr int kNextCondition = 1138;
constexpr int kConditionShown = 1139;
constexpr int kShowAllConditions = 155;
constexpr int kFirstXRefFormat = 118;
constexpr int kNextXRefFormat = 1074;
constexpr int kXRefDefinition = 1050;
// Update every cross-reference of the document.
constexpr int kUpdateAllXRefs = 15;

// Every command runs between taking control of FrameMaker and handing it back, whichever way it
// ends.
class CommandControl {
  public:
    CommandControl() { F_ApiTakeControl(); }
    ~CommandControl() { F_ApiDoneCommand(); }
    CommandControl(const CommandControl&) = delete;
    CommandControl& operator=(const CommandControl&) = delete;
};

// The lines of a copy of a request text, as the kit's tokenizer splits it at line feeds (empty
// lines vanish): the command line, the MIF path, then the lines the command reads.
class RequestLines {
  public:
    explicit RequestLines(const bString& request)
        : copy(request.data(), request.data() + request.length() + 1) {
        F_StrTok(copy.data(), "\n");
        mifPath = fNext();
    }

    const bString& aMifPath() const { return mifPath; }
    // The next line, null after the last.
    const char* fNext() { return F_StrTok(nullptr, "\n"); }

  private:
    std::vector<char> copy;
    bString mifPath;
};

// A document or MIF named by a request, opened silently. One that was open before belongs to
// whoever opened it, the user most often, and is never closed here.
struct SilentOpen {
    fdkObj handle = 0;
    bool alreadyOpen = false;
    bool viewOnly = false;

    bool fOpen(const bString& path) { return FM5V_Open(path, handle, alreadyOpen, viewOnly); }
    void fRelease() {
        if (!alreadyOpen) {
            FM5V_Close(handle);
        }
    }
    // Saves it as MIF over `path`, then releases it; whether the save succeeded.
    bool fSaveAndRelease(const bString& path) {
        const bool saved = FM5V_SaveAsMif(handle, path);
        fRelease();
        return saved;
    }
};

// "Gen MifFile" for a document someone has open, or that opened view-only: the document stays
// as it is and open; its variables are converted in the MIF saved from it.
bool convertSavedCopy(fdkObj document, const bString& mifPath) {
    SilentOpen copy;
    if (!FM5V_SaveAsMif(document, mifPath) || !copy.fOpen(mifPath)) {
        return false;
    }
    if (copy.alreadyOpen) {
        // The MIF path names a document open in the session, the user's own among them:
        // converting its variables would change what the user has open.
        F_Printf(FDK_CONSOLE, "Could not convert the variables of \"%s\": it is open\n",
                 mifPath.data());
        return false;
    }
    FM5V_ConvertVarsToText(copy.handle);
    return copy.fSaveAndRelease(mifPath);
}

}  // namespace

bool FM5V_GeneratePSFile(const bString& source, const bString& psPath) {
    const CommandControl control;
    SilentOpen mif;
    if (!mif.fOpen(source)) {
        return false;
    }
    const bool printed = FM5V_Print(mif.handle, psPath);
    mif.fRelease();
    return printed;
}

bool FM5V_GenerateMifFile(const bString& document, const bString& mifPath) {
    const CommandControl control;
    SilentOpen opened;
    if (!opened.fOpen(document)) {
        F_Printf(FDK_CONSOLE, "Could not open file \"%s\"\n", document.data());
        return false;
    }
    if (opened.alreadyOpen || opened.viewOnly) {
        return convertSavedCopy(opened.handle, mifPath);
    }
    // Released without saving: the document file keeps its variables.
    FM5V_ConvertVarsToText(opened.handle);
    return opened.fSaveAndRelease(mifPath);
}

bool FM5V_ViewFile(const bString& document) {
    const CommandControl control;
    fdkObj handle = 0;
    return FM5V_OpenVisible(document, handle);
}

bool FM5V_SetConditions(const bString& request) {
    const CommandControl control;
    RequestLines lines(request);
    const bString& path = lines.aMifPath();
    const framepStrList shown(F_StrListNew(1, 1));
    for (const char* name = lines.fNext(); name != nullptr; name = lines.fNext()) {
        F_StrListAppend(shown.get(), name);
    }
    SilentOpen mif;
    if (!mif.fOpen(path)) {
        return false;
    }
    const fdkObj doc = mif.handle;
    for (fdkObj condition = F_ApiGetId(0, doc, kFirstCondition); condition != 0;
         condition = F_ApiGetId(doc, condition, kNextCondition)) {
        const framepApiText name(F_ApiGetString(doc, condition, kName));
        if (name) {
            const bool show = F_StrListIndex(shown.get(), name.get()) >= 0;
            F_ApiSetInt(doc, condition, kConditionShown, show ? 1 : 0);
        }
    }
    F_ApiSetInt(0, doc, kShowAllConditions, 0);
    // A failed save leaves the MIF the main program scans next without these conditions.
    return mif.fSaveAndRelease(path);
}

bool FM5V_SetXRefFormats(const bString& request) {
    const CommandControl control;
    RequestLines lines(request);
    const bString& path = lines.aMifPath();
    // Names and definitions come in pairs; a name with no definition behind it ends the list.
    const framepStrList names(F_StrListNew(1, 1));
    std::vector<const char*> definitions;
    for (const char* name = lines.fNext(); name != nullptr; name = lines.fNext()) {
        const char* definition = lines.fNext();
        if (definition == nullptr) {
            break;
        }
        F_StrListAppend(names.get(), name);
        definitions.push_back(definition);
    }
    SilentOpen mif;
    if (!mif.fOpen(path)) {
        return false;
    }
    const fdkObj doc = mif.handle;
    for (fdkObj format = F_ApiGetId(0, doc, kFirstXRefFormat); format != 0;
         format = F_ApiGetId(doc, format, kNextXRefFormat)) {
        const framepApiText name(F_ApiGetString(doc, format, kName));
        const framepApiText current(F_ApiGetString(doc, format, kXRefDefinition));
        if (!name || !current) {
            continue;
        }
        const int at = F_StrListIndex(names.get(), name.get());
        if (at >= 0 && static_cast<std::size_t>(at) < definitions.size() &&
            F_StrCmp(definitions[at], current.get()) != 0) {
            F_ApiSetString(doc, format, kXRefDefinition, definitions[at]);
        }
    }
    // A failed update still leaves the new definitions to save; FrameMaker says why it failed.
    if (F_ApiUpdateXRefs(doc, kUpdateAllXRefs) != 0) {
        F_ApiPrintFAErrno();
    }
    return mif.fSaveAndRelease(path);
}

bool FM5V_Shutdown() {
    const CommandControl control;
    return F_ApiClose(0, 0) == 0;
}
