// frameCopyingEngine: the engine as far as the passes reach it, for the tests and tools that run
// without FrameMaker. A document's or book's MIF is the file itself, copied under a new name in
// the folder (as the engine copies a source given as MIF, here without relocating its paths);
// nothing is sent to FrameMaker and no conversion pass is made. It is the installed engine for
// its lifetime and puts back the one it replaced.
#pragma once

#include <memory>

#include "passes/framePassEngine.h"

class frameCopyingEngine : public framePassEngine {
  public:
    frameCopyingEngine();
    ~frameCopyingEngine() override;
    frameCopyingEngine(const frameCopyingEngine&) = delete;
    frameCopyingEngine& operator=(const frameCopyingEngine&) = delete;

    // A MIF without a name gets a new one in `folder`, from "mif" and the extension "mif".
    bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                        bString& message) override;
    bool fSetConditions(vdtFileSet& project, const bInt& row, bString& message) override;
    bool fSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message) override;
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet& project, int index,
                                               bool preConvert) override;

  private:
    framePassEngine* mPrevious;
};
