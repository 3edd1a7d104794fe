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

namespace frameConvertMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgConvertCannotCreate, "The application was unable to create %s."},
    {kMsgConvertPageGenerated, "Successfully generated page %s."},
    {kMsgConvertPageFailed, "An error occurred generating page %s."},
    {kMsgConvertLevelAbove100, "The list level %s of style %s is above 100; 100 levels are used."},
};

// The English text of a message of the conversion pass; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameConvertMsg
