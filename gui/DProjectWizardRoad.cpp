/*
 * Keeps one pair of function pointers for the whole program, through which the wizard adds
 * documents and updates scans; setting a pair copies it in and returns the former pair.
 */
#include "DProjectWizardRoad.h"

#include "project/vdtFileSet.h"
#include "road/frameRoad.h"

namespace {

DProjectWizardRoad& roadInForce() {
    static DProjectWizardRoad road{frameAddDocument, frameUpdateAllScan};
    return road;
}

}  // namespace

const DProjectWizardRoad& DProjectWizardRoad::sfRoad() {
    return roadInForce();
}

DProjectWizardRoad DProjectWizardRoad::sfSetRoad(const DProjectWizardRoad& road) {
    const DProjectWizardRoad before = roadInForce();
    roadInForce().addDocument = road.addDocument != nullptr ? road.addDocument : frameAddDocument;
    roadInForce().updateAllScan =
        road.updateAllScan != nullptr ? road.updateAllScan : frameUpdateAllScan;
    return before;
}

void DProjectWizardAddAsLast(vdtFileSet& project, const bFile& file, bool& failed, bString& error) {
    // Row 0 is no document: with 3 rows the new one becomes row 3.
    const bInt row(project.Files().aRows());
    DProjectWizardRoad::sfRoad().addDocument(project, row, file, failed, error);
}
