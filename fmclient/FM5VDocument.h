// The basic FrameMaker operations of fa.pagelink, on which the link's commands are built:
// opening a document silently or for the user, closing it, saving it as MIF, printing it to a
// PostScript file, and turning its variables into text. Each makes its API calls in a fixed order
// with fixed setting and property numbers, prints the kit's open or save status on FrameMaker's
// console, and frees every list and text the API hands back.
//
// Paths go to the API as they arrive: FrameMaker judges them, and says why an open or a save
// failed on its console.
#pragma once

#include "bString.h"
#include "fdkApi.h"

// Opens a document without asking the user anything. True when FrameMaker gave a handle; then
// `alreadyOpen` says the document was open in the session before (the handle is that document,
// which the caller must not close), and `viewOnly` that it opened for reading only.
bool FM5V_Open(const bString& path, fdkObj& handle, bool& alreadyOpen, bool& viewOnly);
// Opens a document for the user, who keeps it open. True when FrameMaker gave a handle.
bool FM5V_OpenVisible(const bString& path, fdkObj& handle);
// Closes a document, discarding its unsaved changes. True when FrameMaker closed it.
bool FM5V_Close(fdkObj handle);
// Saves a document as MIF under `path`. True when FrameMaker saved it.
bool FM5V_SaveAsMif(fdkObj handle, const bString& path);
// Prints a document to the PostScript file `psPath` on 17-inch square paper. True when the print
// call succeeded; the document's print-to-file setting and file name are cleared afterwards.
bool FM5V_Print(fdkObj handle, const bString& psPath);
// Replaces every variable of a document by its text, with the character properties the text has
// in the variable, after setting property 2056 of every text inset to 0. Always true.
bool FM5V_ConvertVarsToText(fdkObj handle);
