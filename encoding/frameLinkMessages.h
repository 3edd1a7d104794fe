// Numbers of the messages of the FrameMaker link, read through the application object, with
// their English texts. The link's message (result 1 to 4) replaces a command object's error
// text; the operation's own message, which begins with a line feed, is appended after it.
#pragma once

#include "bMessageText.h"

inline constexpr unsigned kMsgFrameError = 4200;
inline constexpr unsigned kMsgFrameNoLink = 4201;
inline constexpr unsigned kMsgFrameLaunchFailed = 4202;
inline constexpr unsigned kMsgFrameClientMissing = 4203;
// A status text, not an error.
inline constexpr unsigned kMsgFrameStarting = 4204;
inline constexpr unsigned kMsgFrameImageFailed = 4205;
inline constexpr unsigned kMsgFrameMifFailed = 4206;
inline constexpr unsigned kMsgFrameViewFailed = 4207;
inline constexpr unsigned kMsgFrameConditionsFailed = 4208;
inline constexpr unsigned kMsgFrameXRefFormatsFailed = 4209;
inline constexpr unsigned kMsgFrameShutdownFailed = 4210;

namespace frameLinkMsg {
using Text = bMessageText;

inline constexpr Text smEnglish[] = {
    {kMsgFrameError, "FrameMaker encountered an error."},
    {kMsgFrameNoLink, "The application is unable to communicate with FrameMaker."},
    {kMsgFrameLaunchFailed, "The application is unable to launch FrameMaker."},
    {kMsgFrameClientMissing, "The FrameMaker API client is not properly\ninstalled or configured."},
    {kMsgFrameStarting, "Attempting to start FrameMaker..."},
    {kMsgFrameImageFailed, "\nFrameMaker was unable to generate\nthe specified image file."},
    {kMsgFrameMifFailed, "\nFrameMaker was unable to generate\nthe specified MIF file."},
    {kMsgFrameViewFailed, "\nFrameMaker could not successfully open the\nspecified document."},
    {kMsgFrameConditionsFailed,
     "\nFrameMaker was unable to apply the\nconditions specified to one or more documents."},
    {kMsgFrameXRefFormatsFailed,
     "\nFrameMaker was unable to apply the specified XREF\nformats to one or documents being "
     "converted."},
    {kMsgFrameShutdownFailed, "\nFrameMaker failed to properly respond shutdown."},
};

// The English text of a message of the link; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}
}  // namespace frameLinkMsg
