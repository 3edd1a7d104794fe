// The window-placement commands: what the application object computes of the main window's
// stored geometry and of the progress dialog's place, without a screen.
#include <climits>
#include <cstdio>

#include "bzApp.h"
#include "commands.h"

namespace guiprobe {

namespace {

// The six decimal arguments every layout command takes.
bool fSixInts(int argc, char** argv, int (&out)[6]) {
    if (argc != 6) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (!fParseInt(argv[i], out[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int fGeometry(int argc, char** argv) {
    int a[6];
    if (!fSixInts(argc, argv, a)) {
        return kUsage;
    }
    int x = a[2], y = a[3], w = a[4], h = a[5];
    bzApp::sfCheckGeometry(zDimension{a[0], a[1]}, x, y, w, h);
    std::printf("%d %d %d %d\n", x, y, w, h);
    return 0;
}

int fPlace(int argc, char** argv) {
    int a[6];
    if (!fSixInts(argc, argv, a) || a[2] < 0 || a[3] < 0 || a[4] < 0 || a[5] < 0) {
        return kUsage;
    }
    const long long right = static_cast<long long>(a[0]) + a[2];
    const long long bottom = static_cast<long long>(a[1]) + a[3];
    if (right > INT_MAX || bottom > INT_MAX) {
        return kUsage;
    }
    const zRect main{a[0], a[1], static_cast<int>(right), static_cast<int>(bottom)};
    const zPoint at = bzApp::sfProgressPlace(main, zDimension{a[4], a[5]});
    std::printf("%d %d\n", at.x, at.y);
    return 0;
}

}  // namespace guiprobe
