// fmhost's session mode as FrameMaker is started: placed as $FMHOME/bin/maker, with a
// registration of the test client, driven through its control socket. Every wait is on a control
// answer or on a process's end.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "FdkTestSupport.h"
#include "FmhostSession.h"
#include "ToolRun.h"

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::toolPath;

namespace {

// Gives each test a home folder of its own, in which fmhost stands as bin/maker and one client is
// registered. SessionDriver brings what starts the session, talks to it and waits for it; SetUp
// only prepares the folder, and a test calls fStart once its files are in place.
class FmhostSessionTest : public ::testing::Test, protected fmhosttest::SessionDriver {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/fmhost-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home = pattern;
        std::filesystem::create_directories(home + "/bin");
        std::filesystem::create_symlink(toolPath("fmhost"), home + "/bin/maker");
        fRegister("TESTclient " + toolPath("fdk_test_client") + "\n");
    }
    void TearDown() override {
        // The session is ended before its folder goes, since it keeps its socket and log there.
        fKill();
        std::filesystem::remove_all(home);
    }
    void fRegister(const std::string& lines) { fdkWriteAll(home + "/fmhost.clients", lines); }

    void fStart() { fLaunch(home + "/bin/maker"); }
};

}  // namespace

TEST_F(FmhostSessionTest, AClientIsStartedServedAndEndedWithTheSession) {
    fStart();
    // The command is answered once the client's callback returned; the first initialisation
    // came before it.
    tooltest::ToolRun run = fCtl("command TESTclient 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "ok\n");
    EXPECT_NE(fCtl("console").output.find("TESTclient\n"), std::string::npos);
    EXPECT_EQ(fCtl("alerts").output, "0\tcmd 1\nok\n");
    EXPECT_NE(fCtl("trace").output.find("TESTclient\tF_ApiClientName\t\t\"TESTclient\"\n"),
              std::string::npos);
    EXPECT_EQ(fCtl("menus").output,
              "menu\tTESTMenu\tTest\n  command\t1\tTESTCommand\tTest...\n"
              "bar\t!MakerMainMenu\tTESTMenu\nok\n");
    // A refused command is answered with a line that starts with "error", and the ctl run ends
    // with status 1 instead of 0.
    run = fCtl("nonsense");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "error unknown command \"nonsense\"\n");
    run = fCtl("command Nobody 1");
    EXPECT_EQ(run.output, "error no client Nobody\n");

    run = fCtl("quit");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "ok\n");
    EXPECT_EQ(fWait(), 0);
    const std::string log = fdkReadAll(home + "/fmhost.log");
    EXPECT_NE(log.find("console\tTESTclient\n"), std::string::npos);
    EXPECT_NE(log.find("alert\t0\tcmd 1\n"), std::string::npos);
    EXPECT_NE(log.find("trace\tTESTclient\tF_ApiShutDown\t\t\n"), std::string::npos);
    EXPECT_NE(log.find("TESTclient (pid"), std::string::npos);
    EXPECT_NE(log.find(") ended with exit status 0\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fControl()));
}

TEST_F(FmhostSessionTest, TheSessionNeedsAHomeItCanUse) {
    const std::string maker = shellWord(home + "/bin/maker");
    tooltest::ToolRun run = runCommand("env -u FMHOME " + maker + " 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage: fmhost"), std::string::npos);

    // The folder exists, so only the length stands in the way: 18 characters of home, a slash and
    // 100 letters make 119, while a Unix socket's path on Linux has room for 108.
    const std::string deep = home + "/" + std::string(100, 'd');
    std::filesystem::create_directories(deep);
    run = runCommand("FMHOME=" + shellWord(deep) + " " + maker + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("too long for a socket"), std::string::npos) << run.output;

    // A file in the socket's place is never removed.
    fdkWriteAll(fControl(), "mine\n");
    run = runCommand("FMHOME=" + shellWord(home) + " " + maker + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("exists and is not a socket"), std::string::npos) << run.output;
    EXPECT_EQ(fdkReadAll(fControl()), "mine\n");

    run = runCommand(shellWord(toolPath("fmhost")) + " ctl " + shellWord(home + "/none.ctl") +
                     " clients 2>&1");
    EXPECT_EQ(run.status, 2);
}

