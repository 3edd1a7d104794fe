// fa.pagelink as FrameMaker starts it: fmhost placed as $FMHOME/bin/maker with registrations of
// the built program, the link driven with framelink and raw requests, the session with fmhost's
// control socket.
#include <fcntl.h>
#include <signal.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "ClientDisplayTest.h"
#include "FmClientTestSupport.h"
#include "FmhostSession.h"
#include "ToolRun.h"

using tooltest::runCommand;
using tooltest::shellWord;
using tooltest::toolPath;

namespace {

// The TCP ports a process listens on, from its socket descriptors and the kernel's table.
std::vector<int> listeningPorts(pid_t pid) {
    // Two kernel views are joined by socket inode: the process's descriptor links name the inodes
    // it holds, and the TCP table gives each inode's state and port.
    std::vector<std::string> inodes;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    // With an error code, a process folder that cannot be opened gives an empty range instead of
    // an exception, and the result is then an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.rfind("socket:[", 0) == 0) {
            // The prefix has 8 characters and the closing bracket 1: "socket:[12345]" has 14, so 5
            // are taken from position 8, giving "12345".
            inodes.push_back(target.substr(8, target.size() - 9));
        }
    }
    std::vector<int> ports;
    std::istringstream table(fakeprog::readFile("/proc/net/tcp"));
    std::string line;
    // The first line of the table holds the column headings.
    std::getline(table, line);
    while (std::getline(table, line)) {
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
        std::istringstream fields(line);
        std::string sl, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> sl >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        // State 0A is a listening socket, so accepted and outgoing connections of the same process
        // are left out.
        if (state == "0A" && std::find(inodes.begin(), inodes.end(), inode) != inodes.end()) {
            // The port follows the colon in hexadecimal: "0100007F:041A" gives 041A, which is
            // 1050.
            ports.push_back(std::stoi(local.substr(local.find(':') + 1), nullptr, 16));
        }
    }
    return ports;
}

// The display fixture supplies the scratch folders and the binding property; SessionDriver
// launches the session as a separate process and steers it.
class FaPagelinkSessionTest : public ClientDisplayTest, protected fmhosttest::SessionDriver {
  protected:
    void SetUp() override {
        ClientDisplayTest::SetUp();
        // A skip in the base's SetUp returns only from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped()) {
            return;
        }
        // The client runs in a process of its own here, so the in-process session the base
        // installed is taken out again.
        fdkSetHost(nullptr);
        home = root;
        std::filesystem::create_symlink(toolPath("fmhost"), bin + "/maker");
    }
    void TearDown() override {
        // The session goes first, since the base then deletes the property and the scratch folder
        // that its processes use.
        fKill();
        ClientDisplayTest::TearDown();
    }

    // Registers the built client under each name and starts the session as FrameMaker is
    // started; returns once every client serves (a command of no meaning to it was answered).
    void fStart(const std::vector<std::string>& names) {
        // The registrations, one "name program" line per client, must be on disk before the
        // launch.
        std::string lines;
        for (const std::string& name : names) {
            lines += name + " " + toolPath("fa.pagelink") + "\n";
        }
        std::ofstream(home + "/fmhost.clients") << lines;
        fLaunch(bin + "/maker");
        // A fatal failure inside fLaunch returns only from fLaunch, so it is checked before any
        // control command is sent.
        if (HasFatalFailure()) {
            return;
        }
        for (const std::string& name : names) {
            ASSERT_EQ(fCtl("command " + name + " 7").output, "ok\n");
        }
    }
    // The address is read from the property at each call, so the request goes to whichever client
    // is published at that moment. Error output is folded in to show up in failure messages.
    tooltest::ToolRun fFramelink(const std::string& arguments) const {
        return runCommand(shellWord(toolPath("framelink")) + " send --address " +
                          shellWord(fBindingNow()) + " " + arguments + " 2>&1");
    }
    std::string fBindingNow() const {
        bString value;
        framepBinding().fRead(value);
        return std::string(value.view());
    }
};

}  // namespace

