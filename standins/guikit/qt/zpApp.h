// The toolkit side of zApp: the Qt application and the conversions at the text boundary.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "bString.h"

struct zpApp {
    // Opens the display (or ends the process when it cannot) and makes the Qt application.
    explicit zpApp(const std::string& programName);
    ~zpApp();

    // Installs the toolkit's own translation for the language `code` in place of the one
    // installed before; none for "en" or a code the installation has no translation for.
    void translate(const bString& code);

    std::vector<std::string> arguments;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> application;
    // The toolkit's own texts in the interface language; null while they are English.
    std::unique_ptr<QTranslator> translator;
    // The accelerator table in force (zApp::loadAccelerator); none until one is loaded. Declared
    // after the application, so that its event filter goes first.
    std::unique_ptr<QObject> accelerators;
};

// The toolkit, made on first need through the global application object.
zpApp& zpToolkit();

// Display text and file text to the toolkit's strings and back (zTextCodec).
QString zpFromDisplay(const bString& text);
bString zpToDisplay(const QString& text);
QString zpFromFile(const bString& text);
bString zpToFile(const QString& text);
// UTF-8 of a toolkit string, for what tests read.
std::string zpUtf8(const QString& text);
