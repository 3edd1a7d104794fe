// frameMifDisplayTexts: the display forms of the MIF texts that the reader decodes for the passes
// (tags, names, paths). A document repeats its tags and names many times, every generation reads
// every chapter several times over, and a chapter's formats are mostly the book's: the forms are
// kept for the conversion setting they were made under, across the reads of one thread, each
// made only once.
//
// The setting is everything the conversion depends on: the engine's language (its display
// encoding and default MIF encoding), the program kind, the document's UTF-8 flag and, for MIF
// before version 8, the document's MIF encoding. A text asked for under another setting starts
// the store afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FMUEncoding.h"
#include "bString.h"
#include "bpTextMap.h"

class frameApp;

class frameMifDisplayTexts {
  public:
    // Beyond this many bytes of texts and forms the store starts again: a document's distinct
    // tags and names fit many times over, and hostile input cannot make it grow without bound.
    static constexpr std::size_t kLimit = std::size_t{16} << 20;

    // The store of the calling thread.
    static frameMifDisplayTexts& sfForThread();

    // `body`, a string's body as MIF writes it, in the display encoding of the engine's current
    // application object, for a document with the MIF encoding `encoding` whose literal text
    // is UTF-8 or not; replaces `text`.
    void fToDisplay(std::string_view body, const bString& encoding, bool utf8, bString& text);

    // How many texts went through the conversion since the thread began, for tests.
    std::uint64_t aConversions() const { return mConversions; }

  private:
    // A set of ASCII bytes.
    class AsciiSet {
      public:
        void fAdd(unsigned char byte) { mBits[byte >> 6] |= std::uint64_t{1} << (byte & 63); }
        bool fHas(unsigned char byte) const {
            return byte < 128 && ((mBits[byte >> 6] >> (byte & 63)) & 1U) != 0;
        }

      private:
        std::uint64_t mBits[2] = {0, 0};
    };

    // Whether the store was made under the setting of `app` with this encoding and flag.
    bool fServes(const frameApp& app, const bString& encoding, bool utf8) const;
    // Starts the store afresh for that setting.
    void fSelect(frameApp& app, const bString& encoding, bool utf8);
    // The conversion itself, under the store's setting.
    void fConvert(frameApp& app, const bString& mif, bString& text);
    // The printable ASCII bytes the setting's conversion leaves as they are.
    AsciiSet fProbeKept(frameApp& app);

    // The setting.
    bool mValid = false;
    std::string mLanguage;
    FTextEncodingT mDisplay{};
    int mAppType = 0;
    bool mUTF8 = false;
    std::string mEncoding;

    // Most tags and names are plain ASCII, which the conversion of every encoding the system
    // reads leaves alone: a text of the bytes the setting keeps (never the backslash, which
    // starts an escape) is its own display form, without a look-up.
    AsciiSet mKept;
    bpTextMap<std::string> mForms;
    std::size_t mBytes = 0;
    std::uint64_t mConversions = 0;
};
