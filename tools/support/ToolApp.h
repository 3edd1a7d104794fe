// The application object the command-line tools run under: no option store, and the English
// texts of the messages the libraries read through it (the empty text for any other id), until
// the tools bind the program's resource table.
#pragma once

#include "app/bpTextTableApp.h"

namespace tools {

// The English text of a message that the template parser, the FrameMaker link, MIF creation,
// the generation road or the conversion pass reports; null for another number.
const char* englishMessage(unsigned id);

class ToolApp : public bpTextTableApp {
  public:
    explicit ToolApp(const bString& product);
};

}  // namespace tools
