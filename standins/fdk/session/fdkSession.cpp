/*
 * Answers FrameMaker API calls for one client from MIF documents held in memory. fOpen parses a
 * file into an entry of `documents`, later calls reach its nodes through handles that fHandleOf
 * gives out and fNodeOf resolves, and fSave writes the tree to disk. Documents, nodes, menus and
 * commands all draw their handles from the one counter `nextHandle`, so a number does not stand
 * for two things. Events wait in `pending` until fService delivers them, and fService also
 * completes prints that have come due. The F_Api calls leave their arguments and result in the
 * trace through fRecord, and many leave their outcome in `lastErrno`.
 */
#include "fdkSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fdkApiPath.h"
#include "fdkDescriptorWrite.h"
#include "fdkHiddenText.h"
#include "fdkTraceText.h"
#include "files/bFile.h"
#include "mifmake/frameMifRelocator.h"
#include "paths/bPathType.h"

namespace {

// Document, object and session property numbers.
enum Property {
    // Numbers a client passes as `property` or as the ident of a value, so they must match what
    // the client sends. A document property that has no branch of its own in fSet is stored under
    // its number in `kept`.
    kName = 20,
    kActiveDocument = 51,
    kActiveBook = 52,
    // The kFirst numbers are asked of a document and the kNext numbers of an object already in the
    // chain; fGetId pairs the two in its kChains table.
    kFirstVariable = 115,
    kFirstXRefFormat = 118,
    kFirstCondition = 124,
    kFirstTextInset = 141,
    kShowAllConditions = 155,
    kNextVariable = 1046,
    kXRefDefinition = 1050,
    kVariableRange = 1071,
    kNextXRefFormat = 1074,
    kNextCondition = 1138,
    kConditionShown = 1139,
    // The print settings are not written into the MIF tree: fSet puts them in `kept`, and fPrint
    // reads them back from there.
    kPrintToFile = 460,
    kPrintFileName = 451,
    kPaperWidth = 461,
    kPaperHeight = 462,
};
// Paper sides arrive as whole numbers of 1/65536 point, and 72 points of 65536 make 4718592 to the
// inch. A side of 40108032 is therefore 8.5 inches.
constexpr double kMetricPerInch = 4718592.0;
// Ident of an open setting, not a document property: fOpen treats the document as opened for the
// user when this setting carries the number 1.
constexpr int kOpenForUser = 2;
constexpr int kMenuType = 55;
constexpr int kFirstInitialization = 1;

// The FrameMaker menu bars every session starts with.
constexpr std::string_view kMenuBars[] = {"!MakerMainMenu", "!QuickMakerMainMenu", "!BookMainMenu",
                                          "!QuickBookMainMenu"};

// Pairs a status number with the words fStatusText prints for it. A status without a row here adds
// nothing to that text, so a new status needs a row as well.
struct StatusName {
    int number;
    const char* name;
};
constexpr StatusName kStatusNames[] = {
    {fdkSession::kViewOnly, "view-only"},
    {fdkSession::kAlreadyOpen, "already open"},
    {fdkSession::kNoSuchFile, "no such file"},
    {fdkSession::kNotReadable, "not readable"},
    {fdkSession::kNotMif, "not a MIF document or book"},
    {fdkSession::kMalformed, "malformed MIF"},
    {fdkSession::kCannotWrite, "cannot write"},
};

// Gives the spelling under which files are compared: "/a/./b/../c.fm" becomes "/a/c.fm", and
// symbolic links in the part that exists are resolved. The weak form also accepts a file that does
// not exist yet, which a save to a new name needs. If the lookup fails, the path stands as it was
// given.
std::string keyOf(std::string_view path) {
    std::error_code error;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    return error ? std::string(path) : canonical.string();
}

// Works on a key, not on a raw path, so two spellings of one folder compare equal in fSave.
std::string folderOf(const std::string& key) {
    return std::filesystem::path(key).parent_path().string();
}

std::string number(long value) {
    return std::to_string(value);
}

// Joins the values as ident=value with commas: number 1 under ident 2, then number 0 under ident
// 3, gives 2=1,3=0. Strings go through fdkTraceQuoted, and an empty list gives empty text.
std::string valuesText(const fdkValues& values) {
    std::string text;
    for (const fdkValue& value : values) {
        if (!text.empty()) {
            text += ',';
        }
        text += number(value.ident) + "=" +
                (value.isString ? fdkTraceQuoted(value.text) : number(value.number));
    }
    return text;
}

// A status travels as a numeric value with ident 0; fStatusText looks only at its number.
fdkValue statusValue(int status) {
    return fdkValue{static_cast<int>(0), false, status, {}};
}

// Leaves `bytes` untouched unless the whole file was read.
bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    // Tests the input stream, not `all`: copying an empty file sets the fail bit on `all` because
    // no character was inserted, yet it is a valid read that gives empty bytes.
    if (in.bad()) {
        return false;
    }
    bytes = all.str();
    return true;
}

}  // namespace

// The four menu bars take the first handles, so fNamedObject finds them by tag before the client
// has defined a menu of its own.
fdkSession::fdkSession(std::string name) : clientName(std::move(name)) {
    for (std::string_view bar : kMenuBars) {
        menus[nextHandle++] = Menu{std::string(bar), std::string(bar), true, {}};
    }
}

// Ends the session's outstanding work before its members go away.
fdkSession::~fdkSession() {
    // A print job still spooling when the session ends completes.
    for (SpoolingPrint& print : spooling) {
        // The entries stay in `spooling`, since the container is destroyed right after.
        fFinishPrint(print);
    }
    // Another session may have become the host in the meantime, so the host is cleared only while
    // it is still this one; otherwise later calls would reach a destroyed session or lose a live
    // one.
    if (fdkCurrentHost() == this) {
        fdkSetHost(nullptr);
    }
}