TEST_F(FmhostSessionTest, RegistrationProblemsAreReportedAndSkipped) {
    fdkWriteAll(home + "/plain", "not a program\n");
    fRegister(
        "# the test client, and clients that cannot start\n"
        "\n"
        "TESTclient " +
        toolPath("fdk_test_client") +
        "\n"
        "Missing " +
        home +
        "/no-such-program\n"
        "Plain plain\n"
        "Lonely\n"
        "TESTclient /bin/true\n");
    fStart();
    EXPECT_EQ(fCtl("command TESTclient 1").status, 0);
    const std::string console = fCtl("console").output;
    for (const std::string& line : std::vector<std::string>{
             "fmhost: client Missing: " + home + "/no-such-program is missing\n",
             "fmhost: client Plain: " + home + "/plain is not executable\n",
             "line 6: client Lonely names no program\n",
             "line 7: client TESTclient is registered twice\n"}) {
        EXPECT_NE(console.find(line), std::string::npos) << line << console;
    }
    const std::string clients = fCtl("clients").output;
    EXPECT_EQ(clients.find("Missing"), std::string::npos);
    EXPECT_NE(clients.find("\trunning\n"), std::string::npos);
}

TEST_F(FmhostSessionTest, AMalformedMessageDisconnectsItsClientOnly) {
    // Two clients run the same program, so that the second one shows whether the session goes on
    // after the first has misbehaved.
    fRegister("TESTclient " + toolPath("fdk_test_client") + "\nOther " +
              toolPath("fdk_test_client") + "\n");
    fStart();
    // Command 2 makes the client send the malformed message. The waiting control call gets an
    // error answer when the channel is closed, so it does not hang.
    const tooltest::ToolRun run = fCtl("command TESTclient 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "error client TESTclient is gone\n");
    // Its channel closed, the client sees its session gone and ends by itself.
    EXPECT_EQ(fCtl("end TESTclient").output, "ok\n");
    const std::string clients = fCtl("clients").output;
    EXPECT_NE(
        clients.find("TESTclient\t" + std::to_string(fClientPid("TESTclient")) + "\tended 0\n"),
        std::string::npos)
        << clients;
    EXPECT_NE(fCtl("console").output.find(
                  "fmhost: client TESTclient sent a malformed message; its channel is closed\n"),
              std::string::npos);
    EXPECT_EQ(fCtl("command Other 5").output, "ok\n");
    EXPECT_EQ(fCtl("command TESTclient 1").output, "error client TESTclient is gone\n");
}

TEST_F(FmhostSessionTest, KilledClientsAndEndedClients) {
    fRegister("TESTclient " + toolPath("fdk_test_client") + "\nOther " +
              toolPath("fdk_test_client") + "\n");
    fStart();
    ASSERT_EQ(fCtl("command TESTclient 1").status, 0);
    const pid_t client = fClientPid("TESTclient");
    ASSERT_GT(client, 0);
    ::kill(client, SIGKILL);
    // The answer comes after the session has noted the client's end, so "killed 9" can be read
    // without a race.
    EXPECT_EQ(fCtl("end TESTclient").output, "ok\n");
    EXPECT_NE(fCtl("clients").output.find("TESTclient\t" + std::to_string(client) + "\tkilled 9\n"),
              std::string::npos);
    // "end" sends "QUIT" to that client alone.
    EXPECT_EQ(fCtl("end Other").output, "ok\n");
    EXPECT_NE(fCtl("clients").output.find("\tended 0\n"), std::string::npos);
    EXPECT_NE(fCtl("console").output.find("was killed by signal 9\n"), std::string::npos);
    EXPECT_EQ(fCtl("quit").output, "ok\n");
    EXPECT_EQ(fWait(), 0);
}

// Kills the session so that it cannot tell its clients, and checks that a client ends by itself
// with status 0 when its channel breaks. The subreaper setting outlives this test: it holds for
// the whole process.
TEST_F(FmhostSessionTest, AClientOfAKilledSessionEnds) {
    // Orphaned clients come to this process, so that their end can be waited for.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    fStart();
    ASSERT_EQ(fCtl("command TESTclient 1").status, 0);
    const pid_t client = fClientPid("TESTclient");
    ASSERT_GT(client, 0);
    ::kill(pid, SIGKILL);
    // Here -1 stands for an end other than a normal exit. This wait also has to come before the
    // waitpid below: the client becomes a child of this process only when the session is gone.
    EXPECT_EQ(fWait(), -1);
    int status = 0;
    ASSERT_EQ(::waitpid(client, &status, 0), client);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FmhostSessionTest, TheSessionEndsOnAClientsCloseAndOnSignals) {
    fStart();
    // Command 3 makes the client close the session. Refused, its F_ApiClose gives -1 in the trace
    // and the session goes on; allowed, the same command ends the session with status 0.
    EXPECT_EQ(fCtl("refuse-quit on").output, "ok\n");
    EXPECT_EQ(fCtl("command TESTclient 3").output, "ok\n");
    EXPECT_NE(fCtl("trace").output.find("TESTclient\tF_ApiClose\t0,0\t-1\n"), std::string::npos);
    EXPECT_EQ(fCtl("refuse-quit off").output, "ok\n");
    EXPECT_EQ(fCtl("command TESTclient 3").output, "ok\n");
    EXPECT_EQ(fWait(), 0);
    EXPECT_NE(fdkReadAll(home + "/fmhost.log").find(") ended with exit status 0\n"),
              std::string::npos);

    // A second session starts in the same home. The command's answer shows that it is up and its
    // client served before SIGTERM is sent, which then ends it like a quit, with status 0.
    fStart();
    ASSERT_EQ(fCtl("command TESTclient 1").status, 0);
    ::kill(pid, SIGTERM);
    EXPECT_EQ(fWait(), 0);
}

TEST_F(FmhostSessionTest, SettingsAndReports) {
    const std::string doc = home + "/doc.mif";
    fdkWriteAll(doc, kFdkDocument);
    const std::string other = home + "/other.mif";
    fdkWriteAll(other, kFdkDocument);
    std::filesystem::remove(home + "/fmhost.clients");
    fStart();
    // The commands run in this order in one session, and "docs" reports what the earlier ones
    // left: doc as handle 5, other as 6, view-only because "readonly" came before it was opened,
    // and the untitled book as 7 with an empty path. The failing commands use up no handle.
    const struct {
        std::string command;
        std::string output;
    } cases[] = {
        {"open-user " + doc, "ok\n"},
        {"readonly " + other, "ok\n"},
        {"active doc " + other, "ok\n"},
        {"active book " + doc, "error " + doc + " is not a book\n"},
        {"active book untitled", "ok\n"},
        {"active doc none", "ok\n"},
        {"active page x", "error usage: active doc|book PATH|untitled|none\n"},
        {"open-user " + home + "/missing.mif", "error cannot open " + home + "/missing.mif\n"},
        {"no-defaults open", "ok\n"},
        {"no-defaults all", "error usage: no-defaults open|save|none\n"},
        {"ps-delay x", "error usage: ps-delay SECONDS\n"},
        {"ps-delay 2", "ok\n"},
        {"refuse-quit maybe", "error usage: refuse-quit on|off\n"},
        {"fail-save " + doc, "ok\n"},
        {"fail-update " + doc, "ok\n"},
        // Handles 1 to 4 are the main menu bars.
        {"docs", "5\tuser\t-\t" + doc + "\n6\tuser\tview-only\t" + other + "\n7\tuser\t-\t\nok\n"},
        {"clients", "ok\n"},
        {"alerts", "ok\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fCtl(c.command).output, c.output) << c.command;
    }
    EXPECT_NE(fCtl("console").output.find("fmhost: no client registration"), std::string::npos);
    EXPECT_EQ(fCtl("quit").output, "ok\n");
    EXPECT_EQ(fWait(), 0);
}

TEST_F(FmhostSessionTest, PeersOfAnotherUserGetNoAnswer) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "switching to another user id needs root";
    }
    fStart();
    ASSERT_EQ(fCtl("command TESTclient 1").status, 0);
    // Let the other user reach the socket, so that the session's own check is what refuses it.
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(fControl().c_str(), 0666), 0);
    // Sends one line as user 65534 from a child process and gives back its exit code: 0 for no
    // answer, 100 if the user could not be switched, 101 if the connection failed, 102 if anything
    // was answered, and -1 if the child did not exit normally.
    const auto asNobody = [&](const std::string& line) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first: once the user id is no longer root's, the process may not
            // change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(100);
            }
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, fControl().c_str(), fControl().size() + 1);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::_exit(101);
            }
            ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char buffer[256];
            // A closed connection gives 0 and a reset one -1; both mean that no answer came.
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            ::_exit(n <= 0 ? 0 : 102);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(asNobody("refuse-quit on\n"), 0);
    EXPECT_EQ(asNobody("quit\n"), 0);
    // The client still runs, so the quit above had no effect; and the close below can only succeed
    // if "refuse-quit on" had none either.
    EXPECT_EQ(fCtl("clients").output.find("\trunning\n") != std::string::npos, true);
    // Nothing changed: the client may still end the session.
    EXPECT_EQ(fCtl("command TESTclient 3").output, "ok\n");
    EXPECT_EQ(fWait(), 0);
}
