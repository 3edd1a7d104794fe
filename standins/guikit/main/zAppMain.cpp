// The kit's main: a program built on the kit defines zApp::main() and links this.
#include <clocale>

#include "zApp.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    zApp application(argc, argv);
    application.main();
    return 0;
}
