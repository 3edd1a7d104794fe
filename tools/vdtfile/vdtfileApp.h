// The application object vdtfile runs under: no option store, a string table holding the texts
// the model logs, and a log that keeps each message for the command to print.
#pragma once

#include <vector>

#include "app/bApp.h"

class vdtfileApp : public bApp {
  public:
    struct Logged {
        int level;
        bString text;
    };

    vdtfileApp();

    void fLogMsg(const bString& msg, const bInt& level) override;
    const bString& fLoadString(unsigned id) override;

    const std::vector<Logged>& aLogged() const { return logged_; }

  private:
    std::vector<Logged> logged_;
    bString loaded_;
};
