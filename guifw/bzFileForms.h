// The file dialogs of the GUI: choosing an existing file to open and choosing a name to save
// under, over the kit's dialogs (zFileForm.h). Each call runs its dialog modally and returns when
// it has been closed: true when the user confirmed with OK, false on Cancel, which leaves every
// output as it was.
//
// `filters` is a null-ended array of C strings, pairs of a label and a file pattern ("Projects",
// "*.vdt"), handed to the kit unchanged; `title` and the labels are display text. Folders and
// chosen paths are file text: a folder named in the locale's codeset is shown as such, and a
// chosen path comes back as the same bytes, whether or not it is valid in that codeset.
//
// The remembering forms start in the folder of the option "opendir" (open) or "savedir" (save)
// and, on OK only, set it to the folder of the chosen file, in memory: the option store is
// written when the program saves its options.
#pragma once

#include "bString.h"
#include "files/bFile.h"
#include "files/bSlistbFile.h"

class zWindow;

// Lists the files matching `pattern` in the folder bzcOpenStart derives from `startFolder`. On
// OK `chosen` is the selected file.
bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, const bFile& startFolder, bFile& chosen);
// As above, starting in "opendir" and remembering.
bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, bFile& chosen);
// The list forms: `chosen` is emptied first and, on OK, holds the one file the dialog selects.
bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, const bFile& startFolder, bSlistbFile& chosen);
bool bzFileOpenForm(zWindow* parent, const char* const* filters, const bString& title,
                    const bString& pattern, bSlistbFile& chosen);

// Opens in the folder with the name that bzcSaveAsStart derives from `start`; `pattern` is not
// applied (the filters still offer theirs). On OK `chosen` is the entered path; choosing an
// existing file asks first whether to replace it.
bool bzFileSaveAsForm(zWindow* parent, const char* const* filters, const bString& title,
                      const bString& pattern, const bFile& start, bFile& chosen);
// As above, starting from "savedir" and remembering.
bool bzFileSaveAsForm(zWindow* parent, const char* const* filters, const bString& title,
                      const bString& pattern, bFile& chosen);
