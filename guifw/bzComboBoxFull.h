// bzComboBoxFull: an editable combo box that keeps the edit text the program gave it. The kit's
// own updates of the list (a selection it makes while the entries change) may replace the edit
// text; the text set here is put back once those have run.
#pragma once

#include <memory>
#include <vector>

#include "bString.h"
#include "zListBox.h"

class zOneShotTimer;

class bzComboBoxFull : public zComboBoxFull {
  public:
    // How long after setEditText the text is put back.
    static constexpr int restoreMilliseconds = 200;

    // An editable combo box in `parent` at `exterior` (pixels) holding `entries` in order.
    bzComboBoxFull(zWindow* parent, const zRect& exterior, int id,
                   const std::vector<bString>& entries, unsigned style = WS_VISIBLE | WS_TABSTOP);
    ~bzComboBoxFull() override;

    // Shows `text` at once and remembers it; 200 ms later (a later call restarting the wait)
    // timerCallback puts it back.
    void setEditText(const bString& text);
    // Sets the remembered text into the control twice, unless a call is already running.
    void timerCallback();

    const bString& aEditText() const { return editText_; }

  private:
    bString editText_;
    std::unique_ptr<zOneShotTimer> timer_;
};
