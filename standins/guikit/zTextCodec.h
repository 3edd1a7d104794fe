// The text boundary of the kit. The toolkit works in Unicode; the system's texts are bytes.
// Every text the kit takes or gives is display text, in the display encoding of the interface
// language (resource texts, texts from MIF, templates and projects, messages). A text that can be
// a path or a file name also has a file-text form in the locale's codeset, which is how the file
// system names it.
//
// Both conversions are lossless: a byte that begins no valid character decodes to U+DC00 plus
// the byte and encodes back to that byte, so any byte string survives a trip through a widget.
// A character the encoding cannot hold (one the user typed) encodes to "?".
#pragma once

#include <string>
#include <string_view>

#include "FMUEncoding.h"
#include "bString.h"

class zTextCodec {
  public:
    explicit zTextCodec(FTextEncodingT encoding) : encoding_(encoding) {}
    FTextEncodingT encoding() const { return encoding_; }

    std::u16string decode(std::string_view bytes) const;
    bString encode(std::u16string_view text) const;

    // The display codec: ISO-8859-1 until the program sets the display encoding, once, before
    // its first window.
    static zTextCodec display();
    static void setDisplayEncoding(FTextEncodingT encoding);
    // The file-name codec: the encoding of the process locale's codeset.
    static zTextCodec file();

  private:
    FTextEncodingT encoding_;
};
