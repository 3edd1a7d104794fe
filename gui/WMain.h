// WMain: the main window of the program and its application object in one. It holds the
// project windows (MDI children), the menu bar, the toolbar and the status line; it binds every
// command of the menus, the toolbar and the accelerators; its command hook greys what cannot run
// in the current state; it buffers log lines until the generation log window first shows; and
// on exit it closes the project windows and stores the frame's geometry with the options.
#pragma once

#include <memory>

#include "bString.h"
#include "bTypedContainers.h"
#include "bzMDIApp.h"
#include "resourceIds.h"

class DConvertLog;
class WProject;
class WStopSignals;
class bFile;
class vdtFileSet;
class tbMainMainTools;
class zOneShotTimer;
class zStatusLineEZ;

class WMain : public bzMDIApp {
  public:
    // Ids of the records the window is built from.
    static constexpr int windowMenuId = resid::kMenuWindow;
    static constexpr int menuBarId = resid::kMenuMain;
    static constexpr int windowMenuLabel = resid::kStrWindowMenu;
    static constexpr int windowMenuPosition = 2;
    static constexpr int iconId = resid::kIconMain;
    static constexpr int logDialogId = resid::kDlgGenerationLog;
    // The status line's style.
    static constexpr unsigned statusLineStyle = 0x8100;
    // The Help menu's entries that lead to the maker's web site.
    static constexpr int siteCommands[] = {
        resid::kCmdHelpHomePage, resid::kCmdHelpBrightpathSupport, resid::kCmdHelpUpdateCenter};

    // Whether the installation names the maker's web site; without one the Help menu of a main
    // window made afterwards has no entries that lead there.
    static bool sfHasSite();
    // The site's address, the build's setting until this is called (tests); gives the one
    // before.
    static bString sfSetSiteURL(const bString& url);

    // The frame with its menus, toolbar and status line at the stored geometry, the enabling
    // set, and the help client started. The title is not used: the framework captions the
    // frame from the family and product names.
    explicit WMain(const bString& title = bString());
    ~WMain() override;

    // The enabling: greys what needs a project window when none is active. Always 0, so the
    // event goes on to its handler.
    int command(zCommandEvt* event) override;
    // The frame's close: closes the project windows first (see fCloseForExit); 1 keeps the
    // program running when one of them stays open; otherwise the options are stored and the
    // kit asked to leave its event loop.
    int kill(zEvent* event) override;

    // Logged messages go to the log window's pane with their level; while there is none they
    // are kept, as texts only, until it first shows.
    void fLogMsg(const bString& msg, const bInt& level) override;
    void fClearLogMsg() override;

    // Shows topic `topic` of help context `context` (the dialogs' Help buttons) through the
    // framework's help client; when no browser shows it, message 3002 says so in a box.
    bool fDisplayHelp(const char* context, const char* topic);

    // The address of the help system's entry page, computed at the first call from the
    // interface language and kept for the life of the object.
    const char* fGetHelpBaseURL();

    // Shows the URL in the default browser (the framework's, looked for on every call); on
    // failure, when `report` is set, the reason shows in a message box. The framework's form,
    // which hands the reason back, stays in reach.
    using bzApp::fBrowseURL;
    bool fBrowseURL(const bString& url, bool report);
    // Shows a generated or added file with the viewer the preferences choose; on failure the
    // reason shows in a message box.
    void fBrowseFileByExtension(const bFile& file);
    // The file looked at again (3003 when it has gone), then its URL shown as below.
    bool fBrowseFileByPrefs(const bFile& file, bString& error);
    // Shows the URL with the viewer of option "defaultviewer": 1 the "iexplorer" command, 2 the
    // "netscape" command (3005 or 3004 when the command is not an executable program, found as
    // given when absolute, else along PATH), any other value the desktop's file associations
    // ("xdg-open"; 3001 without it). A running browser of the kind that takes remote commands
    // is told the URL; otherwise the command starts in the background with the URL as its last
    // argument, one argument whatever its characters (no shell reads it), after "-remote" for
    // "iexplorer". On a failed start `error` holds the process message.
    bool fBrowseURLByPrefs(const bString& url, bString& error);

    // The active project window; null when none is active (or the active one is closing).
    WProject* fActiveProject() const;

    // Writes the project to `file` as a project file. Saving over the project's own file first
    // keeps it as its backup (".bak.vdt" in place of the extension, mode kept), replacing the
    // previous backup only once the new one is whole; when that fails nothing is written. The
    // write replaces the file whole or not at all. Every failure shows message 2030, beneath it
    // the model's reason when the folder refuses a new file (the backup's or the save's own),
    // and gives false.
    bool fSaveFileSet(const bFile& file, vdtFileSet& project);
    // Reads the project (or template) file into a new project, owned by the caller. Null after
    // one warning naming the file: 2027 when it does not exist, 2028 when it is a project file
    // whose contents could not be read, 2026 for anything else.
    vdtFileSet* fLoadFileSet(const bFile& file);
    // Puts the file first in option "recentlyset": entries whose files are gone leave it, a
    // new file is inserted first after the last entry of a list of more than 20 was dropped,
    // a listed one moves to the front. The option store is written at once when the list
    // changed, and only then.
    void fUpdateRecentlySet(const bFile& file);
    // Asks for every document (rows 1 on) whose file is missing: a file of the same base name
    // in the folder of a document located earlier in this run is taken without asking, else
    // the remembering open dialog (2117) offers the base name; OK puts the chosen file in the
    // document's place. A document the user does not locate, or whose replacement the project
    // refuses, is removed from the project after the walk.
    void fLocateFilesIfMissing(vdtFileSet& project);
    // A file handed over as a support file, by its content type: a project file opens in a
    // window of its own (the only case that gives true); a MIF or FrameMaker document or book
    // is added at row 1 of the active project; anything else, a folder too, is copied under
    // its own name into the active project's support folder (2031 when that fails). Without
    // an active project window, message 2043 and nothing else.
    bool fDoHandleOpen(const bFile& file);