// Builds one line of four tab-separated fields: client, function, arguments, result. A call
// without arguments or result still writes the tabs, so the fields keep their places.
void fdkSession::fRecord(std::string_view function, std::string_view arguments,
                         std::string_view result) {
    std::string line = clientName;
    line += '\t';
    line += function;
    line += '\t';
    line += arguments;
    line += '\t';
    line += result;
    trace.push_back(std::move(line));
}

// Finds the document a call is about. A client may name a document as an object of the session,
// with doc 0 and the document's handle as `obj`; the answer is then that handle. In other cases
// `doc` comes back unchanged, so 0 with an unknown object stays 0 and fOpenOf finds nothing for
// it.
fdkObj fdkSession::fOwner(fdkObj doc, fdkObj obj) const {
    return doc == 0 && documents.count(obj) != 0 ? obj : doc;
}

fdkSession::Open* fdkSession::fOpenOf(fdkObj doc) {
    const auto found = documents.find(doc);
    return found == documents.end() ? nullptr : &found->second;
}

fdkDocument* fdkSession::fDocument(fdkObj handle) {
    Open* open = fOpenOf(handle);
    return open == nullptr ? nullptr : open->document.get();
}

bool fdkSession::fIsUserOpen(fdkObj handle) const {
    const auto found = documents.find(handle);
    return found != documents.end() && found->second.userOpen;
}

std::vector<fdkObj> fdkSession::aOpenDocuments() const {
    std::vector<fdkObj> handles;
    for (const auto& [handle, open] : documents) {
        handles.push_back(handle);
    }
    return handles;
}

std::string fdkSession::fPathOf(fdkObj handle) const {
    const auto found = documents.find(handle);
    return found == documents.end() ? std::string() : found->second.file;
}

bool fdkSession::fIsViewOnly(fdkObj handle) const {
    const auto found = documents.find(handle);
    return found != documents.end() && found->second.viewOnly;
}

// Makes an empty document or book by parsing a MIF text that holds only the header statement. It
// has no path, file or key, which is how fSave recognises that there is no folder to resolve
// imports against. Returns 0 if the header does not parse.
fdkObj fdkSession::fNewUntitled(bool book) {
    auto document = std::make_unique<fdkDocument>();
    std::string message;
    if (document->fRead(book ? "<Book 7.00>\n" : "<MIFFile 7.00>\n", message) !=
        fdkReadResult::Read) {
        return 0;
    }
    const fdkObj handle = nextHandle++;
    Open& open = documents[handle];
    open.document = std::move(document);
    open.userOpen = true;
    fSetActive(handle);
    return handle;
}

