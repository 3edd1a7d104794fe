// The road's steps as the program runs them: each makes a MIF reader on the project, runs one
// of its drivers, copies the reader's error text and discards the reader.
#pragma once

#include "road/framepRoadSteps.h"

class framepMifRoadSteps final : public framepRoadSteps {
  public:
    bool fScan(vdtFileSet& project, int row, bString& error) override;
    bool fPreConvert(vdtFileSet& project, int row, bString& error) override;
    bool fConvert(vdtFileSet& project, int row, bString& error) override;
    bool fListComponents(vdtFileSet& project, const bFile& book, bSlistbFile& components,
                         bString& error) override;
};
