// Numbers of the messages the conversion pass logs, read through the application object, with
// their English texts for programs that run without the resource table (the tools and tests).
#pragma once

#include "bMessageText.h"

// "%s": the file that could not be made.
inline constexpr unsigned kMsgConvertCannotCreate = 4007;
// "%s": the page file's base name.
inline constexpr unsigned kMsgConvertPageGenerated = 4100;
inline constexpr unsigned kMsgConvertPageFailed = 4101;
// "%s": the level the style asked for; "%s": the paragraph style's name.
inline constexpr unsigned kMsgConvertLevelAbove100 = 4122;
// "%s": the variable's name; "%s": the document's base name.
inline constexpr unsigned kMsgConvertVariableUnexpanded = 4124;
// "%s": the image's base name; "%s": the document's base name.
inline constexpr unsigned kMsgConvertImageMissing = 4125;
// "%s": the document's base name.
inline constexpr unsigned kMsgConvertTableWithoutStyle = 4126;
// "%s": a page's or image's name as it was given, or the file it would be.
inline constexpr unsigned kMsgConvertNameRefused = 4130;
// Unresolved links. 4114: the marker's text, the document's base name; 4115: the document's
// base name, the target file's base name; 4116 and 4117: the target file's base name, the
// document's base name.
inline constexpr unsigned kMsgConvertUnresolvedHypertext = 4114;
inline constexpr unsigned kMsgConvertUnresolvedXRef = 4115;
inline constexpr unsigned kMsgConvertHypertextFileMissing = 4116;
inline constexpr unsigned kMsgConvertXRefFileMissing = 4117;

namespace frameConvertMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgConvertCannotCreate, "The application was unable to create %s."},
    {kMsgConvertPageGenerated, "Successfully generated page %s."},
    {kMsgConvertPageFailed, "An error occurred generating page %s."},
    {kMsgConvertLevelAbove100, "The list level %s of style %s is above 100; 100 levels are used."},
    {kMsgConvertVariableUnexpanded,
     "The variable %s of file %s can only be filled in by FrameMaker; its text is left out."},
    {kMsgConvertImageMissing, "The image %s of an anchored frame in file %s does not exist."},
    {kMsgConvertTableWithoutStyle,
     "A table without a format in file %s is left out: the template has no table style."},
    {kMsgConvertNameRefused, "The file name %s leads out of its folder and was refused."},
    {kMsgConvertUnresolvedHypertext,
     "The application encountered an unresolved hypertext marker containing %s in file %s."},
    {kMsgConvertUnresolvedXRef,
     "The application encountered an unresolved X-Ref in file %s to file %s."},
    {kMsgConvertHypertextFileMissing,
     "The application encountered a hypertext marker to a missing file called %s in file %s."},
    {kMsgConvertXRefFileMissing,
     "The application encountered an X-Ref to a missing file called %s in file %s."},
};

// The English text of a message of the conversion pass; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameConvertMsg
