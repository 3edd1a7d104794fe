// The API calls that reach FrameMaker: each converts its C arguments, asks the host, and hands
// back a result the caller owns.
#include "fdkApi.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fdkChannelHost.h"
#include "fdkHost.h"

int FA_bailout = 0;
// Set from the host's fErrno after calls such as F_ApiOpen, F_ApiSave and the setters, or to
// kNoHost when they find no host. The getters here do not write it, so a value read after one of
// them belongs to an earlier call.
int FA_errno = 0;

namespace {

// Borrowed, not owned: nothing here deletes it. Null means that there is no session, so each use
// has to be guarded by a test for null.
fdkHost* gHost = nullptr;

// The error number for a call made with no host: FrameMaker is not there.
constexpr int kNoHost = fdkErrNoSession;

// The copy comes from malloc so that C callers can release it with free. A view need not end in a
// zero byte, hence the extra byte and the explicit terminator. Running out of memory aborts,
// because a null result already has a meaning for callers: success from F_ApiStartUp, no string
// from F_ApiGetString.
char* copyText(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) {
        std::abort();
    }
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// A string_view must not be built from a null pointer, so null becomes the empty text and the host
// cannot tell the two apart. The view borrows the caller's bytes and is good only as long as they
// are.
std::string_view textOf(const char* text) {
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// The array and every string in it are separate heap blocks, which F_ApiDeallocatePropVals
// releases. No values give a length of 0 and a null array, a form that the functions reading lists
// accept.
fdkPropVals toPropVals(const fdkValues& values) {
    fdkPropVals list{0, nullptr};
    if (values.empty()) {
        return list;
    }
    list.val = static_cast<fdkPropVal*>(std::calloc(values.size(), sizeof(fdkPropVal)));
    if (list.val == nullptr) {
        std::abort();
    }
    list.len = static_cast<unsigned>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        fdkPropVal& out = list.val[i];
        out.ident = values[i].ident;
        out.val.valType = values[i].isString ? fdkValString : fdkValInt;
        out.val.ival = values[i].number;
        // Entries that are not strings must hold null here, since the release frees sval without
        // looking at the type.
        out.val.sval = values[i].isString ? copyText(values[i].text) : nullptr;
    }
    return list;
}

// The strings are copied, so the result does not depend on the caller's list afterwards. A null
// list and a list without an array both give no values.
fdkValues fromPropVals(const fdkPropVals* list) {
    fdkValues values;
    if (list == nullptr || list->val == nullptr) {
        return values;
    }
    for (unsigned i = 0; i < list->len; ++i) {
        const fdkPropVal& in = list->val[i];
        fdkValue value;
        value.ident = in.ident;
        value.isString = in.val.valType == fdkValString;
        value.number = in.val.ival;
        value.text = std::string(textOf(in.val.sval));
        values.push_back(std::move(value));
    }
    return values;
}

// The header is allocated even when there are no values, so the caller gets a list it can pass on
// without a test. It takes two steps to release: F_ApiDeallocatePropVals for the contents, then
// free for the header itself.
fdkPropVals* returnedList(const fdkValues& status) {
    auto* list = static_cast<fdkPropVals*>(std::malloc(sizeof(fdkPropVals)));
    if (list == nullptr) {
        std::abort();
    }
    *list = toPropVals(status);
    return list;
}

// Common path of the three setters. They return nothing, so FA_errno is the only place where a
// caller learns the outcome; the call's name goes along to the host.
void setValue(fdkObj doc, fdkObj obj, fdkValue value, const char* call) {
    if (gHost == nullptr) {
        FA_errno = kNoHost;
        return;
    }
    gHost->fSet(doc, obj, value, call);
    FA_errno = gHost->fErrno();
}

}  // namespace

// Only swaps the pointer: the previous host is neither shut down nor deleted, and null ends the
// connection for the calls that follow.
void fdkSetHost(fdkHost* host) {
    gHost = host;
}

fdkHost* fdkCurrentHost() {
    return gHost;
}