// Lists the client's menus as rows for display: first each menu it defined, followed by its
// commands, then the commands that stand on none of those menus, then the menu-on-menu additions
// as pairs of tags.
std::vector<std::vector<std::string>> fdkSession::fMenuRows() const {
    std::vector<std::vector<std::string>> rows;
    std::set<fdkObj> inMenu;
    // The bars the constructor made are recognised by tag alone. Since they are skipped, a command
    // added straight to a bar does not enter `inMenu` and is listed among the loose commands.
    const auto builtIn = [](const Menu& menu) {
        for (std::string_view bar : kMenuBars) {
            if (menu.tag == bar) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [handle, menu] : menus) {
        if (!menu.isMenu || builtIn(menu)) {
            continue;
        }
        rows.push_back({"menu", menu.tag, menu.label});
        for (const fdkObj item : menu.items) {
            const auto found = menus.find(item);
            if (found != menus.end() && !found->second.isMenu) {
                inMenu.insert(item);
                rows.push_back({"  command", number(found->second.command), found->second.tag,
                                found->second.label});
            }
        }
    }
    for (const auto& [handle, command] : menus) {
        if (!command.isMenu && inMenu.count(handle) == 0) {
            rows.push_back({"command", number(command.command), command.tag, command.label});
        }
    }
    for (const auto& [bar, menu] : menuAdditions) {
        // fAddToMenu stores a pair only after finding both handles in `menus`. at() relies on that
        // and on menus not being erased afterwards; it would throw for a missing handle.
        rows.push_back({"bar", menus.at(bar).tag, menus.at(menu).tag});
    }
    return rows;
}

// Gives a node one handle for as long as its document is open: a node seen before gets its old
// handle back, so a client can compare handles to tell whether two objects are the same. A null
// node gives 0, the handle that stands for nothing.
fdkObj fdkSession::fHandleOf(fdkObj doc, fdkMifNode* node) {
    if (node == nullptr) {
        return 0;
    }
    for (const auto& [handle, object] : objects) {
        if (object.doc == doc && object.node == node) {
            return handle;
        }
    }
    const fdkObj handle = nextHandle++;
    objects[handle] = Object{doc, node};
    return handle;
}

// Resolves a handle only within the document it was given out for; the same number used with
// another document gives null. A document's own handle is not in `objects`, so it gives null too,
// and callers test `obj == doc` separately.
fdkMifNode* fdkSession::fNodeOf(fdkObj doc, fdkObj obj) {
    const auto found = objects.find(obj);
    if (found == objects.end() || found->second.doc != doc || fOpenOf(doc) == nullptr) {
        return nullptr;
    }
    return found->second.node;
}

// Walks a chain one step. With A, B, C in the chain, a null node gives the handle of A, A gives B,
// and C gives 0 to end the walk. A node that is not in the chain also gives 0, so a client that
// deletes while walking must ask for the next object first.
fdkObj fdkSession::fChainStep(fdkObj doc, const std::vector<fdkMifNode*>& chain,
                              const fdkMifNode* node) {
    if (node == nullptr) {
        return chain.empty() ? 0 : fHandleOf(doc, chain.front());
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (chain[i] == node) {
            return fHandleOf(doc, chain[i + 1]);
        }
    }
    return 0;
}

// Opens a document as a user would, through the same fOpen a client calls: it takes the default
// settings and turns on the one that means opened for the user. Both calls appear in the trace.
// With `missingOpenDefaults` set the list is empty, and fOpen refuses it.
fdkObj fdkSession::fUserOpens(const std::string& path) {
    std::string api;
    if (!fdkPathToApi(path, api)) {
        return 0;
    }
    fdkValues settings = fOpenDefaults();
    for (fdkValue& setting : settings) {
        if (setting.ident == kOpenForUser) {
            setting.number = 1;
        }
    }
    fdkValues status;
    return fOpen(api, settings, status);
}

// Keeps the active book apart from the active document, because fGetId reports them under two
// properties. A handle that is not an open book goes to `activeDocument`.
void fdkSession::fSetActive(fdkObj document) {
    const Open* open = fOpenOf(document);
    if (open != nullptr && open->document->aIsBook()) {
        activeBook = document;
    } else {
        activeDocument = document;
    }
}

// Takes effect when a file is next loaded: fOpen copies the flag into the entry's `viewOnly`, and
// a document that is already open keeps what it had.
void fdkSession::fSetReadOnly(const std::string& path, bool on) {
    on ? (void)readOnly.insert(keyOf(path)) : (void)readOnly.erase(keyOf(path));
}

// fSave looks for both the target and the file the document was opened from, so marking the source
// also makes saves of it under other names fail.
void fdkSession::fSetFailingSave(const std::string& path, bool on) {
    on ? (void)failingSaves.insert(keyOf(path)) : (void)failingSaves.erase(keyOf(path));
}

void fdkSession::fSetFailingXRefUpdate(const std::string& path, bool on) {
    on ? (void)failingXRefUpdates.insert(keyOf(path)) : (void)failingXRefUpdates.erase(keyOf(path));
}

// Only queues the event; the client learns of it at its next fService call.
void fdkSession::fChooseCommand(int command) {
    pending.push_back(fdkEvent{fdkEvent::Command, command});
}

// Queues Quit once however often the session is ended. From then on fService no longer waits for
// descriptors.
void fdkSession::fEndSession() {
    if (!ended) {
        ended = true;
        pending.push_back(fdkEvent{fdkEvent::Quit, 0});
    }
}

std::vector<std::string> fdkSession::fMenuItems(std::string_view menu) const {
    std::vector<std::string> tags;
    for (const auto& [handle, entry] : menus) {
        if (entry.isMenu && entry.tag == menu) {
            for (const fdkObj item : entry.items) {
                const auto found = menus.find(item);
                if (found != menus.end()) {
                    tags.push_back(found->second.tag);
                }
            }
        }
    }
    return tags;
}

// Puts Initialize at the front of the queue, ahead of commands chosen before the client started,
// so the client is initialised before it has to handle them. A repeated start is traced but queues
// nothing.
std::string fdkSession::fStartUp() {
    fRecord("F_ApiStartUp", "", "");
    if (!startedUp) {
        startedUp = true;
        pending.insert(pending.begin(), fdkEvent{fdkEvent::Initialize, kFirstInitialization});
    }
    return {};
}

void fdkSession::fShutDown() {
    fRecord("F_ApiShutDown", "", "");
}

void fdkSession::fConsole(std::string_view text) {
    console += text;
}

// Hands over all queued events at once and reports which of the client's descriptors can be read.
// Bit n of `mask` stands for descriptor n, for 0 to 31: a mask of 40 polls descriptors 3 and 5,
// and if only 5 has input, `ready` becomes 32.
std::vector<fdkEvent> fdkSession::fService(long mask, long& ready) {
    fWriteDuePrints();
    std::vector<fdkEvent> events;
    events.swap(pending);
    // The descriptors the client waits on are real ones (its listening socket): poll them, a
    // short while when nothing else is to be delivered.
    std::vector<pollfd> polled;
    for (int fd = 0; fd < 32; ++fd) {
        if ((mask & (1L << fd)) != 0) {
            polled.push_back(pollfd{fd, POLLIN, 0});
        }
    }
    ready = 0;
    // Waits up to 100 ms only when there is nothing to deliver and the session goes on; otherwise
    // it just looks. Without the wait, an idle client calling in a loop would spin.
    if (!polled.empty() &&
        ::poll(polled.data(), polled.size(), events.empty() && !ended ? 100 : 0) > 0) {
        for (const pollfd& one : polled) {
            if ((one.revents & POLLIN) != 0) {
                ready |= 1L << one.fd;
            }
        }
    }
    fRecord("F_ApiService", number(mask), number(ready));
    return events;
}

void fdkSession::fControl(bool taking) {
    fRecord(taking ? "F_ApiTakeControl" : "F_ApiDoneCommand", "", "");
}

// Gives the settings a client adjusts and passes to fOpen, each a number 0. With
// `missingOpenDefaults` set the list is empty, as if the call had failed, and fOpen turns an empty
// list away.
fdkValues fdkSession::fOpenDefaults() {
    fdkValues defaults;
    if (!missingOpenDefaults) {
        for (const int ident :
             {2, 3, 5, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 30, 35, 36}) {
            defaults.push_back(fdkValue{ident, false, 0, {}});
        }
    }
    fRecord("F_ApiGetOpenDefaultParams", "", valuesText(defaults));
    return defaults;
}

// Counterpart of fOpenDefaults for fSave, which likewise refuses an empty list.
fdkValues fdkSession::fSaveDefaults() {
    fdkValues defaults;
    if (!missingSaveDefaults) {
        for (const int ident : {1, 2, 3, 4, 5, 6, 7}) {
            defaults.push_back(fdkValue{ident, false, 0, {}});
        }
    }
    fRecord("F_ApiGetSaveDefaultParams", "", valuesText(defaults));
    return defaults;
}

// Answers 2 for a folder, 1 for anything else that exists, and 0 when the path cannot be converted
// or stat fails.
int fdkSession::fPathKind(std::string_view path) {
    struct stat info {};
    int kind = 0;
    std::string file;
    if (fdkPathFromApi(path, file) && ::stat(file.c_str(), &info) == 0) {
        kind = S_ISDIR(info.st_mode) ? 2 : 1;
    }
    fRecord("F_FilePathProperty", fdkTraceQuoted(path) + ",2", number(kind));
    return kind;
}

// Loads a file as a document, or returns the handle of the one already open from that file.
// `status` is rebuilt on each call and may carry values on success too: a view-only file still
// opens, so callers must judge by the handle, which is 0 only on failure.
fdkObj fdkSession::fOpen(std::string_view pathView, const fdkValues& settings, fdkValues& status) {
    const std::string path(pathView);
    std::string file;
    const bool named = fdkPathFromApi(path, file);
    const std::string key = keyOf(file);
    status.clear();
    lastErrno = 0;
    bool forUser = false;
    for (const fdkValue& setting : settings) {
        forUser = forUser || (setting.ident == kOpenForUser && setting.number == 1);
    }
    // Every way out passes through here, so each open leaves exactly one trace line, with the
    // status as it stands at that moment. Status values must therefore be added before this is
    // called.
    auto finish = [&](fdkObj handle) {
        fRecord("F_ApiOpen", fdkTraceQuoted(path) + "," + valuesText(settings),
                number(handle) + " " + valuesText(status));
        return handle;
    };
    auto fail = [&](int why) {
        status.push_back(statusValue(why));
        lastErrno = -why;
        return finish(0);
    };
    if (settings.empty() || !named) {
        return fail(kNoSuchFile);
    }
    // Compares keys, not spellings, so a second path to the same file finds the open document
    // instead of loading a copy with its own changes. `userOpen` can be turned on here but not
    // off: a later open by the client alone does not take the document from the user.
    for (auto& [handle, open] : documents) {
        if (open.key == key) {
            status.push_back(statusValue(kAlreadyOpen));
            if (open.viewOnly) {
                status.push_back(statusValue(kViewOnly));
            }
            open.userOpen = open.userOpen || forUser;
            return finish(handle);
        }
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return fail(kNoSuchFile);
    }
    std::string bytes;
    // Only regular files are read; opening a pipe, for one, could block the session.
    if (!S_ISREG(info.st_mode) || ::access(file.c_str(), R_OK) != 0 || !readFile(file, bytes)) {
        return fail(kNotReadable);
    }
    // The entry in `documents` is made only after parsing succeeds, so a failed open leaves no
    // handle behind. A malformed file also puts the parser's message on the console.
    auto document = std::make_unique<fdkDocument>();
    std::string message;
    switch (document->fRead(std::move(bytes), message)) {
        case fdkReadResult::NotMif:
            return fail(kNotMif);
        case fdkReadResult::Malformed:
            fConsole(path + ":" + message + "\n");
            return fail(kMalformed);
        case fdkReadResult::Read:
            break;
    }
    const fdkObj handle = nextHandle++;
    Open& open = documents[handle];
    open.path = path;
    open.file = file;
    open.key = key;
    open.document = std::move(document);
    open.document->fSetFile(key);
    open.userOpen = forUser;
    // View-only comes either from fSetReadOnly or from the file's own permissions. It is noted as
    // a status and does not stop the open.
    open.viewOnly = readOnly.count(key) != 0 || ::access(file.c_str(), W_OK) != 0;
    if (open.viewOnly) {
        status.push_back(statusValue(kViewOnly));
    }
    if (forUser) {
        fSetActive(handle);
    }
    return finish(handle);
}

// Replaces the file at `path` with `bytes` in one step, or fails with the system's reason in
// `message` and removes the work file.
bool fdkSession::fWriteFile(const std::string& path, const std::string& bytes,
                            std::string& message) {
    // A work file beside the target, renamed over it once whole: a failed save leaves the old
    // file as it was.
    std::string work = path + ".XXXXXX";
    // The work file must lie in the target's folder, because rename does not cross file systems.
    const int fd = ::mkstemp(work.data());
    if (fd < 0) {
        message = std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner alone, hence the mode 0644. The sync comes
    // before the rename so that the name does not point to data that has not reached the disk.
    bool ok = fdkWriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    if (!ok) {
        message = std::strerror(errno);
    }
    // close stands first in the condition so the descriptor is released even when writing failed.
    // The error text was taken above, before close could change errno.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(work.c_str(), path.c_str()) != 0) {
        message = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(work.c_str());
    }
    return ok;
}

// Writes the document to `pathView` and returns its handle, or 0 with a status. The entry in
// `documents` is not changed: after a save under another name the handle keeps the path and key it
// was opened with.
fdkObj fdkSession::fSave(fdkObj doc, std::string_view pathView, const fdkValues& settings,
                         fdkValues& status) {
    const std::string path(pathView);
    status.clear();
    lastErrno = 0;
    Open* open = fOpenOf(doc);
    auto finish = [&](fdkObj handle) {
        fRecord("F_ApiSave", number(doc) + "," + fdkTraceQuoted(path) + "," + valuesText(settings),
                number(handle) + " " + valuesText(status));
        return handle;
    };
    auto fail = [&](int why, const std::string& message) {
        status.push_back(statusValue(why));
        lastErrno = -why;
        if (!message.empty()) {
            fConsole(path + ": " + message + "\n");
        }
        return finish(0);
    };
    if (open == nullptr || settings.empty()) {
        // An unknown document and an empty settings list fail with a status but without a console
        // message; the later failures also say why on the console.
        return fail(kCannotWrite, "");
    }
    std::string file;
    if (!fdkPathFromApi(path, file)) {
        return fail(kCannotWrite, "no file name in this locale's encoding");
    }
    const std::string key = keyOf(file);
    if (failingSaves.count(key) != 0 || failingSaves.count(open->key) != 0) {
        return fail(kCannotWrite, "the session refuses to save here");
    }
    // The document's own tree keeps hidden text in place, so that showing its condition again
    // brings it back; only the file leaves it out of the flows.
    std::string mif = fdkMoveHiddenText(open->document->aTree().fWrite());
    if (!open->key.empty() && folderOf(open->key) != folderOf(key)) {
        // The paths of imported graphics and book components are relative to the file the
        // document was read from: saved into another folder, they are written back absolute,
        // so the copy names the same files. A document never saved has nothing to resolve
        // them against, and is saved as it stands.
        frameMifRelocator relocator(bFile(bPathType::eNative, bString(open->key), bString()));
        std::string relocated;
        relocator.fFeed(mif, relocated);
        // fFinish adds to `relocated` whatever the relocator still holds after the feed, so the
        // text is complete only after both calls.
        relocator.fFinish(relocated);
        mif = std::move(relocated);
    }
    std::string message;
    if (!fWriteFile(file, mif, message)) {
        return fail(kCannotWrite, message);
    }
    return finish(doc);
}

// Puts the statuses into words in the order they were added: already open followed by view-only
// gives "open status: already open view-only". An empty list reads "none".
std::string fdkSession::fStatusText(bool save, const fdkValues& status) {
    std::string text = save ? "save status:" : "open status:";
    for (const fdkValue& value : status) {
        for (const StatusName& name : kStatusNames) {
            if (name.number == value.number) {
                text += " ";
                text += name.name;
            }
        }
    }
    if (status.empty()) {
        text += " none";
    }
    return text + "\n";
}

// Closes a document, or with doc 0 asks the session to quit. The quit is only queued here and
// reaches the client through fService; `refuseQuit` makes it fail instead.
int fdkSession::fClose(fdkObj doc, int flags) {
    int result = 0;
    lastErrno = 0;
    if (doc == 0) {
        if (refuseQuit) {
            result = -1;
            lastErrno = -1;
        } else {
            fEndSession();
        }
    } else if (documents.erase(doc) == 0) {
        result = -1;
        lastErrno = -1;
    } else {
        // The node pointers in `objects` belong to the tree that has just gone, so the entries of
        // this document must go too. The loop reads only `doc` and never follows `node`.
        for (auto it = objects.begin(); it != objects.end();) {
            it = it->second.doc == doc ? objects.erase(it) : std::next(it);
        }
        activeDocument = activeDocument == doc ? 0 : activeDocument;
        activeBook = activeBook == doc ? 0 : activeBook;
    }
    fRecord("F_ApiClose", number(doc) + "," + number(flags), number(result));
    return result;
}

// Prints with the settings fSet stored for the document. Printing to a file must have been set to
// the number 1 and a file name given as a non-empty string; each failed check sets its own
// message, which goes to the console.
int fdkSession::fPrint(fdkObj doc) {
    Open* open = fOpenOf(doc);
    int result = -1;
    std::string message = "no such document";
    if (open != nullptr) {
        const auto kept = [&](int property) {
            const auto found = open->kept.find(property);
            return found == open->kept.end() ? fdkValue{} : found->second;
        };
        // The client always prints to a file; a print to a printer has nowhere to go here.
        const fdkValue toFile = kept(kPrintToFile);
        const fdkValue name = kept(kPrintFileName);
        std::string file;
        if (toFile.isString || toFile.number != 1) {
            message = "the document is not set to print to a file";
        } else if (!name.isString || name.text.empty()) {
            message = "the document names no print file";
        } else if (!fdkPathFromApi(name.text, file)) {
            message = "the print file has no name in this locale's encoding";
        } else {
            // A side that is unset, not positive or not a number becomes 0.0 inches.
            const auto inches = [&](int property) {
                const fdkValue side = kept(property);
                return side.isString || side.number <= 0 ? 0.0 : side.number / kMetricPerInch;
            };
            result = fPrintTo(*open->document, fdkPaper{inches(kPaperWidth), inches(kPaperHeight)},
                              file, message);
        }
    }
    if (result != 0) {
        fConsole("print: " + message + "\n");
    }
    lastErrno = result;
    fRecord("F_ApiSilentPrintDoc", number(doc), number(result));
    return result;
}

// Prints at once when `printDelay` is zero or less. Otherwise it imitates a spooler: the first
// half of the PostScript is written now and the rest later, so a client that watches the file sees
// it incomplete for a while. The result 0 then means only that the first half was written.
int fdkSession::fPrintTo(fdkDocument& document, const fdkPaper& paper, const std::string& path,
                         std::string& message) {
    // A later print into the same file follows the one still spooling there.
    for (auto it = spooling.begin(); it != spooling.end();) {
        if (it->file->aPath() == path) {
            fFinishPrint(*it);
            it = spooling.erase(it);
        } else {
            ++it;
        }
    }
    if (printDelay <= 0) {
        return fdkPrintToFile(document, paper, path, message) ? 0 : -1;
    }
    // The whole text is produced before anything is written, so the second half does not depend on
    // the document, which may be changed or closed by then.
    std::string text;
    fdkWritePostScript(document, paper, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    SpoolingPrint print{std::make_unique<fdkPrintFile>(), {}, {}};
    // Integer division gives the odd byte to the second half: 1001 bytes split into 500 now and
    // 501 later.
    const std::size_t half = text.size() / 2;
    if (!print.file->fOpen(path, message) ||
        !print.file->fWrite(std::string_view(text).substr(0, half), message)) {
        return -1;
    }
    print.rest = text.substr(half);
    // The steady clock is used so that setting the system time neither hurries nor delays the
    // rest.
    print.due = std::chrono::steady_clock::now() + std::chrono::seconds(printDelay);
    spooling.push_back(std::move(print));
    return 0;
}

// Writes the rest and closes the file. An error can reach the user only through the console, since
// fPrint has long returned. The caller removes the entry; finishing it twice would write the rest
// again.
bool fdkSession::fFinishPrint(SpoolingPrint& print) {
    std::string message;
    if (!print.file->fWrite(print.rest, message) || !print.file->fClose(message)) {
        fConsole("print: " + message + "\n");
        return false;
    }
    return true;
}

// Runs from fService, so a print is completed at the client's first service call after it falls
// due, not by a timer. erase returns the next entry, which is why only the other branch advances.
void fdkSession::fWriteDuePrints() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = spooling.begin(); it != spooling.end();) {
        if (it->due <= now) {
            fFinishPrint(*it);
            it = spooling.erase(it);
        } else {
            ++it;
        }
    }
}

