// frameGifParameters: the four device parameters of the system's GIF output, which templates
// give as "-d" switches among the device options: "transparent", "interlaced", "webpalette" and
// "transcolor" (the transparent colour as red x 65536 + green x 256 + blue).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bString.h"

class frameGifParameters {
  public:
    int aTransparent() const { return transparent_; }
    int aInterlaced() const { return interlaced_; }
    int aWebPalette() const { return webPalette_; }
    int aTransColor() const { return transColor_; }

    // True when `word` sets one of the four: "-d" or "-D", the name, then the end of the word
    // or "=" or "#" and the value. Its value is kept for fRead; a later word of the same name
    // replaces it, as a later switch does in Ghostscript.
    bool fTake(const bString& word);
    // Reads the kept values as the device reads its parameters: a value that is no integer
    // (none at all, a real, a name) leaves that parameter as it was.
    void fRead();

    // A PostScript integer: an optional sign and decimal digits, or a radix number
    // "base#digits" with a base from 2 to 36, within the range of an int.
    static bool sfReadInteger(std::string_view text, int& value);

  private:
    struct Entry;
    static const Entry smEntries[];

    int transparent_ = 0;
    int interlaced_ = 0;
    int webPalette_ = 0;
    int transColor_ = 0xFFFFFF;
    // The value texts of the words taken, in the order of smEntries; empty for a parameter
    // not given and for a word without a value.
    std::optional<std::string> given_[4];
};
