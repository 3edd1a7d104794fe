// A program on the kit's main that opens a window.
#include "zApp.h"
#include "zWindow.h"

void zApp::main() {
    zWindow window(nullptr);
    window.show();
}
