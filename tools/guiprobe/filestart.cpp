// The file dialogs' start commands: where the open and save dialogs would start for a given
// file, resolved against the working folder, without showing a dialog.
#include <cstdio>

#include "bzFileStart.h"
#include "commands.h"
#include "files/bcFileNames.h"

namespace guiprobe {

namespace {

// The argument as a file value, a relative path taken in the working folder.
bFile fStartArgument(const char* text) {
    bFile here;
    bcGetCurrentDir(here);
    return bFile(here, bPathType::eNative, bString(text), bString());
}

// "KEY VALUE" and a line feed, the value as its bytes.
void fPrintField(const char* key, const bString& value) {
    std::printf("%s ", key);
    std::fwrite(value.data(), 1, value.length(), stdout);
    std::putchar('\n');
}

}  // namespace

int fSaveStart(int argc, char** argv) {
    if (argc != 1) {
        return kUsage;
    }
    bFile folder;
    bString name;
    bzcSaveAsStart(fStartArgument(argv[0]), folder, name);
    fPrintField("folder", folder.aAbsPath());
    fPrintField("name", name);
    return 0;
}

int fOpenStart(int argc, char** argv) {
    if (argc != 1) {
        return kUsage;
    }
    bFile folder;
    bzcOpenStart(fStartArgument(argv[0]), folder);
    fPrintField("folder", folder.aAbsPath());
    return 0;
}

}  // namespace guiprobe
