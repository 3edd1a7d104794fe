// vdtEol: the line-ending conversions of template texts between their stored form (LF), the
// form the user interface shows and the project's chosen line ending. Each changes the text in
// place, replacing every match from left to right, and returns it.
#pragma once

#include "bString.h"

class vdtEol {
  public:
    vdtEol() = delete;

    // Every LF, CR LF and CR becomes one LF.
    static bString& Normalize(bString& text);
    // Every LF, CR LF and CR becomes `eol`.
    static bString& FromAnyPlatformConvert(bString& text, const bString& eol);
    // Every LF becomes the line ending the user interface shows, which is LF on this platform.
    static bString& DisplayConvert(bString& text);
};
