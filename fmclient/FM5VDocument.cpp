#include "FM5VDocument.h"

#include <climits>

#include "framepFdkOwners.h"

namespace {

// Open statuses read after a silent open.
constexpr int FV_FileIsViewOnly = 4;
constexpr int FV_FileAlreadyOpen = 48;

// A setting left as FrameMaker's default has it.
constexpr int kDefault = INT_MIN;

// The open settings changed from the defaults, for each kind of open.
struct OpenSetting {
    int ident;
    int silent;
    int visible;
};
constexpr OpenSetting kOpenSettings[] = {
    {2, kDefault, 1}, {3, 1, kDefault},  {5, 0, kDefault},  {14, 3, 4},  {15, 3, 4},
    {16, 4, 4},       {17, 7, 4},        {18, 7, 4},        {19, 1, 4},  {20, 1, 4},
    {21, 10, 5},      {22, 1, 4},        {23, 1, 4},        {24, 11, 4}, {25, 1, 4},
    {28, 1, 4},       {35, 2, kDefault}, {36, 2, kDefault},
};
// Set to 1 for both kinds of open, unless the path names a folder: file-path property 2 is the
// kind of the path, 2 a folder.
constexpr int kNotFolderSetting = 30;
constexpr int kPathKind = 2;
constexpr int kFolder = 2;

// Save settings set to 1 for a save as MIF.
constexpr int kMifSaveSettings[] = {1, 3, 4, 6, 7};

// Document properties of printing, set on the document itself.
constexpr int kPrintToFile = 460;
constexpr int kPrintFileName = 451;
constexpr int kPrintSwitchedOn[] = {452, 459, 445, 455};
constexpr int kPrintSwitchedOff[] = {457, 447, 448, 446, 456, 463, 2250};
constexpr int kPaperSides[] = {461, 462};
// The one-page MIF a frame is extracted into is a 17-inch square page with the frame at its
// lower left corner; the paper matches it, in the API's metric units (4718592 an inch).
constexpr int kPaperSide = 17 * 4718592;

// Document and object properties of variables and text insets.
constexpr int kFirstTextInset = 141;
constexpr int kNextTextInset = 2050;
// Set to 0 on every text inset before the variables are converted.
constexpr int kTextInsetCleared = 2056;
constexpr int kFirstVariable = 115;
constexpr int kNextVariable = 1046;
constexpr int kVariableRange = 1071;

// Setting `ident` of a default list; a kit without the setting keeps its default.
void setSetting(fdkPropVals& settings, int ident, int value) {
    const int index = F_ApiGetPropIndex(&settings, ident);
    if (index >= 0) {
        settings.val[index].val.ival = value;
    }
}

bool namesFolder(const bString& path) {
    const framepFilePath filePath(F_PathNameToFilePath(path, nullptr, 0));
    return F_FilePathProperty(filePath.get(), kPathKind) == kFolder;
}

// Opens `path` with the default settings changed as the table's column `kind` says, and prints
// the status. False, with no open tried, when the kit has no default settings.
bool openWith(const bString& path, int OpenSetting::*kind, fdkObj& handle, framepStatus& status) {
    handle = 0;
    framepPropVals settings(F_ApiGetOpenDefaultParams());
    if (settings->len == 0) {
        return false;
    }
    for (const OpenSetting& setting : kOpenSettings) {
        if (setting.*kind != kDefault) {
            setSetting(*settings, setting.ident, setting.*kind);
        }
    }
    if (!namesFolder(path)) {
        setSetting(*settings, kNotFolderSetting, 1);
    }
    fdkPropVals* returned = nullptr;
    handle = F_ApiOpen(path, &*settings, &returned);
    status.reset(returned);
    F_ApiPrintOpenStatus(returned);
    return handle != 0;
}

}  // namespace