// Sets a property in one of two places. What MIF itself holds, such as the visibility of
// conditions and the definition of a cross-reference format, goes into the tree and so into a
// saved file; other document properties go into `kept` and last until the document is closed.
void fdkSession::fSet(fdkObj doc, fdkObj obj, const fdkValue& value, std::string_view call) {
    lastErrno = 0;
    fRecord(call,
            number(doc) + "," + number(obj) + "," + number(value.ident) + "," +
                (value.isString ? fdkTraceQuoted(value.text) : number(value.number)),
            "");
    // Done after recording, so the trace shows the arguments as the client passed them.
    doc = fOwner(doc, obj);
    Open* open = fOpenOf(doc);
    if (open == nullptr) {
        lastErrno = -1;
        return;
    }
    fdkDocument& document = *open->document;
    fdkMifNode* node = fNodeOf(doc, obj);
    if (obj == doc && value.ident == kShowAllConditions) {
        // Changes the statement only in Document nodes that already have it and adds none
        // elsewhere.
        for (fdkMifNode* settings : document.aTree().fAll("Document")) {
            if (settings->fFind("DShowAllConditions") != nullptr) {
                document.fSetChild(*settings, "DShowAllConditions", value.number ? "Yes" : "No",
                                   true);
            }
        }
    } else if (node != nullptr && node->aToken() == "Condition" && value.ident == kConditionShown) {
        lastErrno =
            document.fSetChild(*node, "CState", value.number ? "CShown" : "CHidden", true) ? 0 : -1;
    } else if (node != nullptr && node->aToken() == "XRefFormat" &&
               value.ident == kXRefDefinition) {
        lastErrno = document.fSetChild(*node, "XRefDef", value.text, false) ? 0 : -1;
    } else if (obj == doc) {
        // The value is stored with its type, so fGetInt and fGetString can later tell a number
        // from a string.
        open->kept[value.ident] = value;
    }
}

