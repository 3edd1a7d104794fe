// The label check of the dialogs' screenshots on small dialogs of its own: each fault it must
// see, and a dialog whose labels all fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dialogs/LabelCheck.h"
#include "zButton.h"
#include "zFormDialog.h"
#include "zKitTest.h"
#include "zStaticText.h"

namespace {

// Builds a fresh dialog for each case, lets the case put its controls on it, and hands the
// dialog's widget to unreadableLabels. The faults that come back are joined into one text, which
// must be empty for the case that fits and must contain the case's fault otherwise. The rectangles
// give left, top, right and bottom.
constexpr unsigned kShown = WS_CHILD | WS_VISIBLE;

// Ends each fault with a line break, which keeps several apart in a failure's output. No faults
// give an empty text.
std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults) {
        all += fault + "\n";
    }
    return all;
}

TEST(UnreadableLabels, SeesEachFaultAndPassesLabelsThatFit) {
    // Controls in pixels on a dialog of 200 by 100 units (some 330 by 200 pixels).
    const struct {
        const char* what;
        std::function<void(zWindow*)> make;
        const char* fault;  // empty: no fault
    } kCases[] = {
        {"labels that fit",
         [](zWindow* d) {
             new zPushButton(d, zRect{10, 10, 90, 34}, kShown | BS_PUSHBUTTON, 1, "Cancel");
             new zStaticText(d, zRect{10, 40, 300, 56}, kShown, 101, "Default Folder for Projects");
             new zCheckBox(d, zRect{10, 60, 300, 80}, kShown | BS_AUTOCHECKBOX, 174,
                           "&Apply these style mappings globally");
         },
         ""},
        {"a narrow push button",
         [](zWindow* d) {
             // 30 pixels across (10 to 40) for the label that had 80 (10 to 90) in the case that
             // fits.
             new zPushButton(d, zRect{10, 10, 40, 34}, kShown | BS_PUSHBUTTON, 2, "Cancel");
         },
         "push button 2 \"Cancel\": needs"},
        {"a wrapped static text one line high",
         [](zWindow* d) {
             new zStaticText(d, zRect{10, 10, 80, 24}, kShown, 101, "Default Folder for Projects");
         },
         "static text 101 \"Default Folder for Projects\": needs"},
        {"a check box whose text runs into a button",
         [](zWindow* d) {
             // The check box is wide enough for its text, up to 300, but the button covers it from
             // 120 on.
             new zCheckBox(d, zRect{10, 10, 300, 30}, kShown | BS_AUTOCHECKBOX, 174,
                           "&Apply these style mappings globally");
             new zPushButton(d, zRect{120, 8, 180, 32}, kShown | BS_PUSHBUTTON, 123, "Delete");
         },
         "check box 174 \"&Apply these style mappings globally\": runs into control 123"},
        {"a group box title under a radio button",
         [](zWindow* d) {
             // The title sits at the box's top edge, at 10, and the radio button covers 8 to 28.
             new zPushButton(d, zRect{10, 10, 300, 120}, kShown | BS_GROUPBOX, -1, "User Options");
             new zPushButton(d, zRect{14, 8, 200, 28}, kShown | BS_AUTORADIOBUTTON, 195, "&View");
         },
         "group box -1 \"User Options\": runs into control 195"},
        {"a static text past the dialog's edge",
         [](zWindow* d) {
             // Starts at 340, to the right of a dialog some 330 pixels wide.
             new zStaticText(d, zRect{340, 10, 480, 26}, kShown, 110, "Style:");
         },
         "cut off by the edge"},
    };
    for (const auto& test : kCases) {
        zFormDialog dialog(nullptr, "Labels", zRect{0, 0, 200, 100},
                           WS_POPUP | WS_CAPTION | WS_SYSMENU);
        test.make(&dialog);
        const std::string faults = joined(unreadableLabels(zKitTest::widget(&dialog)));
        if (std::string(test.fault).empty()) {
            EXPECT_EQ(faults, "") << test.what;
        } else {
            // Looks for a part of the text only, so the measured sizes, which depend on the font,
            // stay out of the comparison.
            EXPECT_NE(faults.find(test.fault), std::string::npos) << test.what << ":\n" << faults;
        }
    }
}

}  // namespace
