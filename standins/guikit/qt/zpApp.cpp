#include "qt/zpApp.h"

#include <X11/Xlib.h>

#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>

#include "zApp.h"
#include "zTextCodec.h"

namespace {

// The platform the kit runs on: QT_QPA_PLATFORM when it is set, else X11.
std::string chosenPlatform() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    return named != nullptr && *named != '\0' ? std::string(named) : std::string("xcb");
}

// Qt would abort when the X display does not open; a user gets a plain message instead.
void requireDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = XDisplayName(nullptr);
        if (name == nullptr || *name == '\0') {
            std::fprintf(stderr, "pagesmith: cannot open the X display (DISPLAY is not set)\n");
        } else {
            std::fprintf(stderr, "pagesmith: cannot open the X display \"%s\"\n", name);
        }
        std::fflush(stderr);
        std::exit(1);
    }
    XCloseDisplay(display);
}

QString fromCodec(const zTextCodec& codec, const bString& text) {
    const std::u16string units = codec.decode(text.view());
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

bString toCodec(const zTextCodec& codec, const QString& text) {
    return codec.encode(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

}  // namespace

zpApp::zpApp(const std::string& programName) {
    const std::string platform = chosenPlatform();
    arguments = {programName};
    if (platform.rfind("xcb", 0) == 0) {
        requireDisplay();
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        arguments.insert(arguments.end(), {"-platform", platform});
    }
    // Qt keeps argc and argv for the application's life: they live here.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    application = std::make_unique<QApplication>(argc, argv.data());
    // Windows close and the program decides when the loop ends (quit()).
    QApplication::setQuitOnLastWindowClosed(false);
    translate(zApp::toolkitLanguage());
}

zpApp::~zpApp() {
    translator.reset();
}

void zpApp::translate(const bString& code) {
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    if (code.length() == 0 || code.view() == "en") {
        return;
    }
    // Qt's own translations are installed in its translations folder as qtbase_CODE.qm.
    auto loaded = std::make_unique<QTranslator>();
    if (loaded->load(QStringLiteral("qtbase_") + QString::fromLatin1(code.data(), code.length()),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(loaded.get())) {
        translator = std::move(loaded);
    }
}

zpApp& zpToolkit() {
    if (app == nullptr) {
        std::fprintf(stderr, "pagesmith: a window was made without the application object\n");
        std::abort();
    }
    return app->toolkit();
}

QString zpFromDisplay(const bString& text) {
    return fromCodec(zTextCodec::display(), text);
}
bString zpToDisplay(const QString& text) {
    return toCodec(zTextCodec::display(), text);
}
QString zpFromFile(const bString& text) {
    return fromCodec(zTextCodec::file(), text);
}
bString zpToFile(const QString& text) {
    return toCodec(zTextCodec::file(), text);
}
std::string zpUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}