// Reads from the same places fSet writes to: the tree for condition visibility, `kept` for the
// rest. An unknown object or a property never set gives 0, and `lastErrno` is not touched, so a 0
// does not reveal which it was.
int fdkSession::fGetInt(fdkObj doc, fdkObj obj, int property) {
    int result = 0;
    const fdkObj owner = fOwner(doc, obj);
    Open* open = fOpenOf(owner);
    fdkMifNode* node = fNodeOf(owner, obj);
    if (open != nullptr && obj == owner && property == kShowAllConditions) {
        for (fdkMifNode* settings : open->document->aTree().fAll("DShowAllConditions")) {
            result = settings->aArguments().find("Yes") != std::string_view::npos;
        }
    } else if (node != nullptr && property == kConditionShown) {
        const fdkMifNode* state = node->fFind("CState");
        // Without a CState statement the condition counts as not shown.
        result = state != nullptr && state->aArguments().find("CShown") != std::string_view::npos;
    } else if (open != nullptr && obj == owner) {
        const auto kept = open->kept.find(property);
        result = kept == open->kept.end() ? 0 : kept->second.number;
    }
    fRecord("F_ApiGetInt", number(doc) + "," + number(obj) + "," + number(property),
            number(result));
    return result;
}

// Answers the calls that lead from one object to another. With doc and object both 0 it names the
// active document or book; on a document, 115 gives its first variable, and on that variable 1046
// gives the next. A property without an entry gives 0.
fdkObj fdkSession::fGetId(fdkObj doc, fdkObj obj, int property) {
    fdkObj result = 0;
    const fdkObj owner = fOwner(doc, obj);
    Open* open = fOpenOf(owner);
    if (doc == 0 && obj == 0) {
        result = property == kActiveDocument ? activeDocument
                 : property == kActiveBook   ? activeBook
                                             : 0;
    } else if (open != nullptr) {
        fdkDocument& document = *open->document;
        fdkMifNode* node = fNodeOf(owner, obj);
        struct Chain {
            int first;
            int next;
            std::vector<fdkMifNode*> (fdkDocument::*walk)();
        };
        // Each row joins the two numbers of a chain to the method that lists its nodes. The list
        // is fetched anew at every step, so a walk follows the tree as it is now. Another kind of
        // object needs only another row here.
        static constexpr Chain kChains[] = {
            {kFirstVariable, kNextVariable, &fdkDocument::fVariables},
            {kFirstCondition, kNextCondition, &fdkDocument::fConditions},
            {kFirstXRefFormat, kNextXRefFormat, &fdkDocument::fXRefFormats},
        };
        for (const Chain& chain : kChains) {
            if (obj == owner && property == chain.first) {
                result = fChainStep(owner, (document.*chain.walk)(), nullptr);
            } else if (node != nullptr && property == chain.next) {
                result = fChainStep(owner, (document.*chain.walk)(), node);
            }
        }
        // Text insets (property 141) do not exist in the stand-in: the chain is empty.
        (void)kFirstTextInset;
    }
    fRecord("F_ApiGetId", number(doc) + "," + number(obj) + "," + number(property), number(result));
    return result;
}

