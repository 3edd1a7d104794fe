// Where the file dialogs start. The open dialog lists a folder; the save dialog opens in a folder
// with a proposed name. Both are worked out from a file value the caller gives (a remembered
// folder, the file about to be written) against the file system as it is now, so a folder
// removed since it was remembered never leaves a dialog listing nothing. Paths are file text:
// the bytes the file system names them by.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// The folder the open dialog lists: `start` when it is an existing folder, the folder of `start`
// when it is an existing file, else the current working folder; when even that cannot be read,
// the application object's program folder, and without one the file system root.
void bzcOpenStart(const bFile& start, bFile& folder);

// The folder the save dialog opens in and the name it proposes:
// - `start` an existing folder: that folder, no name;
// - `start` an existing file: its folder and its base name;
// - `start` missing in an existing folder: that folder and the base name of `start`;
// - otherwise the current working folder (with the open dialog's fallbacks), no name.
// No name is the empty text.
void bzcSaveAsStart(const bFile& start, bFile& folder, bString& name);
