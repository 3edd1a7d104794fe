/*
 * Keeps the command line and creates the toolkit object lazily through toolkit(). go(),
 * loadAccelerator(), screenSize() and, when no modal handler is set, canAsk() force that creation,
 * while quit() and dispatchPending() do nothing until it has happened. The toolkit language and
 * the modal handler live in function-local statics rather than in the object, so they can be set
 * before a zApp exists and outlast it. The encoding and resource module calls only pass on to the
 * codec and resource code.
 */
#include "zApp.h"

#include <QGuiApplication>
#include <QScreen>

#include "qt/zpAccelerators.h"
#include "qt/zpApp.h"
#include "qt/zpPendingEvents.h"
#include "qt/zpWindow.h"
#include "zControlClasses.h"
#include "zResource.h"
#include "zTable.h"
#include "zTextCodec.h"

zApp* app = nullptr;

namespace {

// The control classes the kit offers to dialog records by name.
struct AppControlClass {
    const char* name;
    zControlMaker maker;
};

const std::vector<AppControlClass>& intPackClasses() {
    static const std::vector<AppControlClass> classes = {{"zTabCtrl", ziTabCtrlMaker()},
                                                         {"zBitmapPane", ziBitmapPaneMaker()},
                                                         {"zTable", ziTableMaker()}};
    return classes;
}

bString& chosenToolkitLanguage() {
    static bString code;
    return code;
}

zModalHandler& installedModalHandler() {
    static zModalHandler handler;
    return handler;
}

}  // namespace

zApp::zApp(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        arguments_.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    // Starts at 1 to skip the program's name: "prog", "a", "b" gives "a b". Blanks inside an
    // argument are not quoted, so the argument borders cannot be recovered from the joined text.
    for (std::size_t i = 1; i < arguments_.size(); ++i) {
        if (i > 1) {
            cmdLine_.append(' ');
        }
        cmdLine_.append(arguments_[i]);
    }
    app = this;
}

zApp::~zApp() {
    // The toolkit goes first, while `app` still points here, so code that runs during its teardown
    // can still reach the application object.
    toolkit_.reset();
    if (app == this) {
        app = nullptr;
    }
}

void zApp::initIntPack() {
    if (intPackDone_) {
        return;
    }
    intPackDone_ = true;
    for (const AppControlClass& control : intPackClasses()) {
        ziRegisterControlClass(control.name, control.maker);
    }
}

zpApp& zApp::toolkit() {
    if (toolkit_ == nullptr) {
        // With argc 0 there is no program name to pass on, hence the fixed one.
        toolkit_ = std::make_unique<zpApp>(arguments_.empty() ? "pagesmith" : arguments_.front());
    }
    return *toolkit_;
}

void zApp::go() {
    toolkit();
    QApplication::exec();
}

void zApp::quit() {
    if (toolkit_ != nullptr) {
        QApplication::quit();
    }
}

void zApp::loadAccelerator(const zResId& id) {
    zpApp& kit = toolkit();
    // The old table is dropped before the new one is read, so a missing or empty table leaves the
    // pointer null and no accelerators in force.
    kit.accelerators.reset();
    ziAccelTable table(id);
    if (!table.isEmpty()) {
        kit.accelerators = std::make_unique<zpAccelerators>(std::move(table));
    }
}

zDimension zApp::screenSize() {
    toolkit();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return zDimension{screen->geometry().width(), screen->geometry().height()};
}

void zApp::dispatchPending(zWindow* exempt) {
    if (toolkit_ == nullptr) {
        return;
    }
    zpDispatchPending(zpWidget(exempt));
}

bool zApp::canAsk() {
    // Tested first so that an installed handler answers without the toolkit, and with it the
    // display, being started.
    if (modalHandler()) {
        return true;
    }
    toolkit();
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void zApp::setDisplayEncoding(FTextEncodingT encoding) {
    zTextCodec::setDisplayEncoding(encoding);
}

FTextEncodingT zApp::displayEncoding() {
    return zTextCodec::display().encoding();
}

void zApp::setToolkitLanguage(const bString& code) {
    chosenToolkitLanguage() = code;
    // Looks at toolkit_ directly because toolkit() would create it; a code chosen earlier just
    // waits in the static.
    if (app != nullptr && app->toolkit_ != nullptr) {
        app->toolkit_->translate(code);
    }
}

const bString& zApp::toolkitLanguage() {
    return chosenToolkitLanguage();
}

void zApp::setDefaultResourceModule(const bString& path) {
    ziSetResourceModule(path);
}

const bString& zApp::resourceModulePath() {
    return ziResourceModulePath();
}

void zApp::setModalHandler(zModalHandler handler) {
    installedModalHandler() = std::move(handler);
}

const zModalHandler& zApp::modalHandler() {
    return installedModalHandler();
}