// The return value separates a missing string from an empty one: the trace shows "null" for the
// first and quoted empty text for the second. `value` is cleared at the start, so it does not
// carry over what the caller had in it.
bool fdkSession::fGetString(fdkObj doc, fdkObj obj, int property, std::string& value) {
    bool found = false;
    value.clear();
    doc = fOwner(doc, obj);
    Open* open = fOpenOf(doc);
    fdkMifNode* node = fNodeOf(doc, obj);
    if (open != nullptr && obj == doc && property == kName) {
        // The path as the client gave it to fOpen, not the resolved key. An untitled document
        // answers with an empty name and still counts as found.
        value = open->path;
        found = true;
    } else if (node != nullptr && property == kName) {
        // Nodes other than conditions and cross-reference formats are read as variables, so a new
        // kind of named object needs its own case here.
        const std::string_view child = node->aToken() == "Condition"    ? "CTag"
                                       : node->aToken() == "XRefFormat" ? "XRefName"
                                                                        : "VariableName";
        found = open->document->fChildText(*node, child, value);
    } else if (node != nullptr && property == kXRefDefinition) {
        found = open->document->fChildText(*node, "XRefDef", value);
    } else if (open != nullptr && obj == doc) {
        const auto kept = open->kept.find(property);
        found = kept != open->kept.end() && kept->second.isString;
        value = found ? kept->second.text : std::string();
    }
    fRecord("F_ApiGetString", number(doc) + "," + number(obj) + "," + number(property),
            found ? fdkTraceQuoted(value) : "null");
    return found;
}

