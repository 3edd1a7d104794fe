// The engine the MIF passes reach once framepEnableEngine() has run: a document's MIF made
// through the pass base, here from MIF given directly, so without FrameMaker, and the conversion
// pass.
#include <gtest/gtest.h>

#include <string>

#include "LinkTestSupport.h"
#include "MifMakeTestSupport.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "convert/frameConvertPass.h"
#include "frameTracePass.h"
#include "mifmake/framepPassEngine.h"
#include "passes/framePassEngine.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

using namespace mifmaketest;

TEST(framepPassEngineTest, APassMakesADocumentsMifInTheTemporaryFolder) {
    bpEnableRuntimeObjects();
    bpEnablePlatformRuntimeObjects();
    vdtpEnableModelClasses();
    unsetenv("DISPLAY");
    LinkFixture link;
    ASSERT_NE(dynamic_cast<framepPassEngine*>(&framePassEngine::sfInstalled()), nullptr);

    Scratch scratch;
    const std::string source = scratch.fWrite("D/a.mif", "<MIFFile 9.00>\n");
    const std::string temp = scratch.fFolder("Temp");
    vdtFileSet project;
    project.fConstruct();
    project.Options().fSetTempDir(folder(temp));
    auto* document = new vdtFile;
    document->fConstruct();
    document->FileInfo() = file(source);
    project.Files().fInsertData(bInt(1), document);

    frameTracePass pass(project, 1, bFile());
    ASSERT_TRUE(pass.CreateMif(1)) << pass.aError();
    const bFile& made = project.Files().Data().fAt(1).TempFile();
    EXPECT_EQ(std::filesystem::path(made.aAbsPath().data()).parent_path(), temp);
    EXPECT_EQ(readAll(made.aAbsPath().data()), "<MIFFile 9.00>\n");
    EXPECT_EQ(namesIn(temp), std::set<std::string>{made.basename().data()});

    // The conversion pass of the drivers is the engine's.
    EXPECT_NE(dynamic_cast<frameConvertPass*>(
                  framePassEngine::sfInstalled().fNewConvertPass(project, 1, false).get()),
              nullptr);
}

}  // namespace
