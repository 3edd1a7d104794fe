#include "WStartup.h"

#include <cstdio>
#include <string_view>

#include "WMain.h"
#include "WMainOptions.h"
#include "WProject.h"
#include "app/bApp.h"
#include "app/bpcEnvironment.h"
#include "bInt.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"
#include "frameApp.h"
#include "framepEnableEngine.h"
#include "scaninfo/framepEnableRuntimeObjects.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtpEnableMacroRuntimeObjects.h"
#include "zApp.h"

namespace {

// The language modules by language code, in the order they are tried.
struct LanguageModule {
    std::string_view code;
    const char* file;
};

const LanguageModule languageModules[] = {
    {"ja", "pagesmithja.so"},
    {"de", "pagesmithde.so"},
    {"fr", "pagesmithfr.so"},
};

}  // namespace

void WStartup::sfEnableRuntimeObjects() {
    bpEnableRuntimeObjects();
    vdtpEnableModelClasses();
    vdtpEnableMacroRuntimeObjects();
    framepEnableRuntimeObjects();
    bzpEnableRuntimeObjects();
}

std::unique_ptr<bApp> WStartup::sfMakeTemporaryApp() {
    return std::make_unique<bApp>(WMainIdentity::family, WMainIdentity::product,
                                  WMainIdentity::version, WMainIdentity::optionsName, WMainOptions);
}

WStartup::Language WStartup::sfReadLanguage(const bApp& app) {
    Language language;
    language.code = WLanguageCode(app);
    language.displayEncoding = frameDisplayEncodingFor(frameLanguagePreference(app));
    // The root is absolute and ends in "/" only when it is the file system's root.
    const bString& root = app.aProductDirPath();
    const bool slashed = root.length() != 0 && root.view().back() == '/';
    language.moduleFolder = root + (slashed ? "bin/" : "/bin/") + app.aBinDirName();
    return language;
}

bString WStartup::sfModuleFor(const bString& code, const bString& moduleFolder) {
    for (const LanguageModule& module : languageModules) {
        if (code.view() == module.code) {
            return moduleFolder + "/" + module.file;
        }
    }
    return bString();
}

void WStartup::sfApplyLanguage(const Language& language) {
    const bString module = sfModuleFor(language.code, language.moduleFolder);
    if (module.length() != 0) {
        zApp::setDefaultResourceModule(module);
    }
    zApp::setDisplayEncoding(language.displayEncoding);
    // The toolkit's own dialogs (files, printing) speak the interface language too.
    zApp::setToolkitLanguage(language.code);
}

bool WStartup::sfIsInstallMode(const bString& commandLine) {
    return commandLine.view().find("install") != std::string_view::npos;
}

bool WStartup::sfWantsAutoLaunch(const bApp& app, const bString& commandLine) {
    bInt autoLauncher;
    app.fGetOption("autolauncher", autoLauncher);
    return autoLauncher.aValue() != 0 && commandLine.length() == 0 &&
           WProject::fFileSets().fEntries() == 0;
}

void WStartup::sfRun(zApp& kit, const bString& commandLine) {
    kit.initIntPack();
    sfEnableRuntimeObjects();
    bApp::fInitGlobalInfoAbortHandlers();

    std::unique_ptr<bApp> temporary = sfMakeTemporaryApp();
    bString root;
    bpcGetEnv(rootVariable, root);
    if (root.length() == 0) {
        std::printf("%s\n", noRootLine);
        std::fflush(stdout);
        return;
    }
    const Language language = sfReadLanguage(*temporary);

    // The engine object reads "langpref" through the application object when it is built. In
    // install mode no main window takes over, so the temporary object serves it and lives until
    // the engine object is gone; otherwise nothing reads it before the main window exists.
    const bool install = sfIsInstallMode(commandLine);
    if (!install) {
        temporary.reset();
    }
    sfApplyLanguage(language);

    std::unique_ptr<WMain> main;
    if (!install) {
        main = std::make_unique<WMain>();
    }
    framepEnableEngine();
    frameApp engine(vdtApp::eMainProgram);
    if (install) {
        return;
    }
    if (sfWantsAutoLaunch(*main, commandLine)) {
        main->fArmAutoLaunch(autoLaunchMilliseconds);
    }
    kit.loadAccelerator(zResId(acceleratorTableId));
    kit.go();
    // The window goes before the engine object: its destructor shuts the help client down.
    main.reset();
}
