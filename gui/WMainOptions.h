// What the main program tells the application objects about itself: its identity and its option
// table. Start-up builds a temporary application object from them before the main window
// exists, and the main window builds its own.
#pragma once

#include "app/bpOption.h"
#include "bString.h"

class bApp;

namespace WMainIdentity {
inline constexpr const char* family = "Velmora";
inline constexpr const char* product = "Rezivizer Ivadadoz Uziziza";
inline constexpr const char* version = "7.0.4";
inline constexpr const char* optionsName = "bpagerc";
// The caption of the main program's message boxes.
inline constexpr const char* messageCaption = "Velmora Publisher";
}  // namespace WMainIdentity

// The main program's options in their declared order, ended by an all-zero record; the
// framework adds its own (geometry, dialog folders) before them.
extern const bpOption WMainOptions[];
// Every option of the program's store as the main window declares them: the framework's, then
// the main program's; ended by a null pointer.
extern const bpOption* const WMainOptionTables[];

// The language code of the interface: option "langpref", or the system language when it is
// exactly "system", lower-cased (ASCII) and cut to its first two characters.
bString WLanguageCode(const bApp& app);
// The language code when the installation ships help pages and template descriptions in it
// ("en", "fr", "de", "ja"); "en" for any other.
bString WInstalledLanguageCode(const bApp& app);
