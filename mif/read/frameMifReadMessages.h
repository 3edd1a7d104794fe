// Numbers of the messages of the MIF reader, read through the application object, with their
// English texts for programs that run without the resource table (the tools and tests).
#pragma once

#include "bMessageText.h"

// "%s": the document file's absolute path; "%s": the paragraph's Unique.
inline constexpr unsigned kMsgMifParaUniqueTwice = 4119;
// "%s": the file's absolute path; "%s": the reason.
inline constexpr unsigned kMsgMifUnreadable = 4120;
// "%s": the file's absolute path; "%s", "%s": the line and column of the '>'.
inline constexpr unsigned kMsgMifStrayEnd = 4121;
// "%s": the cross-reference format's name; "%s": the document file's base name.
inline constexpr unsigned kMsgMifXRefFormatKept = 4123;
// "%s": the document file's base name.
inline constexpr unsigned kMsgMifConditionsNotSet = 4127;
// "%s": the condition's name; "%s": the document file's base name.
inline constexpr unsigned kMsgMifConditionStaysHidden = 4128;

// The error text of a pass the user cancelled, and of every operation a cancel ends: a literal,
// never translated, as the reader has always written it.
inline constexpr const char* kMifCancelledText = "User cancelled last operation.";

namespace frameMifReadMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgMifParaUniqueTwice,
     "%s: the paragraph Unique %s appears more than once; only its first appearance is scanned."},
    {kMsgMifUnreadable, "The MIF file %s could not be read: %s."},
    {kMsgMifStrayEnd,
     "The MIF file %s is damaged: the '>' at line %s, column %s closes no statement."},
    {kMsgMifXRefFormatKept,
     "The cross-reference format %s of file %s differs from the project's; the file is a MIF "
     "file, so its cross-references keep the text it holds."},
    {kMsgMifConditionsNotSet,
     "FrameMaker could not set the conditions of file %s; the file is a MIF file, so its "
     "conditional text is shown and hidden as the file's settings say."},
    {kMsgMifConditionStaysHidden,
     "The condition %s of file %s was hidden when the MIF file was written; only FrameMaker "
     "can show its text again, so it stays hidden."},
};

// The English text of a message of the MIF reader; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameMifReadMsg
