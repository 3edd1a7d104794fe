// The stand-in's FrameMaker session: the in-process host of the API library. It keeps the
// open documents and books with their handles, the objects the calls reach inside them, menus
// and commands, the console, alerts and a trace of every call, and it offers as plain
// operations the settings a test or a control channel gives it (documents the user has open,
// read-only paths, failing saves, refused quits and the like).
//
// Paths cross the API in FrameRoman, as FrameMaker takes and reports them (fdkApiPath.h); the
// settings a test or the control channel gives name files in the file system's encoding.
//
// Numbers and their meaning in the stand-in:
//   open setting 2 = 1      the document is opened for the user and counts as the user's
//   open status             4 view-only, 48 already open; 100 no such file, 101 not readable,
//                           102 not a MIF document or book, 103 malformed MIF
//   save status             200 cannot write
//   document properties     460 print to file, 451 print file name, 461/462 paper width and
//                           height (4718592 units an inch), 141
//                           first text inset (none), 115 first variable, 124 first condition,
//                           118 first cross-reference format, 155 show all conditions
//   object properties       1046 next variable, 1071 its text range, 1138 next condition, 1139
//                           condition shown, 1074 next format, 1050 format definition, 20 name
//   session properties      51 active document, 52 active book; object type 55 menus
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fdkDocument.h"
#include "fdkHost.h"
#include "fdkPrintFile.h"

class fdkSession : public fdkHost {
  public:
    // Status numbers of opens and saves.
    enum Status {
        kViewOnly = 4,
        kAlreadyOpen = 48,
        kNoSuchFile = 100,
        kNotReadable = 101,
        kNotMif = 102,
        kMalformed = 103,
        kCannotWrite = 200,
    };

    explicit fdkSession(std::string clientName = "pagesmith");
    ~fdkSession() override;

    // Settings.
    void fSetClientName(std::string name) { clientName = std::move(name); }
    // Opens a document as the user does; its handle, 0 when it does not open.
    fdkObj fUserOpens(const std::string& path);
    void fSetActive(fdkObj document);
    // No active book, or no active document.
    void fClearActive(bool book) { (book ? activeBook : activeDocument) = 0; }
    // A new document or book the user has open and never saved (its name is empty); its handle.
    fdkObj fNewUntitled(bool book);
    void fSetReadOnly(const std::string& path, bool readOnly);
    void fSetFailingSave(const std::string& path, bool failing);
    void fSetFailingXRefUpdate(const std::string& path, bool failing);
    void fSetRefuseQuit(bool refuse) { refuseQuit = refuse; }
    void fSetMissingDefaults(bool missing) { fSetMissingDefaults(missing, missing); }
    void fSetMissingDefaults(bool open, bool save) {
        missingOpenDefaults = open;
        missingSaveDefaults = save;
    }
    // Prints are written in two halves, the second this many seconds after the first (a print
    // job still spooling when the print call returns); 0 writes them whole.
    void fSetPrintDelay(int seconds) { printDelay = seconds; }
    // Writes every delayed second half whose time has come; each service step calls it.
    void fWriteDuePrints();
    // Queues the user's choice of one of the client's commands for the next service step.
    void fChooseCommand(int command);
    // Ends the session: the next service step tells the client.
    void fEndSession();
    bool aEnded() const { return ended; }

    // What the session shows and keeps.
    const std::string& aConsole() const { return console; }
    const std::vector<std::string>& aTrace() const { return trace; }
    const std::vector<std::pair<std::string, int>>& aAlerts() const { return alerts; }
    // The tags of the commands and menus added to a menu, in order.
    std::vector<std::string> fMenuItems(std::string_view menu) const;
    // The document with that handle, or null.
    fdkDocument* fDocument(fdkObj handle);
    // Whether the user counts as having that document open.
    bool fIsUserOpen(fdkObj handle) const;
    std::vector<fdkObj> aOpenDocuments() const;
    // The file an open document was opened from ("" when never saved), and whether it is
    // view-only.
    std::string fPathOf(fdkObj handle) const;
    bool fIsViewOnly(fdkObj handle) const;
    // The client's menus as rows of fields: "menu" TAG LABEL for each menu a client defined,
    // each followed by "  command" NUMBER TAG LABEL for each command in it; "command" NUMBER
    // TAG LABEL for each command in no menu; then "bar" NAME TAG for each menu added to
    // another, in the order added.
    std::vector<std::vector<std::string>> fMenuRows() const;

