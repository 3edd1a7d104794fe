// The application object macroeval runs under: no option store, and the English texts of the
// messages the template parser reads (the empty text for any other id).
#pragma once

#include "app/bpTextTableApp.h"

namespace macroeval {

class MacroevalApp : public bpTextTableApp {
  public:
    MacroevalApp();
};

}  // namespace macroeval
