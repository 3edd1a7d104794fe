// The client's role by its registered name: the command or menu it installs at the first
// initialisation, and what its command raises or starts.
#include <cstdlib>
#include <optional>

#include "ClientDisplayTest.h"
#include "FM5VMenu.h"
#include "PrivateDisplay.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr const char* kMainTitle = "Velmora Rezivizer Ivadadoz Uziziza";

// The install root's variable, set or unset for one test and restored after it.
class RootScope {
  public:
    explicit RootScope(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("ZUVEZIZUDEZ")) {
            old_ = old;
        }
        if (value) {
            ::setenv("ZUVEZIZUDEZ", value->c_str(), 1);
        } else {
            ::unsetenv("ZUVEZIZUDEZ");
        }
    }
    ~RootScope() {
        if (old_) {
            ::setenv("ZUVEZIZUDEZ", old_->c_str(), 1);
        } else {
            ::unsetenv("ZUVEZIZUDEZ");
        }
    }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

  private:
    std::optional<std::string> old_;
};

class FM5VMenuTest : public ClientDisplayTest {
  protected:
    // A program in the scratch "bin" folder that logs its runs.
    std::string fRecorder(const std::string& name) {
        const std::string log = path(name + ".log");
        fakeprog::writeScript(bin + "/" + name, fakeprog::logRunText(log));
        return log;
    }
    std::vector<std::pair<std::string, int>> fAlerts() const { return session.aAlerts(); }
};

}  // namespace

TEST_F(FM5VMenuTest, TheFirstInitialisationInstallsWhatTheClientNameAsksFor) {
    const std::vector<std::string> bars = {"!MakerMainMenu", "!QuickMakerMainMenu", "!BookMainMenu",
                                           "!QuickBookMainMenu"};
    auto menuRows = [&](const std::string& tag, const std::string& label) {
        Rows rows = {{"menu", "VMVelmoraMenu", "Velmora"}, {"  command", "1", tag, label}};
        for (const std::string& bar : bars) {
            rows.push_back({"bar", bar, "VMVelmoraMenu"});
        }
        return rows;
    };
    const struct {
        const char* client;
        Rows rows;
    } cases[] = {
        {"VMPPEx", menuRows("VMProfessional", "Professional Edition...")},
        {"VMACx", menuRows("VMTessellonClient", "Tessellon Client...")},
        {"DODAZx", {{"command", "1", "DODAZ", "Velmora Standard Edition..."}}},
        {"OTHERx", {}},
        {"VMAx", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        DrivenSession fresh;
        fdkSetHost(&fresh);
        fresh.fSetClientName(c.client);
        gbInitialized = false;
        F_ApiInitialize(2);
        EXPECT_FALSE(gbInitialized);
        EXPECT_TRUE(fresh.fMenuRows().empty());
        F_ApiInitialize(1);
        EXPECT_TRUE(gbInitialized);
        EXPECT_EQ(fresh.fMenuRows(), c.rows);
        bool noted = false;
        for (const std::string& line : fresh.aTrace()) {
            noted = noted || line.find("F_ApiNotification\t27,1") != std::string::npos;
        }
        EXPECT_EQ(noted, !c.rows.empty());
    }
    fdkSetHost(&session);
}

// The command looks for the main program's window among every window of the display: these
// run on a display of their own, where no other test's main window can answer.
TEST_F(FM5VMenuTest, TheMainProgramsWindowIsRaisedElseTheProgramStarted) {
    const PrivateDisplay display;
    ASSERT_TRUE(display.aReady());
    session.fSetClientName("DODAZx");
    const RootScope installRoot(root);
    const std::string log = fRecorder("pagesmith");
    {
        TitledWindow longer(std::string(kMainTitle) + " 2");
        TitledWindow exact(kMainTitle);
        ASSERT_TRUE(exact.aCreated());
        F_ApiCommand(1);
        EXPECT_TRUE(exact.fMapped());
        EXPECT_TRUE(exact.fOnTop());
        EXPECT_FALSE(longer.fMapped());
        EXPECT_TRUE(fakeprog::settledRuns(log, 0).empty());
        // Commands the client never defined do nothing.
        F_ApiCommand(2);
    }
    {
        TitledWindow longer(std::string(kMainTitle) + " 2");
        F_ApiCommand(1);
        EXPECT_FALSE(longer.fMapped());
        EXPECT_EQ(fakeprog::settledRuns(log, 1), fakeprog::Runs{{}});
    }
    EXPECT_TRUE(fAlerts().empty());
}

TEST_F(FM5VMenuTest, AProgramThatCannotStartIsReportedByAnAlert) {
    const PrivateDisplay display;
    ASSERT_TRUE(display.aReady());
    session.fSetClientName("DODAZx");
    const fakeprog::PathScope emptyPath(bin);
    {
        const RootScope unset(std::nullopt);
        F_ApiCommand(1);
    }
    {
        // The sibling program along PATH, by its bare name.
        session.fSetClientName("VMPPEtest");
        const RootScope empty(std::string(""));
        const std::string log = fRecorder("pagepress");
        F_ApiCommand(1);
        EXPECT_EQ(fakeprog::settledRuns(log, 1), fakeprog::Runs{{}});
    }
    const std::vector<std::pair<std::string, int>> alerts = {
        {"FrameMaker was unable to launch\nVelmora Rezivizer Ivadadoz Uziziza.", 3}};
    EXPECT_EQ(fAlerts(), alerts);
}

TEST_F(FM5VMenuTest, TheMapClientStartsOnTheActiveBookOrDocumentAsOneArgument) {
    session.fSetClientName("VMACx");
    const RootScope installRoot(root);
    // A shell reading the path would make X in the working folder.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(root);
    const std::string folder = path("a \"book\" $(touch X)");
    std::filesystem::create_directory(folder);
    const std::string book = folder + "/my book.book";
    std::ofstream(book, std::ios::binary | std::ios::trunc)
        << "<BookFile 7.00>\n<Book 8.00>\n<BookComponent <FileName `<c\\>ch1.fm'>>\n";
    const std::string document = path("doc.fm");
    std::ofstream(document, std::ios::binary) << "<MIFFile 2015>\n";

    F_ApiCommand(1);
    session.fSetActive(session.fNewUntitled(false));
    F_ApiCommand(1);
    // No program yet: the start fails.
    session.fSetActive(session.fUserOpens(document));
    F_ApiCommand(1);
    const std::vector<std::pair<std::string, int>> alerts = {
        {"Please open a book or file to use\nVelmora Tessellon Client.", 0},
        {"Please save the book or file to launch\nVelmora Tessellon Client.", 0},
        {"FrameMaker was unable to launch\nVelmora Tessellon Client.", 3}};
    EXPECT_EQ(fAlerts(), alerts);

    // The active book comes before the active document.
    const std::string log = fRecorder("pageclient");
    const fdkObj opened = session.fUserOpens(book);
    ASSERT_NE(opened, 0u);
    session.fSetActive(opened);
    F_ApiCommand(1);
    EXPECT_EQ(fakeprog::settledRuns(log, 1), fakeprog::Runs{{book}});
    EXPECT_FALSE(std::filesystem::exists(path("X")));
    std::filesystem::current_path(working);
    EXPECT_EQ(fAlerts().size(), alerts.size());
}
