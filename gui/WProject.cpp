#include "WProject.h"

const bSlist& WProject::fFileSets() {
    return smFileSets();
}

bSlist& WProject::smFileSets() {
    static bSlist fileSets;
    return fileSets;
}
