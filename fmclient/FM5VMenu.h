// What fa.pagelink offers the FrameMaker user: the client name FrameMaker registered it under
// decides its role. Under "DODAZ" it defines a command, in no menu, that raises the main
// program's window or starts the main program; under "VMPPE" and "VMAC" it adds the menu
// "Velmora" to FrameMaker's four main menu bars with a command that raises or starts the
// sibling program, or starts the map client on the active book or document. A name with none of
// these prefixes installs nothing; the client still serves the link.
//
// The programs are started on an argument vector, never through a shell: a book's path is one
// argument whatever it holds.
#pragma once

// The menu's tag and label, and the menu bars it is added to, in order.
inline constexpr const char* kFM5VMenuTag = "VMVelmoraMenu";
inline constexpr const char* kFM5VMenuLabel = "Velmora";
inline constexpr const char* kFM5VMenuBars[] = {"!MakerMainMenu", "!QuickMakerMainMenu",
                                                "!BookMainMenu", "!QuickBookMainMenu"};

// Finds the menu "VMVelmoraMenu" (defining it when FrameMaker has none), adds command 1 with the
// tag and label to it, and adds it to the four menu bars.
void installVelmoraMenu(const char* tag, const char* label);

// This file also defines the two callbacks that FrameMaker's service step calls, declared in
// fdkApi.h: F_ApiInitialize, which on the first initialisation sets gbInitialized and installs
// the role's command or menu, and F_ApiCommand, the user's choice of the client's command 1.
