// zApp: the kit's application object. The kit's main builds it from the command line and calls
// the program's entry, zApp::main(), which the program defines; the global `app` reaches it.
//
// The toolkit application (and with it the display) is made on first need: the first window,
// timer or message box, or go(). A program that ends before its first window runs without a
// display. The kit runs on X11 (the link to FrameMaker, the window search and the browser's
// remote control are X11 protocols): it selects the xcb platform unless QT_QPA_PLATFORM names
// another. When a window is needed and the display does not open, the process prints
// "pagesmith: cannot open the X display" with the display's name on standard error and ends with
// status 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FMUEncoding.h"
#include "bString.h"
#include "zGeometry.h"
#include "zModal.h"
#include "zResource.h"

class zWindow;
struct zpApp;

class zApp {
  public:
    zApp(int argc, char** argv);
    virtual ~zApp();
    zApp(const zApp&) = delete;
    zApp& operator=(const zApp&) = delete;

    // The program's entry; returns when the program is to end.
    void main();

    // The arguments after the program's name, joined by single blanks.
    const bString& cmdLine() const { return cmdLine_; }

    // Registers the control classes that dialog records may name. Calling it again changes
    // nothing.
    void initIntPack();

    // Runs the event loop until quit().
    void go();
    void quit();

    // The main window; null until the program names it.
    zWindow* rootWindow() const { return rootWindow_; }
    void setRootWindow(zWindow* window) { rootWindow_ = window; }

    // Makes accelerator table `id` the one in force: a key that matches a row, pressed in the
    // root window or anything inside it, sends the row's command to the root window (its
    // command hook, then the handler bound to the id). A missing table leaves no accelerators.
    void loadAccelerator(const zResId& id);

    // System information: the size of the screen in pixels.
    zDimension screenSize();

    // One pass over the pending window-system events while a long operation runs, for the
    // framework's abort polling. Timers and other input sources are left alone. A mouse press,
    // double click or wheel turn is dropped unless its target is `exempt` (or inside it); a key
    // event, shortcut or close request is dropped unless it is aimed at `exempt`'s own window.
    // Paint, expose, resize and focus events are delivered.
    void dispatchPending(zWindow* exempt);

    // Whether a question in a message box or dialog can be answered: the windows show on a
    // screen (not on the offscreen platform, where no one sees them), or a modal handler
    // answers (tests).
    bool canAsk();

    // The display encoding, set once by the program before its first window; ISO-8859-1 until
    // then.
    static void setDisplayEncoding(FTextEncodingT encoding);
    static FTextEncodingT displayEncoding();

    // The language of the toolkit's own texts (the labels and buttons of its file and print
    // dialogs): a two-letter code such as "de". The toolkit's translation for it is installed
    // now or when the toolkit starts; "en", a code without a translation and the empty code
    // leave the toolkit's built-in English.
    static void setToolkitLanguage(const bString& code);
    static const bString& toolkitLanguage();

    // Binds the language module at `path` (zResource.h); the path of the bound module, empty
    // while the built-in table answers.
    static void setDefaultResourceModule(const bString& path);
    static const bString& resourceModulePath();

    // Tests only (zModal.h).
    static void setModalHandler(zModalHandler handler);
    static const zModalHandler& modalHandler();

    // The kit's toolkit state; made on first need.
    zpApp& toolkit();

  private:
    std::vector<std::string> arguments_;
    bString cmdLine_;
    zWindow* rootWindow_ = nullptr;
    bool intPackDone_ = false;
    std::unique_ptr<zpApp> toolkit_;
};

// The one application object, set while it exists.
extern zApp* app;
