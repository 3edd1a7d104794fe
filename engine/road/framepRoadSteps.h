// framepRoadSteps: the steps of the generation road that read MIF, each run through the MIF
// reader's driver on a reader made for that one step. The road reaches them only through the
// installed object, so that a test can put steps of its own in their place; the program never
// installs any and runs the MIF reader's (framepMifRoadSteps).
//
// Every step fills `error` with the reader's error text, whether it succeeded or not.
#pragma once

#include "bString.h"
#include "files/bFile.h"
#include "files/bSlistbFile.h"

class vdtFileSet;

class framepRoadSteps {
  public:
    virtual ~framepRoadSteps() = default;

    // Brings the scan of the document in `row` up to date: its MIF made when needed, the scan
    // pass, and the document's conditions and cross-reference formats pushed (then scanned
    // again) when its MIF shows others.
    virtual bool fScan(vdtFileSet& project, int row, bString& error) = 0;
    // The conversion pass over the document in `row` in pre-conversion mode: output files and
    // link targets planned, nothing written.
    virtual bool fPreConvert(vdtFileSet& project, int row, bString& error) = 0;
    // The conversion pass over the document in `row`.
    virtual bool fConvert(vdtFileSet& project, int row, bString& error) = 0;
    // The component files of the book, in book order, appended to `components`.
    virtual bool fListComponents(vdtFileSet& project, const bFile& book, bSlistbFile& components,
                                 bString& error) = 0;

    // Makes `steps` the ones the road runs from now on and gives the ones it replaces (null when
    // none were installed). The steps are borrowed: they must stay until others replace them;
    // null puts the MIF reader's back.
    static framepRoadSteps* sfInstall(framepRoadSteps* steps);
    // The installed steps, or the MIF reader's.
    static framepRoadSteps& sfInstalled();

  private:
    static framepRoadSteps* smInstalled;
};
