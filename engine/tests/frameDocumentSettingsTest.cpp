// Pushing a document's conditions and cross-reference formats to FrameMaker over a small
// project: what is sent, in which order, and which flags change whatever the result.
#include <gtest/gtest.h>

#include <string>

#include "LinkTestSupport.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "mifmake/frameDocumentSettings.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

// Runs frameSetConditions and frameSetXRefFormats on a project of two documents, with a Listener
// at the other end of the link to record what is sent. SetUp fills document 1 and clears the
// flags, useAddress points the link at the listener, and the call under test sends its request.
// The tests join or stop the listener before they read its requests, then check the message and
// the scan flags of the defaults and documents.
class DocumentSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        // A project's members are made through the object factory.
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
        for (int row : {1, 2}) {
            auto* document = new vdtFile;
            document->fConstruct();
            const std::string name = "/d/doc" + std::to_string(row);
            document->FileInfo() = bFile(bPathType::eNative, bString(name + ".fm"), bString());
            document->TempFile() = bFile(bPathType::eNative, bString(name + ".mif"), bString());
            project.Files().fInsertData(bInt(row), document);
        }
        // Inserted out of order and with two names that differ only in case: the request must hold
        // Alpha, alpha, beta, so the rows are sorted with capitals first and neither spelling
        // swallows the other.
        for (const char* name : {"beta", "Alpha", "alpha"}) {
            first().Conditions().Show().fInsertData(new bString(name), new bInt(0));
        }
        // A hidden condition, which must not turn up in the request.
        first().Conditions().Hide().fInsertData(new bString("Hidden"), new bInt(0));
        // These formats are not in alphabetical order, and the request must keep them as inserted:
        // Zeta, Empty, Alpha. The empty text goes out as a line of one space, so it cannot be
        // taken for the empty line that ends the request.
        first().aXRefFormats().fInsert(bString("Zeta"), bString("<$paratext>"));
        first().aXRefFormats().fInsert(bString("Empty"), bString());
        first().aXRefFormats().fInsert(bString("Alpha"), bString("page <$pagenum>"));
        // Start from clear flags, so that one found set later was set by the call under test.
        fClearFlags();
    }
    vdtFile& first() { return project.Files().Data().fAt(1); }
    void fClearFlags() {
        for (vdtFile* document : fEveryDocument()) {
            document->fSetNeedsScan(false);
            document->fSetNeedsConvertScan(false);
        }
    }
    // Starts at row 0, so the row of the defaults is covered along with the documents and the two
    // defaults files.
    std::vector<vdtFile*> fEveryDocument() {
        std::vector<vdtFile*> all = {&project.DefaultsFirstFile(), &project.DefaultsLastFile()};
        for (int row = 0; row < project.Files().aRows(); ++row) {
            all.push_back(&project.Files().Data().fAt(row));
        }
        return all;
    }
    // The address is held in static members, not in the project, so a test sets it before it sends
    // and sets it again to move to another listener.
    void useAddress(const std::string& host, const std::string& port) {
        framepPlatformCmd::smHost = bString(host);
        framepPlatformCmd::smPort = bString(port);
    }

    LinkFixture link;
    vdtFileSet project;
    bString message;
};

TEST_F(DocumentSettings, ConditionsGoInRowOrderAndMarkTheProject) {
    Listener listener;
    useAddress(listener.host, listener.port);
    ASSERT_TRUE(frameSetConditions(project, bInt(1), message));
    EXPECT_EQ(message, "");
    listener.fJoin();
    ASSERT_EQ(listener.requests.size(), 1u);
    // The request names the document by its TempFile, the .mif, while the messages below name it
    // by its FileInfo, doc1.fm.
    EXPECT_EQ(listener.requests[0], "Set Conditions\n/d/doc1.mif\nAlpha\nalpha\nbeta\n\n");
    EXPECT_TRUE(first().aNeedsScan());
    EXPECT_FALSE(project.Files().Data().fAt(2).aNeedsScan());
    for (vdtFile* document : fEveryDocument()) {
        EXPECT_TRUE(document->aNeedsConvertScan());
    }

    // A link that fails marks the same, and says why.
    fClearFlags();
    // Nothing is expected to listen on this port, so the link fails before a request can be
    // answered.
    useAddress("127.0.0.1", "1");
    EXPECT_FALSE(frameSetConditions(project, bInt(1), message));
    // The message is built from the file's name, the link's own reason and then the step that
    // failed, in that order.
    EXPECT_EQ(message, "doc1.fm: " + std::string(frameLinkMsg::sfEnglish(kMsgFrameNoLink)) +
                           frameLinkMsg::sfEnglish(kMsgFrameConditionsFailed));
    EXPECT_TRUE(first().aNeedsScan());
    for (vdtFile* document : fEveryDocument()) {
        EXPECT_TRUE(document->aNeedsConvertScan());
    }
}

TEST_F(DocumentSettings, FormatsGoInTableOrderAndChangeNoFlag) {
    Listener listener;
    useAddress(listener.host, listener.port);
    ASSERT_TRUE(frameSetXRefFormats(project, bInt(1), message));
    EXPECT_EQ(message, "");
    listener.fJoin();
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_EQ(listener.requests[0],
              "Set XRefFormats\n/d/doc1.mif\nZeta\n<$paratext>\nEmpty\n \nAlpha\npage "
              "<$pagenum>\n\n");
    for (vdtFile* document : fEveryDocument()) {
        EXPECT_FALSE(document->aNeedsScan());
        EXPECT_FALSE(document->aNeedsConvertScan());
    }

    // This listener is reached but the call still fails, so the reason is kMsgFrameError and not
    // the kMsgFrameNoLink of an address nobody answers.
    Listener failing("Frame");
    useAddress(failing.host, failing.port);
    EXPECT_FALSE(frameSetXRefFormats(project, bInt(1), message));
    EXPECT_EQ(message, "doc1.fm: " + std::string(frameLinkMsg::sfEnglish(kMsgFrameError)) +
                           frameLinkMsg::sfEnglish(kMsgFrameXRefFormatsFailed));
}

// Row 0 holds the defaults, never a document; past the last row there is none.
TEST_F(DocumentSettings, RowsWithoutADocumentSendNothing) {
    Listener listener("None", 4);
    useAddress(listener.host, listener.port);
    for (int row : {0, 3, -1}) {
        // Preset so that the empty message afterwards proves the call cleared it, even though it
        // returned false without sending.
        message = "old";
        EXPECT_FALSE(frameSetConditions(project, bInt(row), message)) << row;
        EXPECT_EQ(message, "");
        message = "old";
        EXPECT_FALSE(frameSetXRefFormats(project, bInt(row), message)) << row;
        EXPECT_EQ(message, "");
    }
    // No request is expected to arrive, so the listener is stopped, not joined, before its list is
    // read.
    listener.fStop();
    EXPECT_TRUE(listener.requests.empty());
    for (vdtFile* document : fEveryDocument()) {
        EXPECT_FALSE(document->aNeedsScan());
        EXPECT_FALSE(document->aNeedsConvertScan());
    }
}

}  // namespace
