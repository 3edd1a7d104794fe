// The sub-commands of framelink and what they share.
#pragma once

#include <string>

#include "ToolApp.h"
#include "ToolCommand.h"
#include "files/bFile.h"

namespace framelink {

// Prints every status text shown as "status TEXT" and every logged line as "log LEVEL TEXT",
// texts escaped, so that a script sees what a user would.
class FramelinkApp : public tools::ToolApp {
  public:
    FramelinkApp() : tools::ToolApp("Framelink") {}
    void fStartStatus(const bString& msg) override;
    void fEndStatus() override;
    void fLogMsg(const bString& msg, const bInt& level) override;
};

// Prints a line of a label and the escaped text, and flushes it.
void printLine(const char* label, std::string_view text);

// A path as the user typed it, taken against the current folder; its path text stays as typed.
bFile file(const std::string& text);
// Points the link at the address of --address HOST:PORT, when given, instead of the one the
// binding property names; false for a value without a colon.
bool useAddress(const tools::Invocation& invocation);

int runSend(const tools::Invocation& invocation);
int runMakeMif(const tools::Invocation& invocation);
int runServe(const tools::Invocation& invocation);
int runPublish(const tools::Invocation& invocation);
int runUnpublish(const tools::Invocation& invocation);

}  // namespace framelink
