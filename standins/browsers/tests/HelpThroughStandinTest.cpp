// The help client reaching the desktop's opener through the stand-ins, with nothing of its own
// changed: it probes "netscape", its remote command is refused, and it starts "netscape URL".
// The opener gets the stand-in's forwarding page, which sends the browser on to the topic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FakePrograms.h"
#include "VMHelp.h"

TEST(HelpThroughStandinTest, AHelpPageReachesTheDesktopOpener) {
    char pattern[] = "/tmp/helpstandin.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string log = root + "/xdg-open.log";
    fakeprog::writeScript(root + "/xdg-open", fakeprog::logRunText(log));
    {
        // The stand-ins' folder last, as the launcher puts it; the system's tools between.
        fakeprog::PathScope path(root + ":/usr/bin:/bin:" + PAGESMITH_SOURCE_DIR +
                                 "/standins/browsers");
        ASSERT_EQ(VMHelp_Startup("file:///i/helpdocs/en/vmhelp.htm"), 0);
        EXPECT_EQ(VMHelp_DisplayHelp("user_guide", "preferences"), 0);
        EXPECT_EQ(VMHelp_Shutdown(), 0);
    }
    const fakeprog::Runs runs = fakeprog::awaitRuns(log, 1);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 1u);
    const std::string page = fakeprog::readFile(runs[0][0]);
    EXPECT_NE(page.find("location.replace(\"file:///i/helpdocs/en/"
                        "vmhelp.htm?context=user_guide&topic=preferences&single=true\");"),
              std::string::npos)
        << page;
    std::filesystem::remove(runs[0][0]);
    std::filesystem::remove_all(root);
}
