// fa.pagelink: the FrameMaker API client that carries out the FrameMaker link's requests inside
// FrameMaker. FrameMaker starts it; it reads no arguments.
#include <signal.h>

#include <clocale>

#include "FM5VService.h"
#include "app/bApp.h"
#include "app/bpOption.h"

namespace {

// A peer that drops its connection makes a send fail, not the program end; a handler that does
// nothing, unlike an ignored signal, is not inherited by the programs the client starts.
void ignorePipe(int) {}

const bpOption kNoOptions[] = {{nullptr, nullptr, 0}};

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    struct sigaction action {};
    action.sa_handler = ignorePipe;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    bApp application("Velmora", "Frame API Client", "7.0", "resfile", kNoOptions);
    return FM5V_Main();
}
