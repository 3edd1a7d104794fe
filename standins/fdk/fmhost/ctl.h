#pragma once

// fmhost ctl PATH COMMAND...: sends the words of the command, joined by blanks, as one command
// line to the session's control socket PATH and prints the answer. Exit 0 when its last line is
// "ok", 1 for "error TEXT", 2 when the session cannot be reached or gives no answer.
int fmhostRunCtl(int argc, char** argv);