// Null means success; otherwise the result is an error text that the caller frees. When
// fdkConnectChannel returns something other than null, gHost must have been set by then, because
// the start-up goes through gHost and not through the returned pointer.
char* F_ApiStartUp(void) {
    // A program that fmhost started finds its session through the channel it was given.
    if (gHost == nullptr && fdkConnectChannel() == nullptr) {
        return copyText("no FrameMaker session");
    }
    const std::string error = gHost->fStartUp();
    return error.empty() ? nullptr : copyText(error);
}

void F_ApiErr(const char* text) {
    std::fprintf(stderr, "%s\n", text == nullptr ? "" : text);
}

// Formats twice, first to measure and then to write, so the text has no length limit. The length
// is returned even when there is no host to show the text.
int F_Printf(fdkChannel* channel, const char* format, ...) {
    (void)channel;
    va_list args;
    va_start(args, format);
    va_list count;
    // A va_list cannot be walked twice, so the measuring pass uses up a copy and leaves args for
    // the real one.
    va_copy(count, args);
    const int length = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    if (length < 0) {
        va_end(args);
        return -1;
    }
    // vsnprintf also writes a terminator, which the length leaves out. "FA_errno: %d\n" with -5
    // measures 13, so 14 bytes are made and the text is then cut back to 13.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(length));
    if (gHost != nullptr) {
        gHost->fConsole(text);
    }
    return length;
}

void F_ApiShutDown(void) {
    if (gHost != nullptr) {
        gHost->fShutDown();
    }
}

void F_ApiTakeControl(void) {
    if (gHost != nullptr) {
        gHost->fControl(true);
    }
}

void F_ApiDoneCommand(void) {
    if (gHost != nullptr) {
        gHost->fControl(false);
    }
}

fdkPropVals F_ApiGetOpenDefaultParams(void) {
    return gHost == nullptr ? fdkPropVals{0, nullptr} : toPropVals(gHost->fOpenDefaults());
}

fdkPropVals F_ApiGetSaveDefaultParams(void) {
    return gHost == nullptr ? fdkPropVals{0, nullptr} : toPropVals(gHost->fSaveDefaults());
}

