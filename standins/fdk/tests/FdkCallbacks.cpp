// The client callbacks a program linking the API library defines: these record what the
// service steps delivered.
#include "FdkTestSupport.h"

std::vector<int> FdkCallbacks::initializations;
std::vector<int> FdkCallbacks::commands;

void F_ApiInitialize(int initialization) {
    FdkCallbacks::initializations.push_back(initialization);
}

void F_ApiCommand(int command) {
    FdkCallbacks::commands.push_back(command);
}
