// bzApp: the GUI side of the application object. Everything the engine, the macro processor and
// the libraries report through bApp's hooks reaches the screen here: progress goes to the modeless
// progress dialog, status texts to the main window's status line, the abort poll keeps the window
// system's events moving, and strings come from the resource table in force. It also owns the
// splash and about box, checks the stored main-window geometry at start-up, and shows help, URLs
// and files for the GUI's commands.
//
// While a long operation polls (fUpdateAbort, fUpdateNoAbort and the hooks that call them), only
// the progress dialog takes input: a press on its Cancel button and keys aimed at it are
// delivered, every other window's presses, keys, shortcuts and close requests are dropped, and
// paints, exposes, resizes and focus changes go through so the GUI stays drawn. Command handlers
// and the engine are not re-entrant: a shortcut or a close delivered inside a running operation
// would start a second one or delete what the first one works on.
#pragma once

#include <memory>

#include "app/bApp.h"
#include "bString.h"
#include "files/bFile.h"
#include "zGeometry.h"

class bzAboutDialog;
class bzAnimationPane;
class bzProgressIndicator;
class zStatusLineEZ;
class zWindow;

// The options of every program built on the framework, declared before the program's own: the
// main window's geometry (x, y, w, h) and the dialogs' folders; ended by an all-zero record.
extern const bpOption bzFrameworkOptions[];

class bzApp : public bApp {
  public:
    // Family, product, version and options name; the program's option table (or a null-ended
    // array of tables), declared after the framework's own options; whether the splash shows
    // the about texts, and whether there is a splash at all. `root`, when given, becomes the
    // kit's root window before the dialogs are made, so that it owns them.
    bzApp(const bString& family, const bString& product, const bString& version,
          const bString& optionsName, const bpOption* table, bool aboutTexts, bool splash,
          zWindow* root = nullptr);
    bzApp(const bString& family, const bString& product, const bString& version,
          const bString& optionsName, const bpOption* const* tables, bool aboutTexts, bool splash,
          zWindow* root = nullptr);
    ~bzApp() override;

    // The hooks.
    // One pass over the pending events (see above), then the abort flag.
    bool fUpdateAbort() override;
    // The same pass; the flag is not read.
    void fUpdateNoAbort() override;
    // Always true; nothing is dispatched.
    bool fUpdateContinue(const bString& msg) override;
    // Field 0 of the status line shows the text (then a pass); without a status line the text
    // is logged at level 0.
    void fStartStatus(const bString& msg) override;
    // Field 0 shows the text beneath (then a pass); without a status line nothing happens.
    void fEndStatus() override;
    // An outermost run places the progress dialog over the main window, shows it blocking
    // other windows' input with its bar at 0, starts the animation, sets the watch cursor on
    // the main window and the dialog, and makes a pass. An inner run changes nothing.
    void fStartProgress(int steps) override;
    // The outermost end (also with no run open) resets the cursors, shows the percentage, hides
    // the dialog, stops the animation and makes a pass; an inner end shows the percentage.
    void fEndProgress() override;
    // The bar shows `percent` unchanged.
    void fSetProgress(int percent) override;
    void fStartBusy() override;
    void fEndBusy() override;
    // The text of string `id` of the table in force (empty when it has none) in the message
    // buffer, which the next fLoadString or fGenMessage overwrites.
    const bString& fLoadString(unsigned id) override;

    // The progress dialog (taken over; the one before is deleted) and the busy animation (not
    // owned) that the hooks use.
    virtual void fSetProgressIndicator(bzProgressIndicator* indicator);
    virtual bzProgressIndicator* fGetProgressIndicator();
    virtual void fSetProgressAnimation(bzAnimationPane* animation);
    virtual bzAnimationPane* fGetProgressAnimation();

    // The main window hands over its status line (null: none).
    void fSetStatusLine(zStatusLineEZ* statusLine) { statusLine_ = statusLine; }
    zStatusLineEZ* aStatusLine() const { return statusLine_; }
    // Null when construction asked for no splash.
    bzAboutDialog* aAboutDialog() const { return about_.get(); }

    // The about box, captioned "About", run modally; nothing without one.
    void showAbout();
    // Hides the splash; nothing without one.
    void hideAbout();

    // Help pages through the help client; true when it showed them.
    bool fDisplayHelp(const char* context, const char* topic);
    bool fDisplayHelpWithNav(const char* context, const char* topic);
    bool fDisplayHelpNavigation();
    // Shows the URL in the default browser, looked for again on every call. On failure `error`
    // names the cause: no browser answered, the browser could not be started, or no memory.
    bool fBrowseURL(const bString& url, bString& error);
    // Shows an existing file in the default browser.
    bool fBrowseFile(const bFile& file, bString& error);
    // The URL of a file looked at again on disk; false with message 3003 when it has gone.
    bool fFileURL(const bFile& file, bString& url, bString& error);
    // Opens an existing file in the user's editor ($EDITOR split into words, double quotes
    // honoured; "xterm -e vi" when it is empty), started without waiting with the file's
    // absolute path as one more argument.
    bool fEditFile(const bFile& file, bString& error);

    // The stored main-window geometry checked against a screen of `screen` pixels: a left edge
    // of 0 or within 30 pixels of the right side becomes 50, the top edge likewise; a width
    // below 50 becomes 600, a height of 50 or less three quarters of the screen's. Negative
    // edges stay.
    static void sfCheckGeometry(zDimension screen, int& x, int& y, int& w, int& h);
    // The top-left corner of a progress dialog `dialog` in size centred over the main window
    // `main` (its exterior), 60 pixels lower when the dialog is the taller; a negative
    // coordinate becomes 5.
    static zPoint sfProgressPlace(const zRect& main, zDimension dialog);

  protected:
    // The body of both constructors: the options name, the stored options, the splash, the
    // progress dialog and the geometry check.
    void fConstructor(const bString& optionsName, bool aboutTexts, bool splash);

  private:
    void fDispatchPending();
    void fCheckStoredGeometry();
    void fSetCursors(bool watch);

    zStatusLineEZ* statusLine_ = nullptr;
    std::unique_ptr<bzAboutDialog> about_;
    bzAnimationPane* animation_ = nullptr;
    std::unique_ptr<bzProgressIndicator> progress_;
};
