// The link's commands as fa.pagelink carries them out inside FrameMaker. Each runs between
// F_ApiTakeControl and F_ApiDoneCommand, on every path; true answers the request "None", false
// "Frame". Diagnostics go to FrameMaker's console.
//
// A document the user already has open is never closed by a command, and "Gen MifFile" never
// converts its variables: it converts them in the MIF saved from it.
#pragma once

#include "bString.h"

// "Gen PSFile": prints the one-page MIF `source` to the PostScript file `psPath`.
bool FM5V_GeneratePSFile(const bString& source, const bString& psPath);
// "Gen MifFile": saves `document` as MIF under `mifPath`, its variables turned into text.
bool FM5V_GenerateMifFile(const bString& document, const bString& mifPath);
// "View File": opens `document` for the user.
bool FM5V_ViewFile(const bString& document);
// "Set Conditions": `request` is the whole request text, its lines the command, the MIF path and
// the names of the conditions to show. Every other named condition is hidden, "show all
// conditions" is switched off, and the MIF is saved over itself; true when that save succeeded.
bool FM5V_SetConditions(const bString& request);
// "Set XRefFormats": `request` is the whole request text, its lines the command, the MIF path and
// pairs of a cross-reference format's name and its definition. Formats the MIF defines get the
// definitions given, cross-references are updated, and the MIF is saved over itself; true when
// that save succeeded.
bool FM5V_SetXRefFormats(const bString& request);
// "Shutdown": asks FrameMaker to end its session; true when it agreed.
bool FM5V_Shutdown();
