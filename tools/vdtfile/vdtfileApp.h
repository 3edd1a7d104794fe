// The application object vdtfile runs under: the main program's identity, no option store, a
// string table holding the texts the model logs, and a log that keeps each message for the
// command to print.
#pragma once

#include <vector>

#include "app/bpTextTableApp.h"

class vdtfileApp : public bpTextTableApp {
  public:
    struct Logged {
        int level;
        bString text;
    };

    vdtfileApp();

    void fLogMsg(const bString& msg, const bInt& level) override;

    const std::vector<Logged>& aLogged() const { return logged_; }

  private:
    std::vector<Logged> logged_;
};
