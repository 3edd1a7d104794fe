// The engine's side of what the MIF passes ask of it (framePassEngine): a document's MIF, made
// through FrameMaker or from MIF given directly, and a document's conditions and
// cross-reference formats pushed to FrameMaker. framepEnableEngine() installs it.
#pragma once

#include "passes/framePassEngine.h"

class framepPassEngine final : public framePassEngine {
  public:
    bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                        bString& message) override;
    bool fSetConditions(vdtFileSet& project, const bInt& row, bString& message) override;
    bool fSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message) override;
    // A new frameConvertPass.
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet& project, int index,
                                               bool preConvert) override;
};
