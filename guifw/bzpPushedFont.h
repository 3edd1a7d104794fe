// A font pushed on a display for one scope: current from construction until the scope ends.
#pragma once

#include "zDisplay.h"
#include "zFontSpec.h"

class bzpPushedFont {
  public:
    bzpPushedFont(zDisplay* display, const zFontSpec& font) : display_(display) {
        display_->pushFont(font);
    }
    ~bzpPushedFont() { display_->popFont(); }
    bzpPushedFont(const bzpPushedFont&) = delete;
    bzpPushedFont& operator=(const bzpPushedFont&) = delete;

  private:
    zDisplay* display_;
};
