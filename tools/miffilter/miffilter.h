// miffilter: the MIF-to-MIF filters from the shell, one sub-command per filter.
#pragma once

#include "ToolCommand.h"
#include "files/bFile.h"

namespace miffilter {

// The file a host path names, relative paths taken from the working folder.
bFile fHostFile(const std::string& path);

// Prints "result 1" or "result 0" and gives the exit status that goes with it.
int fResult(bool result);

int runXref(const tools::Invocation& invocation);
int runPrep(const tools::Invocation& invocation);
int runOnePage(const tools::Invocation& invocation);

}  // namespace miffilter
