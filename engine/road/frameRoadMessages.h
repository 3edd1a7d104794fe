// Numbers of the messages of the generation road, read through the application object, with
// their English texts for programs that run without the resource table (the tools and tests).
#pragma once

#include "bMessageText.h"

// "%s": the document's base name. Pre-conversion shows the same text as the scan.
inline constexpr unsigned kMsgRoadScanning = 4000;
// "%s": the book's base name.
inline constexpr unsigned kMsgRoadExamining = 4004;
// "%s": the document's base name.
inline constexpr unsigned kMsgRoadGenerating = 4005;
// "%s": the time (bTime::fAsString).
inline constexpr unsigned kMsgRoadGenerateAllBegan = 4006;
inline constexpr unsigned kMsgRoadGenerateAllFinished = 4008;

namespace frameRoadMsg {

inline constexpr bMessageText smEnglish[] = {
    {kMsgRoadScanning, "The application is scanning %s.  Please wait..."},
    {kMsgRoadExamining, "The application is examining %s.  Please wait..."},
    {kMsgRoadGenerating, "The application is generating output for %s.  Please wait..."},
    {kMsgRoadGenerateAllBegan, "Generate All began at %s."},
    {kMsgRoadGenerateAllFinished, "Generate All finished at %s."},
};

// The English text of a message of the generation road; null for another number.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

}  // namespace frameRoadMsg