// Locates a variable in its paragraph as an empty range: with paragraph handle 40 and position 12,
// both ends are 40:12. Without a paragraph around the node, or for another property, the range
// stays as initialised.
fdkTextRange fdkSession::fGetTextRange(fdkObj doc, fdkObj obj, int property) {
    fdkTextRange range{};
    Open* open = fOpenOf(doc);
    fdkMifNode* node = fNodeOf(doc, obj);
    if (open != nullptr && node != nullptr && property == kVariableRange &&
        node->aParent() != nullptr) {
        fdkMifNode* paragraph = open->document->fParagraphOf(*node);
        if (paragraph != nullptr) {
            const int position = open->document->fPositionOf(*paragraph, *node);
            const fdkObj para = fHandleOf(doc, paragraph);
            range = fdkTextRange{{para, position}, {para, position}};
        }
    }
    fRecord("F_ApiGetTextRange", number(doc) + "," + number(obj) + "," + number(property),
            number(range.beg.objId) + ":" + number(range.beg.offset) + "-" +
                number(range.end.objId) + ":" + number(range.end.offset));
    return range;
}

// Returns the parts of a variable that `flags` asks for, the paragraph's handle before the text.
// Other kinds of object give an empty list.
std::vector<fdkItem> fdkSession::fGetText(fdkObj doc, fdkObj obj, int flags) {
    std::vector<fdkItem> items;
    Open* open = fOpenOf(doc);
    fdkMifNode* node = fNodeOf(doc, obj);
    if (open != nullptr && node != nullptr && node->aToken() == "Variable" &&
        node->aParent() != nullptr) {
        fdkMifNode* paragraph = open->document->fParagraphOf(*node);
        const int position =
            paragraph == nullptr ? 0 : open->document->fPositionOf(*paragraph, *node);
        if ((flags & fdkTextObjectId) != 0 && paragraph != nullptr) {
            items.push_back(fdkItem{position, fdkTextObjectId, {}, fHandleOf(doc, paragraph)});
        }
        if ((flags & fdkTextString) != 0) {
            items.push_back(
                fdkItem{position, fdkTextString, open->document->fVariableText(*node), 0});
        }
    }
    std::string shown;
    for (const fdkItem& item : items) {
        shown += (shown.empty() ? "" : ",") +
                 (item.kind == fdkTextString ? fdkTraceQuoted(item.text) : number(item.object));
    }
    fRecord("F_ApiGetText", number(doc) + "," + number(obj) + "," + number(flags), shown);
    return items;
}

// Inserts text into a paragraph and returns the place behind it, so the client can carry on from
// there. Empty text succeeds and leaves the place as it was.
fdkTextLoc fdkSession::fAddText(fdkObj doc, fdkTextLoc loc, std::string_view text) {
    fdkTextLoc behind = loc;
    lastErrno = 0;
    Open* open = fOpenOf(doc);
    fdkMifNode* paragraph = fNodeOf(doc, loc.objId);
    if (open == nullptr || paragraph == nullptr || paragraph->aToken() != "Para") {
        lastErrno = -1;
    } else if (!text.empty()) {
        behind.offset = open->document->fAddText(*paragraph, loc.offset, text);
        // An offset that has not moved is the only sign that the insertion failed.
        lastErrno = behind.offset == loc.offset ? -1 : 0;
    }
    fRecord("F_ApiAddText",
            number(doc) + "," + number(loc.objId) + ":" + number(loc.offset) + "," +
                fdkTraceQuoted(text),
            number(behind.objId) + ":" + number(behind.offset));
    return behind;
}

