// How the client reads a request text: its lines, the command by exact comparison, the two
// parameters.
#include <gtest/gtest.h>

#include "frameComReply.h"

TEST(frameReadRequestTest, ReadsTheCommandAndTwoParametersFromTheNonEmptyLines) {
    const struct {
        std::string request;
        frameMsgToks::CmdToken command;
        const char* param1;
        const char* param2;
    } cases[] = {
        {"Gen PSFile\n/t/one.mif\n/t/one.ps\n", frameMsgToks::eCmdGenImageFile, "/t/one.mif",
         "/t/one.ps"},
        {"Gen MifFile\n/d/a b.fm\n/d/a b.mif\n", frameMsgToks::eCmdGenMifFile, "/d/a b.fm",
         "/d/a b.mif"},
        {"View File\n/d/doc.fm\n\n", frameMsgToks::eCmdViewFile, "/d/doc.fm", ""},
        {"Set Conditions\n/d/x.mif\n\n", frameMsgToks::eCmdSetConditions, "/d/x.mif", ""},
        {"Set XRefFormats\n/d/x.mif\nPage\n \n", frameMsgToks::eCmdSetXRefFormats, "/d/x.mif",
         "Page"},
        {"Shutdown\n\n\n", frameMsgToks::eCmdShutdown, "", ""},
        // Empty lines do not count, wherever they stand; lines past the third are not read.
        {"\n\nGen MifFile\n\n/d/doc.fm\n\n\n/d/doc.mif\nmore\n", frameMsgToks::eCmdGenMifFile,
         "/d/doc.fm", "/d/doc.mif"},
        {"Gen MifFile\n/d/doc.fm", frameMsgToks::eCmdGenMifFile, "/d/doc.fm", ""},
        // The command line is compared byte for byte.
        {"shutdown\n\n\n", frameMsgToks::eCmdUnknown, "", ""},
        {"Shutdown \n\n\n", frameMsgToks::eCmdUnknown, "", ""},
        {" View File\n/d\n", frameMsgToks::eCmdUnknown, "/d", ""},
        {"Shutdown\r\n\n\n", frameMsgToks::eCmdUnknown, "", ""},
        {"Unknown\n\n", frameMsgToks::eCmdUnknown, "", ""},
        {std::string("Shutdown\0\n", 10), frameMsgToks::eCmdUnknown, "", ""},
        {"", frameMsgToks::eCmdUnknown, "", ""},
        {"\n\n\n", frameMsgToks::eCmdUnknown, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        bString param1 = "stale";
        bString param2 = "stale";
        EXPECT_EQ(frameReadRequest(bString(c.request), param1, param2), c.command);
        EXPECT_EQ(param1, bString(c.param1));
        EXPECT_EQ(param2, bString(c.param2));
    }
}
