// The fixture of the link's tests on the X display in DISPLAY (test.sh runs them under Xvfb).
// Each test writes the display's one binding property, removed before and after it, and runs
// with PATH holding only its own scratch "bin" folder and FMHOME unset: nothing a test does can
// start a real FrameMaker, only the fake programs it writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "FakePrograms.h"
#include "link/framepBinding.h"

class LinkDisplayTest : public fakeprog::FakeProgramTest {
  protected:
    void SetUp() override {
        FakeProgramTest::SetUp();
        if (!publisher_.fOpen()) {
            GTEST_SKIP() << "no X display in DISPLAY";
        }
        publisher_.fDelete();
        path_.emplace(bin);
        if (const char* home = std::getenv("FMHOME")) {
            fmhome_ = home;
        }
        unsetenv("FMHOME");
    }
    void TearDown() override {
        publisher_.fDelete();
        if (fmhome_) {
            setenv("FMHOME", fmhome_->c_str(), 1);
        }
        path_.reset();
        FakeProgramTest::TearDown();
    }

    // Writes the property through a connection of its own, as the client program does.
    void fPublish(const std::string& value) { ASSERT_TRUE(publisher_.fWrite(bString(value))); }
    // A fake FrameMaker at `file` that logs each of its starts in makerLog() and does no more.
    void fFakeMaker(const std::string& file) const {
        fakeprog::writeScript(file, fakeprog::logRunText(makerLog()));
    }
    std::string makerLog() const { return path("maker.log"); }

    framepBinding publisher_;

  private:
    std::optional<fakeprog::PathScope> path_;
    std::optional<std::string> fmhome_;
};
