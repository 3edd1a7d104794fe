// The sub-commands of macroeval, each in a file of its own, on the tools' shared command line.
#pragma once

#include "ToolCommand.h"

namespace macroeval {

using tools::Argument;
using tools::fEscaped;
using tools::fParseNumber;
using tools::fQuoted;
using tools::Invocation;
using tools::kRan;
using tools::kUnreadable;
using tools::kUsage;
using tools::OptionSpec;
using tools::SubCommand;

int runTable(const Invocation& invocation);
int runMacro(const Invocation& invocation);
int runMode(const Invocation& invocation);
int runFind(const Invocation& invocation);
int runAppend(const Invocation& invocation);
int runLevels(const Invocation& invocation);
int runCheck(const Invocation& invocation);
int runName(const Invocation& invocation);
int runUsage(const Invocation& invocation);
int runParse(const Invocation& invocation);
int runEval(const Invocation& invocation);

}  // namespace macroeval
