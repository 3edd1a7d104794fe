// The one interface every FrameMaker call of the API library goes through. The library turns
// the C structures of fdkApi.h into these values and back; a host serves them, in process (the
// session library) or over a channel to a running stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fdkApi.h"

// One property or setting: a number or a text.
struct fdkValue {
    int ident = 0;
    bool isString = false;
    int number = 0;
    std::string text;
};
using fdkValues = std::vector<fdkValue>;

// One text item of F_ApiGetText.
struct fdkItem {
    int offset = 0;
    int kind = fdkTextString;
    std::string text;
    fdkObj object = 0;
};

// What one service step delivers to the client's callbacks.
struct fdkEvent {
    enum Kind { Initialize, Command, Quit };
    Kind kind = Initialize;
    int number = 0;
};

class fdkHost {
  public:
    virtual ~fdkHost() = default;

    // Empty on success, else why the client cannot connect.
    virtual std::string fStartUp() = 0;
    virtual void fShutDown() = 0;
    virtual void fConsole(std::string_view text) = 0;
    // The events of one service step; `ready` gets the descriptors of `mask` that are ready.
    virtual std::vector<fdkEvent> fService(long mask, long& ready) = 0;
    // The client's callback for an event of the last service step has returned.
    virtual void fEventDone(const fdkEvent& event) { (void)event; }
    // Start and end of a command the client carries out.
    virtual void fControl(bool taking) = 0;

    virtual fdkValues fOpenDefaults() = 0;
    virtual fdkValues fSaveDefaults() = 0;
    // 0 for a missing path, 1 a file, 2 a folder.
    virtual int fPathKind(std::string_view path) = 0;
    virtual fdkObj fOpen(std::string_view path, const fdkValues& settings, fdkValues& status) = 0;
    virtual fdkObj fSave(fdkObj doc, std::string_view path, const fdkValues& settings,
                         fdkValues& status) = 0;
    // The names printed for each status number of an open or save.
    virtual std::string fStatusText(bool save, const fdkValues& status) = 0;
    virtual int fClose(fdkObj doc, int flags) = 0;
    virtual int fPrint(fdkObj doc) = 0;

    virtual void fSet(fdkObj doc, fdkObj obj, const fdkValue& value, std::string_view call) = 0;
    virtual int fGetInt(fdkObj doc, fdkObj obj, int property) = 0;
    virtual fdkObj fGetId(fdkObj doc, fdkObj obj, int property) = 0;
    // False when the object has no such text property.
    virtual bool fGetString(fdkObj doc, fdkObj obj, int property, std::string& value) = 0;
    virtual fdkTextRange fGetTextRange(fdkObj doc, fdkObj obj, int property) = 0;
    virtual std::vector<fdkItem> fGetText(fdkObj doc, fdkObj obj, int flags) = 0;
    virtual fdkTextLoc fAddText(fdkObj doc, fdkTextLoc loc, std::string_view text) = 0;
    virtual fdkValues fGetTextProps(fdkObj doc, fdkTextLoc loc) = 0;
    virtual void fSetTextProps(fdkObj doc, fdkTextRange range, const fdkValues& props) = 0;
    virtual int fDelete(fdkObj doc, fdkObj obj) = 0;
    virtual int fUpdateXRefs(fdkObj doc, int flags) = 0;
    virtual int fErrno() = 0;

    virtual std::string fClientName() = 0;
    virtual int fNotification(int notification, int state) = 0;
    virtual fdkObj fNamedObject(fdkObj doc, int type, std::string_view name) = 0;
    virtual fdkObj fDefineMenu(std::string_view tag, std::string_view label) = 0;
    virtual fdkObj fDefineCommand(int command, std::string_view tag, std::string_view label,
                                  std::string_view shortcut) = 0;
    virtual int fAddToMenu(fdkObj menu, fdkObj item, bool isMenu) = 0;
    virtual int fAlert(std::string_view message, int type) = 0;
};

// Installs the host every call goes to (not owned); null leaves the library unconnected, and
// its calls then fail as they do when FrameMaker is gone.
void fdkSetHost(fdkHost* host);
fdkHost* fdkCurrentHost();
