// What the tests of the scan step share: an engine that sets conditions and formats on
// request, and a project whose document in row 1 is scanned from a MIF text or file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MifReadSupport.h"
#include "document/vdtFile.h"
#include "naming/vdtTagInfo.h"
#include "passes/framePassEngine.h"
#include "read/frameMif.h"
#include "scaninfo/frameScanInfo.h"

namespace scantest {

// The engine as far as the scan step reaches it: it sets conditions and formats by running
// `onSet` and answering `succeed`, and counts the calls.
class StandInEngine : public framePassEngine {
  public:
    bool fCreateMifFile(const bFile&, const bFile&, bFile&, bString& message) override {
        message = "No MIF is made here.";
        return false;
    }
    bool fSetConditions(vdtFileSet&, const bInt&, bString& message) override {
        ++conditionCalls;
        return fAnswer(message);
    }
    bool fSetXRefFormats(vdtFileSet&, const bInt&, bString& message) override {
        ++formatCalls;
        return fAnswer(message);
    }
    std::unique_ptr<framePass> fNewConvertPass(vdtFileSet&, int, bool) override { return {}; }

    std::function<void()> onSet;
    bool succeed = true;
    int conditionCalls = 0;
    int formatCalls = 0;

  private:
    bool fAnswer(bString& message) {
        if (onSet) {
            onSet();
        }
        message = succeed ? bString() : bString("FrameMaker did not answer.");
        return succeed;
    }
};

class ScanPassTest : public passtest::MifRead {
  protected:
    void SetUp() override {
        passtest::MifRead::SetUp();
        mPrevious = framePassEngine::sfInstall(&standIn);
    }
    void TearDown() override {
        framePassEngine::sfInstall(mPrevious);
        passtest::MifRead::TearDown();
    }

    // Scans `mif` as the temporary MIF of the document in row 1.
    bool scan(const std::string& mif) {
        writeFile("doc.mif", mif);
        return scanFile(file("doc.mif"));
    }
    bool scanFile(const bFile& mif) {
        document(1).TempFile() = mif;
        frameMif reader(project);
        const bool result = reader.ScanMIF(1);
        error = std::string(reader.error.view());
        return result;
    }

    const frameScanInfo& record() {
        const bString key(framePass::FileScanInfo);
        const auto* found =
            dynamic_cast<const frameScanInfo*>(document(1).aRunTime().findValue(&key));
        EXPECT_NE(found, nullptr);
        static const frameScanInfo none;
        return found != nullptr ? *found : none;
    }
    const vdtScan& results() { return document(1).aScan(); }

    // The anchor paragraph registered for a link name of the document, or -1.
    int registered(const char* name) {
        bool missing = false;
        bString text;
        std::uint32_t number = 0;
        if (!project.aLinkInfo().fLookupTagInfo(document(1).FileInfo(), bString(name), missing,
                                                text, number)) {
            return -1;
        }
        return std::stoi(std::string(text.view()));
    }

    StandInEngine standIn;
    std::string error;

  private:
    framePassEngine* mPrevious = nullptr;
};

}  // namespace scantest
