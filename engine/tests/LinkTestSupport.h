// What the tests of the FrameMaker link share: an application object with the link's English
// messages that records logged lines, status texts and GUI updates, the engine's application
// object with its command's platform part on a clock that never sleeps, and a listener on this
// host that records each request and answers it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/bpTextTableApp.h"
#include "bInt.h"
#include "frameApp.h"
#include "frameLinkMessages.h"
#include "framepEnableEngine.h"
#include "link/framepLinkClock.h"
#include "link/framepPlatformCmd.h"
#include "link/vfcRPC.h"
#include "mifmake/frameMifMessages.h"
#include "read/frameMifReadMessages.h"

// The English texts of the link's messages, of MIF creation's and of the MIF reader's.
inline const char* engineEnglish(unsigned id) {
    if (const char* text = frameLinkMsg::sfEnglish(id)) {
        return text;
    }
    const char* text = frameMifMsg::sfEnglish(id);
    return text != nullptr ? text : frameMifReadMsg::sfEnglish(id);
}

class LinkTestApp : public bpTextTableApp {
  public:
    // The texts come from `lookup`; the link's and MIF creation's by default.
    explicit LinkTestApp(Lookup lookup = engineEnglish)
        : bpTextTableApp("Test", "Link", "1.0", lookup) {}
    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.emplace_back(level.aValue(), std::string(msg.view()));
    }
    void fStartStatus(const bString& msg) override {
        fSetStartStatus(msg);
        statuses.emplace_back(msg.view());
    }
    void fEndStatus() override {
        bString current;
        fSetEndStatus(current);
        ++endedStatuses;
    }
    void fUpdateNoAbort() override { ++updates; }

    std::vector<std::pair<int, std::string>> logged;
    std::vector<std::string> statuses;
    int endedStatuses = 0;
    // Read by a test's own threads while the link waits.
    std::atomic<int> updates{0};
};

// A clock whose pauses take no time: each runs the test's step with the pause's number
// (counted from 1), so that a test writes a file step by step.
class StepClock : public framepLinkClock {
  public:
    void fPause() override {
        ++pauses;
        if (onPause) {
            onPause(pauses);
        }
    }
    int pauses = 0;
    std::function<void(int pause)> onPause;
};

// The application objects of one test, with an empty address cache.
struct LinkFixture {
    LinkTestApp app;
    frameApp engine{(framepEnableEngine(), vdtApp::eMainProgram)};
    StepClock* clock;
    LinkFixture() {
        framepPlatformCmd::smHost = bString();
        framepPlatformCmd::smPort = bString();
        auto owned = std::make_unique<StepClock>();
        clock = owned.get();
        platform().fSetClock(std::move(owned));
    }
    frameCommand& command() { return engine.aCommand(); }
    framepPlatformCmd& platform() {
        return *static_cast<framepPlatformCmd*>(engine.aCommand().aPlatform());
    }
};

// Listens on the first free port of this host and serves `count` exchanges on a thread of its
// own, answering each with `reply` and keeping the request's payload. `onRequest`, when given,
// runs with each payload before the reply goes out, as the client's work would.
class Listener {
  public:
    explicit Listener(std::string reply = "None", int count = 1,
                      std::function<void(const std::string&)> onRequest = nullptr)
        : reply_(std::move(reply)) {
        EXPECT_TRUE(listen_.fConstruct(port_));
        bString text;
        port = std::string(port_.fAsString(text).view());
        host = std::string(listen_.aHostname().view());
        thread_ = std::thread([this, count, onRequest] {
            // Each accept waits one second; a test's requests come well within ten.
            for (int served = 0, waits = 0; served < count && waits < 10 && !stop_; ++waits) {
                vfcRPCReply exchange;
                bString request;
                if (exchange.fConnect(bInt(listen_.aFD()), request)) {
                    requests.emplace_back(request.view());
                    if (onRequest) {
                        onRequest(requests.back());
                    }
                    exchange.fReply(bString(reply_));
                    ++served;
                }
            }
        });
    }
    ~Listener() { fStop(); }
    // Waits until the listener has served its exchanges or given up.
    void fJoin() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Ends the listening within a second, served or not.
    void fStop() {
        stop_ = true;
        fJoin();
    }
    std::string address() const { return host + ":" + port; }

    std::string host;
    std::string port;
    std::vector<std::string> requests;

  private:
    std::string reply_;
    vfcSockListen listen_;
    bInt port_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
