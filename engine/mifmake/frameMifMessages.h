// Numbers of the messages of MIF creation, read through the application object, with their
// English texts for programs that run without the resource table (the tools).
#pragma once

#include "bMessageText.h"

inline constexpr unsigned kMsgMifNoDestination = 4002;
// "%s": the source document's path text.
inline constexpr unsigned kMsgMifNoSource = 4003;
// "%s": the path text of the file that could not be made (the temporary MIF, or the folder when
// no name could be had in it).
inline constexpr unsigned kMsgMifNotCreated = 4007;

namespace frameMifMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgMifNoDestination, "The destination directory is invalid or\ndoes not exist."},
    {kMsgMifNoSource, "The application was unable to locate\n%s."},
    {kMsgMifNotCreated, "The application was unable to create %s."},
};

// The English text of a message of MIF creation; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameMifMsg
