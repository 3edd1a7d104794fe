// The installed text check: installing, replacing and removing it, and the stop when none is
// installed.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "styles/vdtMacroTextCheck.h"

namespace {

using modeltest::BangCheck;

// Installs two checks in turn and expects the served check to follow, the previous one to be
// returned, and a request with none installed to end the process.
TEST(vdtMacroTextCheck, ServesTheInstalledCheckUntilReplaced) {
    BangCheck first;
    BangCheck second;
    vdtMacroTextCheck* const before = vdtMacroTextCheck::sfInstall(&first);
    EXPECT_EQ(&vdtMacroTextCheck::sfInstalled(), &first);
    EXPECT_EQ(vdtMacroTextCheck::sfInstall(&second), &first);

    // Starts at 9 so that the 2, the index of the "!", must come from the check.
    unsigned position = 9;
    bString message;
    EXPECT_FALSE(vdtMacroTextCheck::sfInstalled().fValidateText("ab!", position, message));
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(message, "bang");

    EXPECT_EQ(vdtMacroTextCheck::sfInstall(nullptr), &second);
    EXPECT_DEATH(vdtMacroTextCheck::sfInstalled(), "vdtMacroTextCheck: no text check installed");
    // Puts the earlier check back, since the local ones end with this test.
    vdtMacroTextCheck::sfInstall(before);
}

}  // namespace