// Gives the first entry with this ident. Since 0 is a valid index, absence is -1, which must be
// tested for before indexing.
int F_ApiGetPropIndex(const fdkPropVals* list, int ident) {
    if (list == nullptr || list->val == nullptr) {
        return -1;
    }
    for (unsigned i = 0; i < list->len; ++i) {
        if (list->val[i].ident == ident) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Releases what the list holds but not the header, which may be a caller's own variable.
void F_ApiDeallocatePropVals(fdkPropVals* list) {
    if (list == nullptr) {
        return;
    }
    for (unsigned i = 0; list->val != nullptr && i < list->len; ++i) {
        std::free(list->val[i].val.sval);
    }
    std::free(list->val);
    // With the array null and the length 0, a second call on the same list does nothing.
    list->val = nullptr;
    list->len = 0;
}

// Made with new and released with delete in F_FilePathFree, so free must not be used on it.
struct fdkFilePath {
    std::string path;
};

fdkFilePath* F_PathNameToFilePath(const char* path, const fdkFilePath* anchor, int platform) {
    (void)platform;
    if (path == nullptr) {
        return nullptr;
    }
    std::string whole(path);
    // Only a relative path is joined: "c.fm" with the anchor "/a/b" gives "/a/b/c.fm", while
    // "/c.fm" stays as it is. An empty path stays empty and does not become the anchor.
    if (anchor != nullptr && !whole.empty() && whole.front() != '/') {
        whole = anchor->path + "/" + whole;
    }
    return new fdkFilePath{whole};
}

int F_FilePathProperty(const fdkFilePath* filePath, int property) {
    // Property 2 is the kind of the path; no other is asked for.
    if (filePath == nullptr || gHost == nullptr || property != 2) {
        return 0;
    }
    return gHost->fPathKind(filePath->path);
}

void F_FilePathFree(fdkFilePath* filePath) {
    delete filePath;
}

// A document of 0 comes back when there is no host. The status list is handed out in that case
// too, only empty, so the caller has it to release either way.
fdkObj F_ApiOpen(const char* path, const fdkPropVals* settings, fdkPropVals** returned) {
    fdkValues status;
    fdkObj doc = 0;
    if (gHost == nullptr) {
        FA_errno = kNoHost;
    } else {
        doc = gHost->fOpen(textOf(path), fromPropVals(settings), status);
        FA_errno = gHost->fErrno();
    }
    if (returned != nullptr) {
        *returned = returnedList(status);
    }
    return doc;
}

int F_ApiCheckStatus(const fdkPropVals* returned, int status) {
    if (returned == nullptr || returned->val == nullptr) {
        return 0;
    }
    for (unsigned i = 0; i < returned->len; ++i) {
        // The ident is not compared: an integer entry under any ident can match. The type test is
        // needed because toPropVals fills in ival for string entries as well.
        if (returned->val[i].val.valType == fdkValInt && returned->val[i].val.ival == status) {
            return 1;
        }
    }
    return 0;
}

namespace {

// The list goes back into the host's form because the host words the messages; save picks between
// its texts for saving and for opening.
void printStatus(bool save, const fdkPropVals* returned) {
    if (gHost != nullptr) {
        gHost->fConsole(gHost->fStatusText(save, fromPropVals(returned)));
    }
}

}  // namespace

void F_ApiPrintOpenStatus(const fdkPropVals* returned) {
    printStatus(false, returned);
}

fdkObj F_ApiSave(fdkObj doc, const char* path, const fdkPropVals* settings,
                 fdkPropVals** returned) {
    fdkValues status;
    fdkObj saved = 0;
    if (gHost == nullptr) {
        FA_errno = kNoHost;
    } else {
        saved = gHost->fSave(doc, textOf(path), fromPropVals(settings), status);
        FA_errno = gHost->fErrno();
    }
    if (returned != nullptr) {
        *returned = returnedList(status);
    }
    return saved;
}

void F_ApiPrintSaveStatus(const fdkPropVals* returned) {
    printStatus(true, returned);
}

int F_ApiClose(fdkObj doc, int flags) {
    if (gHost == nullptr) {
        FA_errno = kNoHost;
        return kNoHost;
    }
    const int result = gHost->fClose(doc, flags);
    FA_errno = gHost->fErrno();
    return result;
}

int F_ApiSilentPrintDoc(fdkObj doc) {
    if (gHost == nullptr) {
        FA_errno = kNoHost;
        return kNoHost;
    }
    const int result = gHost->fPrint(doc);
    FA_errno = gHost->fErrno();
    return result;
}

void F_ApiSetInt(fdkObj doc, fdkObj obj, int property, int value) {
    setValue(doc, obj, fdkValue{property, false, value, {}}, "F_ApiSetInt");
}

void F_ApiSetString(fdkObj doc, fdkObj obj, int property, const char* value) {
    setValue(doc, obj, fdkValue{property, true, 0, std::string(textOf(value))}, "F_ApiSetString");
}

// Reaches the host as a plain integer, just as F_ApiSetInt does; only the call name differs.
void F_ApiSetMetric(fdkObj doc, fdkObj obj, int property, int value) {
    setValue(doc, obj, fdkValue{property, false, value, {}}, "F_ApiSetMetric");
}

// A result of 0 can be the property's value or the lack of a host, and FA_errno does not tell
// which.
int F_ApiGetInt(fdkObj doc, fdkObj obj, int property) {
    return gHost == nullptr ? 0 : gHost->fGetInt(doc, obj, property);
}

fdkObj F_ApiGetId(fdkObj doc, fdkObj obj, int property) {
    return gHost == nullptr ? 0 : gHost->fGetId(doc, obj, property);
}

// Null means no host or no such string from it, whereas an empty value is an allocated "" that the
// caller must free like any other.
char* F_ApiGetString(fdkObj doc, fdkObj obj, int property) {
    std::string value;
    if (gHost == nullptr || !gHost->fGetString(doc, obj, property, value)) {
        return nullptr;
    }
    return copyText(value);
}

fdkTextRange F_ApiGetTextRange(fdkObj doc, fdkObj obj, int property) {
    return gHost == nullptr ? fdkTextRange{} : gHost->fGetTextRange(doc, obj, property);
}

fdkTextItems F_ApiGetText(fdkObj doc, fdkObj obj, int flags) {
    fdkTextItems items{0, nullptr};
    if (gHost == nullptr) {
        return items;
    }
    const std::vector<fdkItem> got = gHost->fGetText(doc, obj, flags);
    if (got.empty()) {
        return items;
    }
    items.val = static_cast<fdkTextItem*>(std::calloc(got.size(), sizeof(fdkTextItem)));
    if (items.val == nullptr) {
        std::abort();
    }
    items.len = static_cast<unsigned>(got.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        items.val[i].offset = got[i].offset;
        items.val[i].dataType = got[i].kind;
        items.val[i].idata = got[i].object;
        // Only string items own a text; the others keep null, which the release can pass to free.
        items.val[i].sdata = got[i].kind == fdkTextString ? copyText(got[i].text) : nullptr;
    }
    return items;
}

void F_ApiDeallocateTextItems(fdkTextItems* items) {
    if (items == nullptr) {
        return;
    }
    for (unsigned i = 0; items->val != nullptr && i < items->len; ++i) {
        std::free(items->val[i].sdata);
    }
    std::free(items->val);
    items->val = nullptr;
    items->len = 0;
}

fdkTextLoc F_ApiAddText(fdkObj doc, const fdkTextLoc* loc, const char* text) {
    if (gHost == nullptr || loc == nullptr) {
        return fdkTextLoc{0, 0};
    }
    const fdkTextLoc behind = gHost->fAddText(doc, *loc, textOf(text));
    FA_errno = gHost->fErrno();
    return behind;
}

fdkPropVals F_ApiGetTextProps(fdkObj doc, const fdkTextLoc* loc) {
    if (gHost == nullptr || loc == nullptr) {
        return fdkPropVals{0, nullptr};
    }
    return toPropVals(gHost->fGetTextProps(doc, *loc));
}

void F_ApiSetTextProps(fdkObj doc, const fdkTextRange* range, const fdkPropVals* props) {
    if (gHost != nullptr && range != nullptr) {
        // Null props are passed on as an empty list rather than stopping the call.
        gHost->fSetTextProps(doc, *range, fromPropVals(props));
    }
}

int F_ApiDelete(fdkObj doc, fdkObj obj) {
    if (gHost == nullptr) {
        FA_errno = kNoHost;
        return kNoHost;
    }
    const int result = gHost->fDelete(doc, obj);
    FA_errno = gHost->fErrno();
    return result;
}

int F_ApiUpdateXRefs(fdkObj doc, int flags) {
    if (gHost == nullptr) {
        FA_errno = kNoHost;
        return kNoHost;
    }
    const int result = gHost->fUpdateXRefs(doc, flags);
    FA_errno = gHost->fErrno();
    return result;
}

// Goes out through F_Printf to the host's console, so without a host nothing is shown.
void F_ApiPrintFAErrno(void) {
    F_Printf(FDK_CONSOLE, "FA_errno: %d\n", FA_errno);
}

char* F_ApiClientName(void) {
    // Never null: without a host it is an allocated empty string, still the caller's to free.
    return copyText(gHost == nullptr ? std::string() : gHost->fClientName());
}

int F_ApiNotification(int notification, int state) {
    return gHost == nullptr ? kNoHost : gHost->fNotification(notification, state);
}

fdkObj F_ApiGetNamedObject(fdkObj doc, int type, const char* name) {
    return gHost == nullptr ? 0 : gHost->fNamedObject(doc, type, textOf(name));
}

fdkObj F_ApiDefineMenu(const char* tag, const char* label) {
    return gHost == nullptr ? 0 : gHost->fDefineMenu(textOf(tag), textOf(label));
}

fdkObj F_ApiDefineCommand(int command, const char* tag, const char* label, const char* shortcut) {
    return gHost == nullptr
               ? 0
               : gHost->fDefineCommand(command, textOf(tag), textOf(label), textOf(shortcut));
}

int F_ApiAddCommandToMenu(fdkObj menu, fdkObj command) {
    // The last argument tells the host what is being added: false for a command, true for a menu.
    // kNoHost is only returned here, not stored in FA_errno.
    return gHost == nullptr ? kNoHost : gHost->fAddToMenu(menu, command, false);
}

int F_ApiAddMenuToMenu(fdkObj bar, fdkObj menu) {
    return gHost == nullptr ? kNoHost : gHost->fAddToMenu(bar, menu, true);
}

int F_ApiAlert(const char* message, int type) {
    return gHost == nullptr ? kNoHost : gHost->fAlert(textOf(message), type);
}