    // The host interface.
    std::string fStartUp() override;
    void fShutDown() override;
    void fConsole(std::string_view text) override;
    std::vector<fdkEvent> fService(long mask, long& ready) override;
    void fControl(bool taking) override;
    fdkValues fOpenDefaults() override;
    fdkValues fSaveDefaults() override;
    int fPathKind(std::string_view path) override;
    fdkObj fOpen(std::string_view path, const fdkValues& settings, fdkValues& status) override;
    fdkObj fSave(fdkObj doc, std::string_view path, const fdkValues& settings,
                 fdkValues& status) override;
    std::string fStatusText(bool save, const fdkValues& status) override;
    int fClose(fdkObj doc, int flags) override;
    int fPrint(fdkObj doc) override;
    void fSet(fdkObj doc, fdkObj obj, const fdkValue& value, std::string_view call) override;
    int fGetInt(fdkObj doc, fdkObj obj, int property) override;
    fdkObj fGetId(fdkObj doc, fdkObj obj, int property) override;
    bool fGetString(fdkObj doc, fdkObj obj, int property, std::string& value) override;
    fdkTextRange fGetTextRange(fdkObj doc, fdkObj obj, int property) override;
    std::vector<fdkItem> fGetText(fdkObj doc, fdkObj obj, int flags) override;
    fdkTextLoc fAddText(fdkObj doc, fdkTextLoc loc, std::string_view text) override;
    fdkValues fGetTextProps(fdkObj doc, fdkTextLoc loc) override;
    void fSetTextProps(fdkObj doc, fdkTextRange range, const fdkValues& props) override;
    int fDelete(fdkObj doc, fdkObj obj) override;
    int fUpdateXRefs(fdkObj doc, int flags) override;
    int fErrno() override { return lastErrno; }
    std::string fClientName() override;
    int fNotification(int notification, int state) override;
    fdkObj fNamedObject(fdkObj doc, int type, std::string_view name) override;
    fdkObj fDefineMenu(std::string_view tag, std::string_view label) override;
    fdkObj fDefineCommand(int command, std::string_view tag, std::string_view label,
                          std::string_view shortcut) override;
    int fAddToMenu(fdkObj menu, fdkObj item, bool isMenu) override;
    int fAlert(std::string_view message, int type) override;

  private:
    struct Open {
        std::string path;  // as the open named it, in the API's FrameRoman
        std::string file;  // the file that names, in the file system's encoding
        std::string key;   // the file's canonical path, which decides "already open"
        std::unique_ptr<fdkDocument> document;
        bool userOpen = false;
        bool viewOnly = false;
        std::map<int, fdkValue> kept;  // properties the stand-in only records
    };
    struct Object {
        fdkObj doc = 0;
        fdkMifNode* node = nullptr;
    };
    struct Menu {
        std::string tag;
        std::string label;
        bool isMenu = true;
        std::vector<fdkObj> items;
        int command = 0;
    };

    void fRecord(std::string_view function, std::string_view arguments, std::string_view result);
    Open* fOpenOf(fdkObj doc);
    // The document whose object `obj` is: a document's own properties are reached through the
    // session (0) as well as through the document.
    fdkObj fOwner(fdkObj doc, fdkObj obj) const;
    fdkObj fHandleOf(fdkObj doc, fdkMifNode* node);
    fdkMifNode* fNodeOf(fdkObj doc, fdkObj obj);
    // The one after `node` in `chain`, or the first when `node` is null.
    fdkObj fChainStep(fdkObj doc, const std::vector<fdkMifNode*>& chain, const fdkMifNode* node);
    bool fWriteFile(const std::string& path, const std::string& bytes, std::string& message);

    std::string clientName;
    std::string console;
    std::vector<std::string> trace;
    std::vector<std::pair<std::string, int>> alerts;
    std::map<fdkObj, Open> documents;
    std::map<fdkObj, Object> objects;
    std::map<fdkObj, Menu> menus;
    std::set<std::string> readOnly;
    std::set<std::string> failingSaves;
    std::set<std::string> failingXRefUpdates;
    std::vector<fdkEvent> pending;
    struct SpoolingPrint {
        std::unique_ptr<fdkPrintFile> file;
        std::string rest;
        std::chrono::steady_clock::time_point due;
    };
    // Writes a delayed print's second half and closes it; false with the reason on failure.
    bool fFinishPrint(SpoolingPrint& print);
    int fPrintTo(fdkDocument& document, const fdkPaper& paper, const std::string& path,
                 std::string& message);

    std::vector<SpoolingPrint> spooling;
    int printDelay = 0;
    fdkObj nextHandle = 1;
    fdkObj activeDocument = 0;
    fdkObj activeBook = 0;
    int lastErrno = 0;
    bool refuseQuit = false;
    bool missingOpenDefaults = false;
    bool missingSaveDefaults = false;
    // Menus added to menus, in order: the menu added to, the menu added.
    std::vector<std::pair<fdkObj, fdkObj>> menuAdditions;
    bool ended = false;
    bool startedUp = false;
};
