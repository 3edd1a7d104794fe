#include "FM5VMenu.h"

#include <cstring>

#include "FM5VRaise.h"
#include "FM5VService.h"
#include "app/bProcess.h"
#include "app/bpcEnvironment.h"
#include "bTypedContainers.h"
#include "fdkApi.h"
#include "framepFdkOwners.h"

// Defined with the callback that sets it, so that a program linking the service loop links the
// callbacks the service step calls.
bool gbInitialized = false;

namespace {

constexpr int kFirstInitialization = 1;
constexpr int kNotePostQuitSession = 27;
constexpr int kMenuObject = 55;
// The client's one command.
constexpr int kCommand = 1;
// Session properties: the active book, then the active document; an object's name, its path.
constexpr int kActiveBook = 52;
constexpr int kActiveDocument = 51;
constexpr int kMenuNameField = 20;
// Alert types: a note to the user, and a failure.
constexpr int kAlertNote = 0;
constexpr int kAlertFailure = 3;

// How the command of a role reaches its program.
enum class Launch {
    RaiseOrStart,  // raise the program's window, else start the program
    OpenActive,    // start the program on the active book or document
};

struct Role {
    const char* prefix;
    const char* tag;
    const char* label;
    bool inMenu;
    Launch launch;
    const char* windowTitle;  // RaiseOrStart only
    const char* program;      // the file's name in the install root's "bin" folder
    const char* name;         // the program as the alerts name it
};

// Tested in this order; the first prefix that matches decides.
constexpr Role kRoles[] = {
    {"VMPPE", "VMProfessional", "Professional Edition...", true, Launch::RaiseOrStart,
     "Velmora Direrudid Azoredadorez Overudi", "pagepress",
     "Velmora Direrudid Azoredadorez Overudi."},
    {"VMAC", "VMTessellonClient", "Tessellon Client...", true, Launch::OpenActive, nullptr,
     "pageclient", "Velmora Tessellon Client."},
    {"DODAZ", "DODAZ", "Velmora Standard Edition...", false, Launch::RaiseOrStart,
     "Velmora Rezivizer Ivadadoz Uziziza", "pagesmith", "Velmora Rezivizer Ivadadoz Uziziza."},
};

// The role of the client's registered name, null for none.
const Role* roleOf(const char* clientName) {
    for (const Role& role : kRoles) {
        if (F_StrCmpN(clientName, role.prefix, static_cast<unsigned>(std::strlen(role.prefix))) ==
            0) {
            return &role;
        }
    }
    return nullptr;
}

// The program in the install root named by ZUVEZIZUDEZ; the bare name, found along PATH, when
// the variable is empty or unset.
bString programFile(const char* program) {
    bString root;
    bpcGetEnv("ZUVEZIZUDEZ", root);
    return root.length() == 0 ? bString(program) : root + "/bin/" + program;
}

// Starts the program in the background with the arguments, each one argument whatever it holds;
// false when it cannot be found or executed.
bool start(const char* program, const bString* argument) {
    bSlistbString words;
    words.fInsert(programFile(program));
    if (argument != nullptr) {
        words.fInsert(*argument);
    }
    bProcess process;
    return process.fExecuteArgs(words, false);
}

void alert(const char* first, const char* name, int type) {
    const bString text = bString(first) + name;
    F_ApiAlert(text.data(), type);
}

void raiseOrStart(const Role& role) {
    if (FindAndRaiseWindow(role.windowTitle)) {
        return;
    }
    if (!start(role.program, nullptr)) {
        alert("FrameMaker was unable to launch\n", role.name, kAlertFailure);
    }
}

void openActive(const Role& role) {
    fdkObj active = F_ApiGetId(0, 0, kActiveBook);
    if (active == 0) {
        active = F_ApiGetId(0, 0, kActiveDocument);
    }
    if (active == 0) {
        alert("Please open a book or file to use\n", role.name, kAlertNote);
        return;
    }
    const framepApiText name(F_ApiGetString(0, active, kMenuNameField));
    if (name == nullptr || *name == '\0') {
        alert("Please save the book or file to launch\n", role.name, kAlertNote);
        return;
    }
    const bString path(name.get());
    if (!start(role.program, &path)) {
        alert("FrameMaker was unable to launch\n", role.name, kAlertFailure);
    }
}

}  // namespace

void installVelmoraMenu(const char* tag, const char* label) {
    fdkObj menu = F_ApiGetNamedObject(0, kMenuObject, kFM5VMenuTag);
    if (menu == 0) {
        menu = F_ApiDefineMenu(kFM5VMenuTag, kFM5VMenuLabel);
    }
    F_ApiAddCommandToMenu(menu, F_ApiDefineCommand(kCommand, tag, label, ""));
    for (const char* bar : kFM5VMenuBars) {
        F_ApiAddMenuToMenu(F_ApiGetNamedObject(0, kMenuObject, bar), menu);
    }
}

void F_ApiInitialize(int initialization) {
    const framepApiText clientName(F_ApiClientName());
    if (initialization != kFirstInitialization) {
        return;
    }
    gbInitialized = true;
    const Role* role = roleOf(clientName.get());
    if (role == nullptr) {
        return;
    }
    F_ApiNotification(kNotePostQuitSession, 1);
    if (role->inMenu) {
        installVelmoraMenu(role->tag, role->label);
    } else {
        F_ApiDefineCommand(kCommand, role->tag, role->label, "");
    }
}

void F_ApiCommand(int command) {
    const framepApiText clientName(F_ApiClientName());
    const Role* role = command == kCommand ? roleOf(clientName.get()) : nullptr;
    if (role == nullptr) {
        return;
    }
    if (role->launch == Launch::OpenActive) {
        openActive(*role);
    } else {
        raiseOrStart(*role);
    }
}
