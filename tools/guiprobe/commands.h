// The commands of guiprobe. Each takes the arguments after its name and returns the exit code:
// 0 when it printed its result, 2 for arguments it cannot take (the dispatcher then prints the
// usage). A command is a row of the table in main.cpp.
#pragma once

#include <string>

class WMain;
class WProject;
class vdtFileSet;

namespace guiprobe {

// The exit code of a usage error.
constexpr int kUsage = 2;

// The whole of `text` as a decimal int; false for anything else.
bool fParseInt(const char* text, int& out);
// A path typed into a file dialog, taken in the working folder when relative.
std::string fAbsoluteArgument(const std::string& text);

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
// menus [window options] [--project PROJECT [--select PATH]]: the main window's menu bar and
// toolbar as the enabling leaves them with no project window, or with a project window open on
// PROJECT and its tree item PATH selected.
int fMenus(int argc, char** argv);
// tree [window options] [--save] PROJECT [ACTION]...: the project window's file tree after the
// actions, the project saved back when --save is given and it changed.
int fTree(int argc, char** argv);
// options [window options] PROJECT [ACTION]...: the project window's option pane after the
// actions, control by control, and whether the project is modified.
int fOptions(int argc, char** argv);
// properties [window options] PROJECT PATH [ACTION]... [--save]: the file properties dialog of
// tree item PATH, worked through the actions (those of the Output, XREFs and Macros pages are
// propertypages.h's).
int fProperties(int argc, char** argv);
// logwindow [window options] [--before LEVEL TEXT]... [--after LEVEL TEXT]... [--save FILE]:
// the generation log window's shown lines after the texts were logged before and after it
// first showed, and after Save As answered FILE.
int fLogWindow(int argc, char** argv);
// launcher [window options] [ACTION]...: the project launcher after the actions (a template
// row chosen, a recent row chosen or double clicked, Browse answered with a file), with the
// choice its caller reads and the options it leaves.
int fLauncher(int argc, char** argv);
// wizard [window options] TEMPLATE [ACTION]...: the new-project wizard over TEMPLATE after the
// actions, with its result, the project's documents and file, and page 3's mappings.
int fWizard(int argc, char** argv);
// string [window options] ID: `string "TEXT"`, the text of string ID of the table in force as
// the user reads it (UTF-8, escaped as bQuotedText escapes; empty when the table has none).
int fString(int argc, char** argv);
// caption [window options] ID: the caption of dialog ID of the table in force, as its window's
// title shows it (UTF-8, unquoted); `null` and exit 1 when the table has no such dialog.
int fCaption(int argc, char** argv);
// module: `module` and the path of the language module in force, or `module none`.
int fModule(int argc, char** argv);
// codecs: `display NAME` and `files NAME`, the kit's display and file-name encodings.
int fCodecs(int argc, char** argv);
// session [window options] [ACTION]...: the main window's file commands run in order, their
// dialogs answered from the script, and `print` showing the project windows and recent list.
int fSession(int argc, char** argv);

// preferences [window options] [ACTION]...: the Preferences command's dialog after the actions
// (check ID, edit ID TEXT, browse ID DIR, ok, cancel), what it shows and, after ok or cancel,
// the six options it edits.
int fPreferences(int argc, char** argv);
// add [window options] PROJECT PATH [ACTION]...: the Add Files dialog over a project window
// with tree item PATH selected, after the actions (support FILE|cancel, document FILE|cancel,
// row N, before, after, ok), and after ok the insertion row and the project's documents.
int fAdd(int argc, char** argv);
// arrange [window options] PROJECT [ACTION]...: the Rearrange Files dialog after the actions
// (row N, up, down, delete, ok), and after ok the project's documents.
int fArrange(int argc, char** argv);

// The project (or template) file read into a new project, owned by the caller; null after
// printing `load failed`.
vdtFileSet* fLoadProject(const char* path);
// Opens a project window on the project file, its tree built, and selects the tree item PATH
// (texts from the top level joined by "/") when one is given; false after printing `load
// failed` or naming an item that is not there.
bool fOpenProjectForMenus(WMain& main, const char* project, const char* select);
// Opens a project window on the project file, its tree built; null after printing `load
// failed`.
WProject* fOpenProjectWindow(WMain& main, const char* project);

// The options before the command: --home DIR, --install DIR and --lang TEXT (language.cpp).
class ProbeSetup {
  public:
    ProbeSetup() = default;
    ~ProbeSetup();
    ProbeSetup(const ProbeSetup&) = delete;
    ProbeSetup& operator=(const ProbeSetup&) = delete;

    // Takes the leading options; gives the number of arguments they used.
    int fParse(int argc, char** argv);
    // The home and the installation root set, the language stored, the module bound and the
    // display encoding set; false, with a message, when the store cannot be written.
    bool fApply();
    // The home the window commands keep their store in; empty without leading options.
    const std::string& aHome() const { return home_; }

  private:
    std::string home_;
    std::string install_;
    std::string language_;
    bool given_ = false;
    bool languageGiven_ = false;
    bool removeHome_ = false;
};

}  // namespace guiprobe
