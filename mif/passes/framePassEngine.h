// framePassEngine: what the passes need of the conversion engine, which this folder may not call
// directly: making a document's MIF through FrameMaker, sending a document's conditions and
// cross-reference formats to FrameMaker, and making the conversion pass for the reader's
// drivers. The engine implements it and installs it at program start; tests and tools install
// stand-ins.
//
// While no engine is installed, sfInstalled() answers with a stand-in whose every operation
// fails with a message saying so and makes nothing.
#pragma once

#include <memory>

#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"

class framePass;
class vdtFileSet;

class framePassEngine {
  public:
    virtual ~framePassEngine() = default;

    // Has FrameMaker save the source document as MIF in `folder`. An empty `mif` means "choose
    // a name there", and the chosen name is written back into it. True when the MIF exists
    // afterwards; false with the reason in `message`.
    virtual bool fCreateMifFile(const bFile& source, const bFile& folder, bFile& mif,
                                bString& message) = 0;
    // Sends the shown conditions of the document in row `row` to FrameMaker for its temporary
    // MIF. `message` is emptied, and on failure holds the reason.
    virtual bool fSetConditions(vdtFileSet& project, const bInt& row, bString& message) = 0;
    // Sends the document's cross-reference formats, in order, to FrameMaker for its temporary
    // MIF; the same contract.
    virtual bool fSetXRefFormats(vdtFileSet& project, const bInt& row, bString& message) = 0;
    // The conversion pass over the document in row `index`, for the pre-conversion when
    // `preConvert`; null when none can be made.
    virtual std::unique_ptr<framePass> fNewConvertPass(vdtFileSet& project, int index,
                                                       bool preConvert) = 0;

    // Makes `engine` the one the passes use from now on and gives the one it replaces (null
    // when none was installed). The engine is borrowed: it must stay until another replaces
    // it; null removes it.
    static framePassEngine* sfInstall(framePassEngine* engine);
    // The installed engine, or the stand-in that fails every request.
    static framePassEngine& sfInstalled();

  private:
    static framePassEngine* smInstalled;
};
