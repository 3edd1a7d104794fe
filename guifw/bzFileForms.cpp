/*
 * Wraps the kit's open and save dialogs in layers. The forms that take a start do the work: they
 * derive a usable folder, run the dialog and copy out the confirmed path. The remembering forms
 * call those with a folder kept in the options and, after OK, store the folder of the chosen file
 * back. The list forms reuse the single-file ones, so a list never holds more than one file.
 */
#include "bzFileForms.h"

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bzFileStart.h"
#include "files/bcFileNames.h"
#include "zFileForm.h"

namespace {

const bString kOpenDirOption("opendir");
const bString kSaveDirOption("savedir");

// The remembered folder; an empty value (so the dialog falls back to the working folder) when
// there is no application object or the option holds no file value.
bFile remembered(const bString& option) {
    bFile folder;
    if (bAppExists()) {
        bAppInfo().fGetOption(option, folder);
    }
    return folder;
}

// Without an application object, or when no parent folder can be derived from the choice, the
// option keeps its former value.
void remember(const bString& option, const bFile& chosen) {
    bFile folder;
    if (bAppExists() && bcParentDir(chosen, folder)) {
        bAppInfo().fSetOption(option, folder);
    }
}

// What the kit's open dialog lists: the folder, "/" and the pattern.
bString listedPattern(const bFile& folder, const bString& pattern) {
    bString listed = folder.aAbsPath();
    if (listed.isNull() || listed[listed.length() - 1] != '/') {
        listed += '/';
    }
    listed += pattern;
    return listed;
}

bFile chosenFile(const zFileForm& form) {
    return bFile(bPathType::eNative, form.name(), bString());
}

}  // namespace

bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, const bFile& startFolder, bFile& chosen) {
    bFile folder;
    // An empty or vanished start folder is replaced here by a fallback, which is why remembered()
    // may hand over an empty value.
    bzcOpenStart(startFolder, folder);
    const zFileOpenForm form(parent, title, filters, listedPattern(folder, pattern));
    if (!form.completed()) {
        return false;
    }
    chosen = chosenFile(form);
    return true;
}

bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, bFile& chosen) {
    if (!bzFileOpenForm(parent, filters, title, pattern, remembered(kOpenDirOption), chosen)) {
        return false;
    }
    remember(kOpenDirOption, chosen);
    return true;
}

bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, const bFile& startFolder, bSlistbFile& chosen) {
    chosen.clearAndDestroy();
    bFile file;
    if (!bzFileOpenForm(parent, filters, title, pattern, startFolder, file)) {
        return false;
    }
    chosen.fInsert(file);
    return true;
}

bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, bSlistbFile& chosen) {
    if (!bzFileOpenForm(parent, filters, title, pattern, remembered(kOpenDirOption), chosen)) {
        return false;
    }
    if (!chosen.isEmpty()) {
        // Entry 0 is the one file the call above inserted.
        remember(kOpenDirOption, chosen.fFileAt(0));
    }
    return true;
}

bool bzFileSaveAsForm(zWindow* parent, const char* const* filters, const bString& title,
                      [[maybe_unused]] const bString& pattern, const bFile& start, bFile& chosen) {
    // A name to write is not limited to the names a pattern matches: the pattern goes unused.
    bFile folder;
    bString name;
    // A start of /a/new.vdt that does not exist yet, in an existing /a, gives the folder /a and
    // the proposed name new.vdt.
    bzcSaveAsStart(start, folder, name);
    const zFileSaveAsForm form(parent, title, filters, folder.aAbsPath(), name);
    if (!form.completed()) {
        return false;
    }
    chosen = chosenFile(form);
    return true;
}

bool bzFileSaveAsForm(zWindow* parent, const char* const* filters, const bString& title,
                      const bString& pattern, bFile& chosen) {
    if (!bzFileSaveAsForm(parent, filters, title, pattern, remembered(kSaveDirOption), chosen)) {
        return false;
    }
    // Saving has its own option, so a save elsewhere does not move the folder the open dialog
    // starts in.
    remember(kSaveDirOption, chosen);
    return true;
}
