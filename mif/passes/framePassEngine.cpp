#include "passes/framePassEngine.h"

#include "passes/framePass.h"

namespace {

// What answers while no engine is installed: a program that reads MIF without the engine (a
// tool, a test) gets a clear failure instead of a crash, and nothing is made.
class frameNoPassEngine final : public framePassEngine {
  public:
    bool fCreateMifFile(const bFile&, const bFile&, bFile&, bString& message) override {
        return fFail(message);
    }
    bool fSetConditions(vdtFileSet&, const bInt&, bString& message) override {
        return fFail(message);
    }
    bool fSetXRefFormats(vdtFileSet&, const bInt&, bString& message) override {
        return fFail(message);
    }
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet&, int, bool) override { return {}; }

  private:
    static bool fFail(bString& message) {
        message = "No conversion engine is installed.";
        return false;
    }
};

}  // namespace

framePassEngine* framePassEngine::smInstalled = nullptr;

framePassEngine* framePassEngine::sfInstall(framePassEngine* engine) {
    framePassEngine* previous = smInstalled;
    smInstalled = engine;
    return previous;
}

framePassEngine& framePassEngine::sfInstalled() {
    static frameNoPassEngine none;
    return smInstalled != nullptr ? *smInstalled : none;
}
