// The API client the session tests register with fmhost. It prints its client name on the
// console at the first initialisation and puts a menu with one command on the main menu bar;
// every command N raises the alert "cmd N", and some do more:
//   2  writes a frame whose payload "xx" is no message
//   3  asks the session to end (F_ApiClose(0, 0))
// It serves until the session tells it to quit, then shuts down and exits 0.
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fdkApi.h"

void F_ApiInitialize(int initialization) {
    if (initialization != 1) {
        return;
    }
    char* name = F_ApiClientName();
    F_Printf(FDK_CONSOLE, "%s\n", name);
    F_Free(name);
    const fdkObj menu = F_ApiDefineMenu("TESTMenu", "Test");
    F_ApiAddCommandToMenu(menu, F_ApiDefineCommand(1, "TESTCommand", "Test...", ""));
    F_ApiAddMenuToMenu(F_ApiGetNamedObject(0, 55, "!MakerMainMenu"), menu);
}

void F_ApiCommand(int command) {
    F_ApiAlert(("cmd " + std::to_string(command)).c_str(), 0);
    if (command == 2) {
        const char* channel = std::getenv("FMHOST_CHANNEL");
        const std::string frame = "       2xx";
        if (channel != nullptr) {
            send(std::atoi(channel), frame.data(), frame.size(), MSG_NOSIGNAL);
        }
    } else if (command == 3) {
        F_ApiClose(0, 0);
    }
}

int main() {
    char* error = F_ApiStartUp();
    if (error != nullptr) {
        F_ApiErr(error);
        F_Free(error);
        return 1;
    }
    while (!FA_bailout) {
        long mask = 0;
        F_ApiService(&mask);
    }
    F_ApiShutDown();
    return 0;
}
