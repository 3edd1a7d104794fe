#include "road/framepRoadSteps.h"

#include "road/framepMifRoadSteps.h"

framepRoadSteps* framepRoadSteps::smInstalled = nullptr;

framepRoadSteps* framepRoadSteps::sfInstall(framepRoadSteps* steps) {
    framepRoadSteps* previous = smInstalled;
    smInstalled = steps;
    return previous;
}

framepRoadSteps& framepRoadSteps::sfInstalled() {
    // The reader's steps hold no state, so one serves the whole run.
    static framepMifRoadSteps reader;
    return smInstalled != nullptr ? *smInstalled : reader;
}