TEST_F(FaPagelinkSessionTest, TheClientServesTheLinkUntilShutdownEndsTheSession) {
    fStart({"DODAZpagesmith"});
    EXPECT_EQ(fCtl("console").output, "Velmora Publisher fa.pagelink 7.0\nok\n");
    const std::string binding = fBinding();
    const std::size_t colon = binding.find(':');
    ASSERT_NE(colon, std::string::npos) << binding;
    EXPECT_GE(std::stoi(binding.substr(colon + 1)), 1050);

    vfcRPC raw;
    // The binding reads host:port but fConstruct takes the port first, so "host:1050" is passed as
    // "1050" and "host".
    ASSERT_TRUE(
        raw.fConstruct(bString(binding.substr(colon + 1)), bString(binding.substr(0, colon))));
    bString reply;
    // fConnect succeeds although the command is refused: the exchange itself worked, and the
    // refusal is in the reply, which comes without its length field.
    ASSERT_TRUE(raw.fConnect("shutdown\n\n\n", reply));
    EXPECT_EQ(reply, bString("RPC"));

    std::ofstream(path("doc.fm"), std::ios::binary) << kFmTestDocument;
    tooltest::ToolRun run =
        fFramelink("mif " + shellWord(path("doc.fm")) + " " + shellWord(path("out.mif")));
    EXPECT_EQ(run.output.substr(0, 9), "result 1\n") << run.output;
    const std::string mif = fakeprog::readFile(path("out.mif"));
    EXPECT_NE(mif.find("<MIFFile"), std::string::npos);
    // The blank after the word matters: it matches the variables placed in the text but not
    // <VariableFormats or <VariableName, which may remain in the output.
    EXPECT_EQ(mif.find("<Variable "), std::string::npos);

    run = fFramelink("shutdown");
    EXPECT_EQ(run.output.substr(0, 9), "result 1\n") << run.output;
    EXPECT_EQ(fWait(), 0);
    bString left;
    EXPECT_FALSE(property.fRead(left)) << left.data();
    const std::string log = fakeprog::readFile(home + "/fmhost.log");
    const std::size_t end = log.find("client DODAZpagesmith (pid ");
    ASSERT_NE(end, std::string::npos) << log;
    // The search starts at this client's own entry, so an exit status logged earlier cannot
    // satisfy it.
    EXPECT_NE(log.find(") ended with exit status 0\n", end), std::string::npos) << log;
}

TEST_F(FaPagelinkSessionTest, OfTwoClientsEachTakesBackOnlyItsOwnBinding) {
    fStart({"DODAZa", "DODAZb"});
    const std::string binding = fBinding();
    // Either client may have published last, so the port in the property is matched against each
    // process's listening port to tell which one is named.
    const int published = std::stoi(binding.substr(binding.find(':') + 1));
    std::string named;
    std::string other;
    std::vector<int> all;
    for (const std::string name : {"DODAZa", "DODAZb"}) {
        const std::vector<int> ports = listeningPorts(fClientPid(name));
        ASSERT_EQ(ports.size(), 1u) << name;
        all.push_back(ports[0]);
        (ports[0] == published ? named : other) = name;
    }
    ASSERT_NE(all[0], all[1]);
    // If neither port matched, both names would have gone to other and this one would be empty.
    ASSERT_FALSE(named.empty());
    ASSERT_FALSE(other.empty());

    // The client that is not named ends first and must leave the property alone; ending the named
    // one then removes it.
    EXPECT_EQ(fCtl("end " + other).output, "ok\n");
    EXPECT_EQ(fBinding(), binding);
    EXPECT_EQ(fCtl("end " + named).output, "ok\n");
    bString left;
    EXPECT_FALSE(property.fRead(left)) << left.data();
    // The session outlives its clients: it still answers and quits normally after both have ended.
    EXPECT_EQ(fCtl("quit").output, "ok\n");
    EXPECT_EQ(fWait(), 0);
}

TEST_F(FaPagelinkSessionTest, AClientOfNoRoleInstallsNothingAndStillServes) {
    fStart({"OTHERx"});
    // A bare "ok" with no rows before it means that nothing was installed.
    EXPECT_EQ(fCtl("menus").output, "ok\n");
    EXPECT_EQ(fFramelink("shutdown").output.substr(0, 9), "result 1\n");
    EXPECT_EQ(fWait(), 0);
}
