// The wizard's way into the generation road: adding a document as the project's new last row and
// bringing every scan up to date. The engine's entry points by default; widget tests put steps
// of their own in place, so the wizard's behaviour is tested apart from MIF reading.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"

class vdtFileSet;

struct DProjectWizardRoad {
    using AddDocument = void (*)(vdtFileSet& project, const bInt& row, const bFile& file,
                                 bool& failed, bString& error);
    using UpdateAllScan = bool (*)(vdtFileSet& project, bString& error);

    AddDocument addDocument;
    UpdateAllScan updateAllScan;

    // The road in force.
    static const DProjectWizardRoad& sfRoad();
    // Puts `road` in force and gives the one it replaces; a null step means the engine's.
    static DProjectWizardRoad sfSetRoad(const DProjectWizardRoad& road);
};

// Adds `file` as the new last document: frameAddDocument at the current number of rows.
void DProjectWizardAddAsLast(vdtFileSet& project, const bFile& file, bool& failed, bString& error);