fdkValues fdkSession::fGetTextProps(fdkObj doc, fdkTextLoc loc) {
    // Inserted text keeps the font in force where it goes, so the properties are handed back
    // as nothing to change.
    fRecord("F_ApiGetTextProps", number(doc) + "," + number(loc.objId) + ":" + number(loc.offset),
            "");
    return {};
}

// Only traced. The properties the client was given in fGetTextProps are empty, so there is nothing
// to put back.
void fdkSession::fSetTextProps(fdkObj doc, fdkTextRange range, const fdkValues& props) {
    fRecord("F_ApiSetTextProps",
            number(doc) + "," + number(range.beg.objId) + ":" + number(range.beg.offset) + "-" +
                number(range.end.objId) + ":" + number(range.end.offset) + "," + valuesText(props),
            "");
}

// Only variables that still stand in the tree can be deleted; other objects give -1 and remain.
int fdkSession::fDelete(fdkObj doc, fdkObj obj) {
    Open* open = fOpenOf(doc);
    fdkMifNode* node = fNodeOf(doc, obj);
    int result = -1;
    if (open != nullptr && node != nullptr && node->aToken() == "Variable" &&
        node->aParent() != nullptr) {
        open->document->aTree().fRemove(*node);
        result = 0;
    }
    lastErrno = result;
    fRecord("F_ApiDelete", number(doc) + "," + number(obj), number(result));
    return result;
}

// Fails for a document that is not open or whose file was marked by fSetFailingXRefUpdate; `flags`
// appears only in the trace.
int fdkSession::fUpdateXRefs(fdkObj doc, int flags) {
    // A cross-reference keeps the text saved with it: the update changes nothing.
    Open* open = fOpenOf(doc);
    const int result = open == nullptr || failingXRefUpdates.count(open->key) != 0 ? -1 : 0;
    lastErrno = result;
    fRecord("F_ApiUpdateXRefs", number(doc) + "," + number(flags), number(result));
    return result;
}

std::string fdkSession::fClientName() {
    fRecord("F_ApiClientName", "", fdkTraceQuoted(clientName));
    return clientName;
}

// Accepts every request without keeping it.
int fdkSession::fNotification(int notification, int state) {
    fRecord("F_ApiNotification", number(notification) + "," + number(state), "0");
    return 0;
}

// Knows menus only, and only when asked of the session with doc 0. Other questions are answered
// with 0, as a menu that does not exist would be.
fdkObj fdkSession::fNamedObject(fdkObj doc, int type, std::string_view name) {
    fdkObj result = 0;
    if (doc == 0 && type == kMenuType) {
        for (const auto& [handle, entry] : menus) {
            if (entry.isMenu && entry.tag == name) {
                result = handle;
            }
        }
    }
    fRecord("F_ApiGetNamedObject", number(doc) + "," + number(type) + "," + fdkTraceQuoted(name),
            number(result));
    return result;
}

// Defining a tag again returns the menu that is there, with its first label and its items. Tags of
// menus thus stay unique, which the lookup in fNamedObject relies on.
fdkObj fdkSession::fDefineMenu(std::string_view tag, std::string_view label) {
    fdkObj result = 0;
    for (const auto& [handle, entry] : menus) {
        if (entry.isMenu && entry.tag == tag) {
            result = handle;
        }
    }
    if (result == 0) {
        result = nextHandle++;
        menus[result] = Menu{std::string(tag), std::string(label), true, {}};
    }
    fRecord("F_ApiDefineMenu", fdkTraceQuoted(tag) + "," + fdkTraceQuoted(label), number(result));
    return result;
}

// Unlike menus, commands are not looked up first: the same tag defined twice makes two commands.
// The shortcut is kept only in the trace, while `command` is the number shown in fMenuRows.
fdkObj fdkSession::fDefineCommand(int command, std::string_view tag, std::string_view label,
                                  std::string_view shortcut) {
    const fdkObj result = nextHandle++;
    menus[result] = Menu{std::string(tag), std::string(label), false, {}, command};
    fRecord("F_ApiDefineCommand",
            number(command) + "," + fdkTraceQuoted(tag) + "," + fdkTraceQuoted(label) + "," +
                fdkTraceQuoted(shortcut),
            number(result));
    return result;
}

// Adds a menu or a command to a menu. The target must be a menu and the item of the kind `isMenu`
// says, otherwise the result is -1 and nothing changes.
int fdkSession::fAddToMenu(fdkObj menu, fdkObj item, bool isMenu) {
    int result = -1;
    const auto target = menus.find(menu);
    const auto added = menus.find(item);
    if (target != menus.end() && target->second.isMenu && added != menus.end() &&
        added->second.isMenu == isMenu) {
        std::vector<fdkObj>& items = target->second.items;
        // A menu stands on a menu once: every client of a family adds their shared menu to the
        // menu bars, and the second addition finds it there.
        const bool there = isMenu && std::find(items.begin(), items.end(), item) != items.end();
        if (!there) {
            items.push_back(item);
            if (isMenu) {
                menuAdditions.emplace_back(menu, item);
            }
        }
        result = 0;
    }
    fRecord(isMenu ? "F_ApiAddMenuToMenu" : "F_ApiAddCommandToMenu",
            number(menu) + "," + number(item), number(result));
    return result;
}

// Keeps the message and type in `alerts` and returns 0 at once, so no one has to answer a dialog.
int fdkSession::fAlert(std::string_view message, int type) {
    alerts.emplace_back(std::string(message), type);
    fRecord("F_ApiAlert", fdkTraceQuoted(message) + "," + number(type), "0");
    return 0;
}