bool FM5V_Open(const bString& path, fdkObj& handle, bool& alreadyOpen, bool& viewOnly) {
    framepStatus status;
    const bool opened = openWith(path, &OpenSetting::silent, handle, status);
    alreadyOpen = opened && F_ApiCheckStatus(status.get(), FV_FileAlreadyOpen) != 0;
    viewOnly = opened && F_ApiCheckStatus(status.get(), FV_FileIsViewOnly) != 0;
    return opened;
}

bool FM5V_OpenVisible(const bString& path, fdkObj& handle) {
    framepStatus status;
    return openWith(path, &OpenSetting::visible, handle, status);
}

bool FM5V_Close(fdkObj handle) {
    // Flag 1 closes without saving, whatever the document holds unsaved.
    return F_ApiClose(handle, 1) == 0;
}

bool FM5V_SaveAsMif(fdkObj handle, const bString& path) {
    framepPropVals settings(F_ApiGetSaveDefaultParams());
    if (settings->len == 0) {
        return false;
    }
    for (const int ident : kMifSaveSettings) {
        setSetting(*settings, ident, 1);
    }
    fdkPropVals* returned = nullptr;
    const fdkObj saved = F_ApiSave(handle, path, &*settings, &returned);
    const framepStatus status(returned);
    F_ApiPrintSaveStatus(returned);
    return saved != 0;
}

bool FM5V_Print(fdkObj handle, const bString& psPath) {
    F_ApiSetInt(0, handle, kPrintToFile, 1);
    F_ApiSetString(0, handle, kPrintFileName, psPath);
    for (const int property : kPrintSwitchedOn) {
        F_ApiSetInt(0, handle, property, 1);
    }
    for (const int property : kPrintSwitchedOff) {
        F_ApiSetInt(0, handle, property, 0);
    }
    for (const int property : kPaperSides) {
        F_ApiSetMetric(0, handle, property, kPaperSide);
    }
    const int printed = F_ApiSilentPrintDoc(handle);
    // The user's own prints of the document go to the printer again.
    F_ApiSetInt(0, handle, kPrintToFile, 0);
    F_ApiSetString(0, handle, kPrintFileName, "");
    return printed == 0;
}

namespace {

// Inserts the text items of one variable just behind it, each with the character properties
// its text has inside the variable.
void insertVariableText(fdkObj doc, fdkObj variable) {
    framepTextItems items(F_ApiGetText(doc, variable, fdkTextString | fdkTextObjectId));
    const fdkTextRange range = F_ApiGetTextRange(doc, variable, kVariableRange);
    // The text goes just behind the variable: one past its range's end.
    fdkTextLoc at{range.end.objId, range.end.offset + 1};
    fdkObj current = 0;
    for (unsigned i = 0; items->val != nullptr && i < items->len; ++i) {
        const fdkTextItem& item = items->val[i];
        if (item.dataType == fdkTextObjectId) {
            current = item.idata;
        } else if (item.dataType == fdkTextString) {
            const fdkTextLoc start = at;
            at = F_ApiAddText(doc, &start, item.sdata);
            const fdkTextLoc source{current, item.offset};
            framepPropVals props(F_ApiGetTextProps(doc, &source));
            const fdkTextRange inserted{start, at};
            F_ApiSetTextProps(doc, &inserted, &*props);
        }
    }
}

}  // namespace

bool FM5V_ConvertVarsToText(fdkObj handle) {
    for (fdkObj inset = F_ApiGetId(0, handle, kFirstTextInset); inset != 0;
         inset = F_ApiGetId(handle, inset, kNextTextInset)) {
        F_ApiSetInt(handle, inset, kTextInsetCleared, 0);
    }
    fdkObj variable = F_ApiGetId(0, handle, kFirstVariable);
    while (variable != 0) {
        insertVariableText(handle, variable);
        // The next one is noted first: a deleted variable has no successor.
        const fdkObj next = F_ApiGetId(handle, variable, kNextVariable);
        F_ApiDelete(handle, variable);
        variable = next;
    }
    return true;
}
