// The main program's message boxes: a numbered message of the table in force, with a file name
// put into its place, in a modal box captioned as every box of the program.
#pragma once

#include "bString.h"

class zWindow;

// The box styles: the buttons in the low four bits, the icon in the next four.
inline constexpr unsigned WWarningOk = 0x30;
inline constexpr unsigned WQuestionYesNo = 0x24;
inline constexpr unsigned WQuestionYesNoCancel = 0x23;

// Shows message `id` with `path` (file text: the locale's bytes) in its "%s" place and gives the
// answer (zMessage::Answer). A message is display text as a whole, so the path goes in converted
// from the locale's file names, with a mark for what the display cannot show.
int WShowFileMessage(zWindow* parent, unsigned id, const bString& path, unsigned style);
// The same with a second text in the second "%s" place: file text, converted as the path,
// when `secondIsFile`; otherwise display text (an engine's message), put in as it is.
int WShowFileMessage(zWindow* parent, unsigned id, const bString& path, const bString& second,
                     bool secondIsFile, unsigned style);
// Message `id` with `path` in its place as above, followed, after a blank line, by `reason`
// (display text: the model's explanation of the failure) when it is not empty.
int WShowFileMessageWithReason(zWindow* parent, unsigned id, const bString& path,
                               const bString& reason, unsigned style);
// A display text as a warning with an OK button, captioned as every box of the program.
void WShowWarning(zWindow* parent, const bString& text);
