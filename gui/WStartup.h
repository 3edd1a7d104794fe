// WStartup: the program's entry, zApp::main, and its steps. The entry registers the persistent
// classes, reads the interface language and the installation root through a temporary
// application object, binds the language module, sets the kit's display encoding, builds the
// main window and the engine's application object, arms the project launcher and runs the
// event loop. A command line holding "install" does the set-up without any window.
//
// The steps are apart so that the tools that show what start-up decides run them as the entry
// does.
#pragma once

#include <memory>

#include "FMUEncoding.h"
#include "bString.h"
#include "resourceIds.h"

class bApp;
class zApp;

class WStartup {
  public:
    // The variable that names the installation root, and the line printed without it.
    static constexpr const char* rootVariable = "ZUVEZIZUDEZ";
    static constexpr const char* noRootLine = "ZUVEZIZUDEZ not set in environment - exiting";
    // The project launcher shows this long after the main window was made.
    static constexpr int autoLaunchMilliseconds = 2000;
    // The main window's accelerator table.
    static constexpr int acceleratorTableId = resid::kAccelMain;

    // What the temporary application object tells start-up about the interface language.
    struct Language {
        // The interface language's code: "langpref" (the system language when it is exactly
        // "system"), lower-cased and cut to two characters.
        bString code;
        // The display encoding the engine's language rules give for "langpref".
        FTextEncodingT displayEncoding = FMUEncISOLatin1;
        // The folder of the language modules: "bin/bin.<processor>_<system>" under the
        // installation root.
        bString moduleFolder;
    };

    // The entry: the whole start-up, the event loop and the shut-down, with the command line
    // the kit joined. Returns when the program is to end.
    static void sfRun(zApp& kit, const bString& commandLine);

    // Registers the persistent classes of every library the program reads and writes.
    static void sfEnableRuntimeObjects();
    // The application object start-up reads before the main window exists: the program's
    // identity and its option table, with the user's stored options loaded.
    static std::unique_ptr<bApp> sfMakeTemporaryApp();
    // Reads the language and the module folder from the application object, whose
    // installation root must be set.
    static Language sfReadLanguage(const bApp& app);
    // The language module for the language code in the folder: pagesmithja.so, pagesmithde.so
    // or pagesmithfr.so; empty for any other language (the built-in English table).
    static bString sfModuleFor(const bString& code, const bString& moduleFolder);
    // Binds the language's module, when it has one and it loads, and sets the kit's display
    // encoding and the language of the toolkit's own dialogs. Once per process: the kit keeps
    // the first module bound.
    static void sfApplyLanguage(const Language& language);
    // A command line holding "install" anywhere (case-sensitive) sets up and ends.
    static bool sfIsInstallMode(const bString& commandLine);
    // The project launcher comes up by itself when "autolauncher" is not 0, nothing was named
    // on the command line and no project window is open.
    static bool sfWantsAutoLaunch(const bApp& app, const bString& commandLine);
};
