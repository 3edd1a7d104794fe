// The commands of guiprobe. Each takes the arguments after its name and returns the exit code:
// 0 when it printed its result, 2 for arguments it cannot take (the dispatcher then prints the
// usage). A command is a row of the table in main.cpp.
#pragma once

namespace guiprobe {

// The exit code of a usage error.
constexpr int kUsage = 2;

// The whole of `text` as a decimal int; false for anything else.
bool fParseInt(const char* text, int& out);

// geometry W H X Y WIDTH HEIGHT: the stored main-window geometry as the application object
// corrects it for a screen of W by H pixels.
int fGeometry(int argc, char** argv);
// place RX RY RW RH DW DH: where the progress dialog, DW by DH, goes over a main window whose
// exterior is at (RX, RY), RW by RH.
int fPlace(int argc, char** argv);
// savestart START: the folder and proposed name of the save dialog started from START.
int fSaveStart(int argc, char** argv);
// openstart START: the folder the open dialog lists when started in START.
int fOpenStart(int argc, char** argv);
// logsave [--indent N] [--gap N] [--show LEVELS] LEVEL TEXT...: the bytes the log pane saves
// for the texts inserted at their levels, shown through the filter LEVELS.
int fLogSave(int argc, char** argv);
// The main-window commands take the window options of windowrun.h first.
// menus [--home DIR] [--install DIR] [--answer yes|no]: the main window's menu bar and
// toolbar as the enabling leaves them with no project window.
int fMenus(int argc, char** argv);
// logwindow [window options] [--before LEVEL TEXT]... [--after LEVEL TEXT]... [--save FILE]:
// the generation log window's shown lines after the texts were logged before and after it
// first showed, and after Save As answered FILE.
int fLogWindow(int argc, char** argv);
// launcher [window options] [ACTION]...: the project launcher after the actions (a template
// row chosen, a recent row chosen or double clicked, Browse answered with a file), with the
// choice its caller reads and the options it leaves.
int fLauncher(int argc, char** argv);

}  // namespace guiprobe
