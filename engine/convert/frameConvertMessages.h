// Numbers of the messages the conversion pass logs, read through the application object, with
// their English texts for programs that run without the resource table (the tools and tests).
#pragma once

#include "bMessageText.h"

// "%s": the file that could not be made.
inline constexpr unsigned kMsgConvertCannotCreate = 4007;
// "%s": the page file's base name.
inline constexpr unsigned kMsgConvertPageGenerated = 4100;
inline constexpr unsigned kMsgConvertPageFailed = 4101;

namespace frameConvertMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgConvertCannotCreate, "The application was unable to create %s."},
    {kMsgConvertPageGenerated, "Successfully generated page %s."},
    {kMsgConvertPageFailed, "An error occurred generating page %s."},
};

// The English text of a message of the conversion pass; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameConvertMsg
