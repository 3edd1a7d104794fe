// The FrameMaker API that fa.pagelink calls: start-up and service, documents, properties and
// text, string helpers, the client's menus and commands. Every call that reaches FrameMaker goes
// through the host installed with fdkSetHost (fdkHost.h); the string helpers and the memory
// calls are local to the library.
//
// Objects are handles: 0 is the session, a document's handle is what F_ApiOpen returned, and
// the objects inside a document (variables, conditions, cross-reference formats, paragraphs)
// get handles of their own when a call first reaches them. Properties, open and save settings
// are identified by number.
//
// Memory: a text, string list, property list or text-item list a call returns belongs to the
// caller, who frees it with F_Free, F_StrListFree, F_ApiDeallocatePropVals or
// F_ApiDeallocateTextItems.
#pragma once

#include <cstddef>

extern "C" {

typedef unsigned int fdkObj;

// What a typed value holds.
enum { fdkValInt = 1, fdkValString = 2 };

struct fdkTypedVal {
    int valType;
    int ival;
    char* sval;  // malloc'd, owned by the list holding it; null unless valType is fdkValString
};

struct fdkPropVal {
    int ident;
    fdkTypedVal val;
};

struct fdkPropVals {
    unsigned len;
    fdkPropVal* val;  // malloc'd
};

struct fdkTextLoc {
    fdkObj objId;
    int offset;
};

struct fdkTextRange {
    fdkTextLoc beg;
    fdkTextLoc end;
};

// Item kinds of F_ApiGetText, also its flags (an or of the kinds wanted).
enum { fdkTextString = 0x1, fdkTextObjectId = 0x1000000 };

struct fdkTextItem {
    int offset;
    int dataType;
    char* sdata;   // for fdkTextString, malloc'd
    fdkObj idata;  // for fdkTextObjectId
};

struct fdkTextItems {
    unsigned len;
    fdkTextItem* val;
};

// A growing list of owned texts.
struct fdkStrListRec;
typedef fdkStrListRec* fdkStrList;

// A file path object of F_PathNameToFilePath.
struct fdkFilePath;

// The console: the only channel F_Printf writes to.
struct fdkChannel;
#define FDK_CONSOLE (static_cast<fdkChannel*>(nullptr))

// Set when FrameMaker ended the session or told the client to quit.
extern int FA_bailout;
// The error number of the last call that failed (0 after one that succeeded).
extern int FA_errno;
// Error numbers of FA_errno: no session to reach; an argument out of range.
enum { fdkErrNoSession = -1, fdkErrBadParameter = -2 };

// Start-up, service and shut-down.
// Connects to FrameMaker; null on success, else an error text the caller frees with F_Free.
char* F_ApiStartUp(void);
// Shows an error text where the user sees it.
void F_ApiErr(const char* text);
// Formats and writes to a channel (FDK_CONSOLE); the count of bytes written.
int F_Printf(fdkChannel* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Serves FrameMaker's pending requests, calling F_ApiInitialize and F_ApiCommand, and reduces
// *mask to the descriptors that are ready. The result is the count of ready descriptors; -1,
// with FA_errno set and *mask 0, for a mask naming a descriptor of 32 or above (the mask has 32
// bits).
int F_ApiService(long* mask);
void F_ApiShutDown(void);
void F_ApiTakeControl(void);
void F_ApiDoneCommand(void);

// Defined by the client, called inside F_ApiService.
void F_ApiInitialize(int initialization);
void F_ApiCommand(int command);

// Documents.
fdkPropVals F_ApiGetOpenDefaultParams(void);
fdkPropVals F_ApiGetSaveDefaultParams(void);
// The index of a setting in a list, -1 when absent.
int F_ApiGetPropIndex(const fdkPropVals* list, int ident);
void F_ApiDeallocatePropVals(fdkPropVals* list);
fdkFilePath* F_PathNameToFilePath(const char* path, const fdkFilePath* anchor, int platform);
int F_FilePathProperty(const fdkFilePath* filePath, int property);
void F_FilePathFree(fdkFilePath* filePath);
// Opens a document or book: its handle, 0 on failure; *returned receives the status list.
fdkObj F_ApiOpen(const char* path, const fdkPropVals* settings, fdkPropVals** returned);
// Whether the status list returned by an open or save has the status number.
int F_ApiCheckStatus(const fdkPropVals* returned, int status);
void F_ApiPrintOpenStatus(const fdkPropVals* returned);
fdkObj F_ApiSave(fdkObj doc, const char* path, const fdkPropVals* settings, fdkPropVals** returned);
void F_ApiPrintSaveStatus(const fdkPropVals* returned);
// 0 on success. F_ApiClose(0, flags) asks the session to end.
int F_ApiClose(fdkObj doc, int flags);
int F_ApiSilentPrintDoc(fdkObj doc);

// Properties and text.
void F_ApiSetInt(fdkObj doc, fdkObj obj, int property, int value);
void F_ApiSetString(fdkObj doc, fdkObj obj, int property, const char* value);
void F_ApiSetMetric(fdkObj doc, fdkObj obj, int property, int value);
int F_ApiGetInt(fdkObj doc, fdkObj obj, int property);
fdkObj F_ApiGetId(fdkObj doc, fdkObj obj, int property);
// A text the caller frees with F_Free; null when the object has no such property.
char* F_ApiGetString(fdkObj doc, fdkObj obj, int property);
fdkTextRange F_ApiGetTextRange(fdkObj doc, fdkObj obj, int property);
fdkTextItems F_ApiGetText(fdkObj doc, fdkObj obj, int flags);
void F_ApiDeallocateTextItems(fdkTextItems* items);
// Inserts text at a location; the location just behind it.
fdkTextLoc F_ApiAddText(fdkObj doc, const fdkTextLoc* loc, const char* text);
fdkPropVals F_ApiGetTextProps(fdkObj doc, const fdkTextLoc* loc);
void F_ApiSetTextProps(fdkObj doc, const fdkTextRange* range, const fdkPropVals* props);
int F_ApiDelete(fdkObj doc, fdkObj obj);
int F_ApiUpdateXRefs(fdkObj doc, int flags);
void F_ApiPrintFAErrno(void);

// Strings. F_StrTok splits like strtok: consecutive separators count as one.
char* F_StrTok(char* text, const char* separators);
fdkStrList F_StrListNew(unsigned initial, unsigned increment);
void F_StrListAppend(fdkStrList list, const char* text);
// The index of the first entry equal to text, -1 when absent.
int F_StrListIndex(fdkStrList list, const char* text);
unsigned F_StrListLen(fdkStrList list);
void F_StrListFree(fdkStrList list);
int F_StrCmp(const char* a, const char* b);
int F_StrCmpN(const char* a, const char* b, unsigned n);
void F_Free(void* pointer);

// The client, its menus and commands.
// The client's registered name; the caller frees it with F_Free.
char* F_ApiClientName(void);
int F_ApiNotification(int notification, int state);
fdkObj F_ApiGetNamedObject(fdkObj doc, int type, const char* name);
fdkObj F_ApiDefineMenu(const char* tag, const char* label);
fdkObj F_ApiDefineCommand(int command, const char* tag, const char* label, const char* shortcut);
int F_ApiAddCommandToMenu(fdkObj menu, fdkObj command);
int F_ApiAddMenuToMenu(fdkObj bar, fdkObj menu);
int F_ApiAlert(const char* message, int type);
}
