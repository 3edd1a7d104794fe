// The application object macroeval runs under: no option store, and the texts of the messages
// the template parser reads, served from a table of the tool's own until the program's resource
// tables exist.
#pragma once

#include "app/bApp.h"

namespace macroeval {

class MacroevalApp : public bApp {
  public:
    MacroevalApp();
    // The table's text of the id; the empty text for any other id.
    const bString& fLoadString(unsigned id) override;

  private:
    bString text_;
};

}  // namespace macroeval
