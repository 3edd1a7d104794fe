// The application object macroeval runs under: no option store, and the English texts of the
// messages the template parser reads.
#pragma once

#include "app/bApp.h"

namespace macroeval {

class MacroevalApp : public bApp {
  public:
    MacroevalApp();
    // The parser's English text of the id; the empty text for any other id.
    const bString& fLoadString(unsigned id) override;

  private:
    bString text_;
};

}  // namespace macroeval
