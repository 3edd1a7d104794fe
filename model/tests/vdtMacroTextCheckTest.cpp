// The installed text check: installing, replacing and removing it, and the stop when none is
// installed.
#include <gtest/gtest.h>

#include "vdtMacroTextCheck.h"

namespace {

// Fails every text that holds "!", at the offset of the first one.
class BangCheck : public vdtMacroTextCheck {
  public:
    bool fValidateText(const bString& text, unsigned& errorPosition, bString& message) override {
        const std::size_t bang = text.view().find('!');
        errorPosition = bang == std::string_view::npos ? 0 : static_cast<unsigned>(bang);
        message = bang == std::string_view::npos ? "" : "bang";
        return bang == std::string_view::npos;
    }
    bool fValidateName(const bString& name, unsigned& errorPosition, bString& message) override {
        return fValidateText(name, errorPosition, message);
    }
};

TEST(vdtMacroTextCheck, ServesTheInstalledCheckUntilReplaced) {
    BangCheck first;
    BangCheck second;
    vdtMacroTextCheck* const before = vdtMacroTextCheck::sfInstall(&first);
    EXPECT_EQ(&vdtMacroTextCheck::sfInstalled(), &first);
    EXPECT_EQ(vdtMacroTextCheck::sfInstall(&second), &first);

    unsigned position = 9;
    bString message;
    EXPECT_FALSE(vdtMacroTextCheck::sfInstalled().fValidateText("ab!", position, message));
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(message, "bang");

    EXPECT_EQ(vdtMacroTextCheck::sfInstall(nullptr), &second);
    EXPECT_DEATH(vdtMacroTextCheck::sfInstalled(), "vdtMacroTextCheck: no text check installed");
    vdtMacroTextCheck::sfInstall(before);
}

}  // namespace
