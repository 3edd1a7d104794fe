// The fixture of the client's runs on the X display in DISPLAY (test.sh runs them under Xvfb):
// the stand-in's in-process session as the API's host, the binding property removed before and
// after each test, and a raw peer of the link that a test drives from inside a service step.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "FM5VService.h"
#include "FakePrograms.h"
#include "XlibWindows.h"
#include "fdkApi.h"
#include "fdkSession.h"
#include "link/framepBinding.h"
#include "link/vfcHost.h"
#include "link/vfcRPC.h"

// A session whose service steps a test can watch and drive: `onStep` runs at the start of every
// step (numbered from 1), and the first initialisation is held back for `heldSteps` steps.
class DrivenSession : public fdkSession {
  public:
    std::vector<fdkEvent> fService(long mask, long& ready) override {
        ++steps;
        if (onStep) {
            onStep(steps);
        }
        std::vector<fdkEvent> events = fdkSession::fService(mask, ready);
        std::vector<fdkEvent> delivered;
        if (steps > heldSteps) {
            delivered.swap(held);
        }
        for (const fdkEvent& event : events) {
            (event.kind == fdkEvent::Initialize && steps <= heldSteps ? held : delivered)
                .push_back(event);
        }
        return delivered;
    }

    int heldSteps = 0;
    std::function<void(int)> onStep;
    int steps = 0;

  private:
    std::vector<fdkEvent> held;
};

// One connection to the link, sending a request's bytes as they are given.
class RawPeer {
  public:
    RawPeer(const std::string& binding, const std::string& bytes, bool closeWriting = false) {
        const std::size_t colon = binding.find(':');
        sockaddr_in address{};
        if (colon == std::string::npos ||
            !vfcpResolveAddress(bString(binding.substr(colon + 1)),
                                bString(binding.substr(0, colon)), address)) {
            return;
        }
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(bytes.size())) {
            ::close(fd);
            fd = -1;
            return;
        }
        if (closeWriting) {
            ::shutdown(fd, SHUT_WR);
        }
    }
    ~RawPeer() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool aConnected() const { return fd >= 0; }
    // Whether anything has come back yet.
    bool fAnswered() const {
        pollfd one{fd, POLLIN, 0};
        return fd >= 0 && ::poll(&one, 1, 0) > 0;
    }
    // Everything the client sent until it closed the connection.
    std::string fReply() const {
        std::string reply;
        char buffer[256];
        ssize_t n;
        while (fd >= 0 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            reply.append(buffer, static_cast<std::size_t>(n));
        }
        return reply;
    }

  private:
    int fd = -1;
};

// A request framed as the link frames it.
inline std::string framed(const std::string& payload) {
    return vfcpFrame::fField(payload.size()).data() + payload;
}

class ClientDisplayTest : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        if (!property.fOpen()) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        property.fDelete();
        gbInitialized = false;
        FA_bailout = 0;
        fdkSetHost(&session);
    }
    void TearDown() override {
        fdkSetHost(nullptr);
        property.fDelete();
        FakeProgramTest::TearDown();
    }

    // The property as the main program reads it; empty when there is none.
    std::string fBinding() {
        bString value;
        property.fRead(value);
        return std::string(value.view());
    }

    framepBinding property;
    DrivenSession session;
};
