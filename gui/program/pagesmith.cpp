// The program pagesmith: the kit's main calls this entry on the kit's application object.
#include "WStartup.h"
#include "zApp.h"

void zApp::main() {
    WStartup::sfRun(*this, cmdLine());
}