    // Hot keys and the style viewer have nothing to do on this platform.
    void fSetHotKeyHandler(zWindow* window);
    int fHotKey(zEvent* event);
    void fUpdateStyleViewer();
    void fUpdateAndShowStyleViewer();

    // The commands.
    int cmdMDIWindow(zCommandEvt* event);
    int cmdFileNew(zCommandEvt* event);
    int cmdFileOpen(zCommandEvt* event);
    int cmdFileClose(zCommandEvt* event);
    int cmdFileSave(zCommandEvt* event);
    int cmdFileSaveAs(zCommandEvt* event);
    int cmdFileSaveAsTemplate(zCommandEvt* event);
    int cmdFilePreferences(zCommandEvt* event);
    int cmdFileExit(zCommandEvt* event);
    int cmdProjectGenerateAll(zCommandEvt* event);
    int cmdProjectGenerateSelected(zCommandEvt* event);
    int cmdProjectDeleteGenerated(zCommandEvt* event);
    int cmdProjectGenerationLog(zCommandEvt* event);
    int cmdProjectProperties(zCommandEvt* event);
    int cmdProjectViewFile(zCommandEvt* event);
    int cmdProjectAddFiles(zCommandEvt* event);
    int cmdProjectDeleteFiles(zCommandEvt* event);
    int cmdProjectRearrangeFiles(zCommandEvt* event);
    int cmdStyleDesigner(zCommandEvt* event);
    int cmdStyleViewer(zCommandEvt* event);
    int cmdStyleImport(zCommandEvt* event);
    int cmdHelpContents(zCommandEvt* event);
    int cmdHelpHomePage(zCommandEvt* event);
    int cmdHelpBrightpathSupport(zCommandEvt* event);
    int cmdHelpUpdateCenter(zCommandEvt* event);
    int cmdHelpAbout(zCommandEvt* event);

    // A stop signal (SIGINT, SIGTERM) that came while no generation ran: the program ends as
    // Exit ends it, asking about unsaved projects. When no one can answer (no screen shows the
    // windows), the projects are left unsaved, each named on standard error, and the program
    // ends.
    void fStopSignal(int signal);

    // Arms the start-up timer, which the window owns: fAutoLaunch runs once, `milliseconds`
    // later, from the event loop. A timer armed before is dropped unfired.
    void fArmAutoLaunch(int milliseconds);
    // The start-up timer's handler: the timer goes, then New runs when still no project
    // window is open.
    void fAutoLaunch();
    // Null while no start-up timer is armed.
    zOneShotTimer* aStartupTimer() const { return startupTimer_.get(); }

    tbMainMainTools* aToolbar() const { return toolbar_.get(); }
    // Null until the Generation Log command first ran.
    DConvertLog* aLogWindow() const { return logWindow_.get(); }
    // The lines kept while there is no log window.
    const bSlistbString& aLineBuffer() const { return *lines_; }

  private:
    void fBindCommands();
    void fBuildMargins();
    // Asks every project window to close, in the order they were opened; false as soon as one
    // stays open (the user cancelled, or saving failed).
    bool fCloseProjectWindows();
    // Stores the frame's placement as x, y, w and h and writes the option store.
    void fStoreOptions();
    // Greys or enables a command in the menu bar and on the toolbar.
    void fEnable(int command, bool on);
    // A warning with an OK button, captioned as every message box of the program.
    void fShowWarning(const bString& text);
    // A project window on the project (taken over), captioned with the base name of `file`,
    // refreshed, the enabling recomputed and the file put first in the recent list.
    WProject* fOpenProjectWindow(const bFile& file, vdtFileSet* project);
    // Loads the project file, asks for its missing documents and opens a window on it; false
    // when loading failed (the loader has shown why). A project file that a window has open
    // already is not loaded again: that window is made the active one.
    bool fOpenProject(const bFile& file);
    // The project window whose project file is `file` (the same file on disk); null when none.
    WProject* fProjectWindowOf(const bFile& file) const;
    // New's template road: the template loaded, the wizard run on it, and a finished project
    // opened, generated when asked, and written to the file the wizard named.
    void fNewFromTemplate(const bFile& templateFile);
    // The project open dialog (2115), starting in option "projectdir", which is made first;
    // false when it was cancelled.
    bool fChooseProjectFile(bFile& chosen);
    // Copies a file or folder under its own name into the support folder of the project of
    // the window, then rebuilds its tree; 2031 when the copy fails.
    void fCopyIntoSupport(WProject& window, const bFile& file);

    std::unique_ptr<zStatusLineEZ> statusLine_;
    std::unique_ptr<tbMainMainTools> toolbar_;
    std::unique_ptr<DConvertLog> logWindow_;
    std::unique_ptr<bSlistbString> lines_;
    std::unique_ptr<zOneShotTimer> startupTimer_;
    bString helpBaseURL_;
    bool helpBaseKept_ = false;
    // Last: no signal reaches the window while it is taken apart.
    std::unique_ptr<WStopSignals> stopSignals_;
};

// The main window: the kit's root window while a WMain is it; null otherwise.
WMain* mainWindow();
