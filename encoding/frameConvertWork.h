// The work areas of whole-text conversions, kept with their capacity from one text to the next.
// A conversion that took fresh text-sized blocks for every string (the UTF-16 form, the mapped
// units, the encoded bytes) would free them among the small records that a document's
// conversion keeps for its whole length; the allocator could hand little of that back, and a
// process converting long strings would grow with their length instead of holding one string's
// worth of work space.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "FMUEncoding.h"
#include "bString.h"

class frameConvertWork {
  public:
    // An area whose capacity grew past this many units or bytes for one long text is given
    // back when the conversion that needed it ends, so a rare huge string pins no memory.
    static constexpr std::size_t keptLimit = 64 * 1024;

    frameConvertWork() = default;
    frameConvertWork(const frameConvertWork&) = delete;
    frameConvertWork& operator=(const frameConvertWork&) = delete;
    ~frameConvertWork();

    // The zero-terminated bytes decoded into the unit area as FMUCvStrToUni decodes them (as
    // FMUCvCombStrToUni from FrameRoman and `from` when `combine`); null when there are none or
    // none of them decodes. Valid until this area's next decoding.
    unsigned short* fDecode(FTextEncodingT from, bool combine, const char* bytes);
    // The zero-terminated units encoded as FMUCvUniToStr encodes them, replacing `out`'s text in
    // the capacity it has; false, with `out` empty, when nothing encodes.
    bool fEncode(FTextEncodingT to, const unsigned short* units, bString& out);
    // Mapped units under construction; the user empties it first.
    std::vector<unsigned short>& aMapped() { return mapped_; }
    // A text with its MIF escapes decoded; the user replaces its content.
    std::string& aPlain() { return plain_; }
    // Gives back every area that grew past keptLimit.
    void fTrim();

    // The capacities in units and bytes of the decoding, mapping and encoding areas, for tests.
    std::size_t aUnitCapacity() const { return static_cast<std::size_t>(unitCapacity_); }
    std::size_t aMappedCapacity() const { return mapped_.capacity(); }
    std::size_t aByteCapacity() const { return static_cast<std::size_t>(byteCapacity_); }
    // The bytes all of its areas hold.
    std::size_t aKeptBytes() const {
        return (aUnitCapacity() + aMappedCapacity()) * sizeof(unsigned short) + aByteCapacity() +
               plain_.capacity();
    }

  private:
    // Grows an area of malloc'ed elements to hold at least `count`; false when it cannot.
    template <class Element>
    static bool fReserve(Element*& area, int& capacity, std::size_t count);
    // Adopts what an FMU string routine gave back for `area`: the routine either filled the
    // area or released it and handed over another.
    template <class Element>
    static Element* fAdopt(Element* given, Element*& area, int& capacity, int reported);

    unsigned short* units_ = nullptr;
    int unitCapacity_ = 0;
    unsigned char* bytes_ = nullptr;
    int byteCapacity_ = 0;
    std::vector<unsigned short> mapped_;
    std::string plain_;
};

// One set of work areas for every level of nested conversions: mapping a character may expand
// macro text that converts text of its own while the outer text is still being mapped.
class frameConvertWorkLevels {
  public:
    // The work areas of one conversion, the next level down, for as long as it lives; they are
    // trimmed when it ends.
    class Scope {
      public:
        explicit Scope(frameConvertWorkLevels& levels);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();
        frameConvertWork& aWork() { return work_; }

      private:
        frameConvertWorkLevels& levels_;
        frameConvertWork& work_;
    };

    // The number of levels made so far, for tests.
    std::size_t aLevels() const { return levels_.size(); }
    // The areas of a level made so far, for tests.
    const frameConvertWork& aLevel(std::size_t level) const { return *levels_.at(level); }
    // The bytes the areas of every level hold.
    std::size_t aKeptBytes() const;

  private:
    frameConvertWork& fEnter();
    std::vector<std::unique_ptr<frameConvertWork>> levels_;
    std::size_t depth_ = 0;
};
