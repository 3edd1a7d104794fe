// Whole strings through the encoding table: bytes to UTF-16, UTF-16 to bytes, mixed font and
// two-byte text, and the choice between two encodings for one character.
#include <cstdlib>
#include <cstring>

#include "FMUEncoding.h"
#include "TransferForms.h"

namespace {

// A zero-terminated result under construction. A caller's buffer is either "movable" (it came
// from malloc and may be reallocated) or a fixed work area, which is copied out when it runs
// full. Once a result is handed back the caller owns it alone: a movable caller buffer that was
// not used is released.
template <typename Char>
class ResultBuffer {
  public:
    ResultBuffer(Char* given, int* capacity, bool movable, long defaultCapacity)
        : mGiven(given), mGivenMovable(movable) {
        if (given != nullptr && capacity != nullptr && *capacity > 0) {
            mData = given;
            mCapacity = *capacity;
            mOwn = false;
            mMovable = movable;
        } else {
            mCapacity = defaultCapacity > 0 ? defaultCapacity : 1;
            mData = static_cast<Char*>(std::malloc(sizeof(Char) * mCapacity));
            mOwn = true;
            mMovable = true;
        }
    }
    ResultBuffer(const ResultBuffer&) = delete;
    ResultBuffer& operator=(const ResultBuffer&) = delete;
    ~ResultBuffer() {
        if (mData != nullptr && mOwn) {
            std::free(mData);
        }
    }

    bool fValid() const { return mData != nullptr; }
    long aCount() const { return mCount; }

    // Makes room for extra characters and the terminator, growing to newCapacity if needed.
    bool fReserve(long extra, long newCapacity) {
        if (mCount + extra + 1 <= mCapacity) {
            return true;
        }
        if (newCapacity < mCount + extra + 1) {
            newCapacity = mCount + extra + 1;
        }
        Char* grown;
        if (mMovable) {
            grown = static_cast<Char*>(std::realloc(mData, sizeof(Char) * newCapacity));
        } else {
            grown = static_cast<Char*>(std::malloc(sizeof(Char) * newCapacity));
            if (grown != nullptr) {
                std::memcpy(grown, mData, sizeof(Char) * mCount);
            }
        }
        if (grown == nullptr) {
            return false;
        }
        // A reallocated caller buffer belongs to this result now.
        if (mData == mGiven) {
            mGiven = nullptr;
        }
        mData = grown;
        mCapacity = newCapacity;
        mOwn = true;
        mMovable = true;
        return true;
    }

    void fAppend(const Char* chars, long count) {
        std::memcpy(mData + mCount, chars, sizeof(Char) * count);
        mCount += count;
    }

    // Terminates the result, shrinks a buffer of its own that has more than 2 spare places,
    // reports the final capacity and hands the buffer over.
    Char* fFinish(int* capacity) {
        mData[mCount] = 0;
        if (mOwn && mCapacity - (mCount + 1) > 2) {
            Char* shrunk = static_cast<Char*>(std::realloc(mData, sizeof(Char) * (mCount + 1)));
            if (shrunk != nullptr) {
                mData = shrunk;
                mCapacity = mCount + 1;
            }
        }
        if (capacity != nullptr) {
            *capacity = static_cast<int>(mCapacity);
        }
        if (mGiven != nullptr && mGiven != mData && mGivenMovable) {
            std::free(mGiven);
        }
        Char* result = mData;
        mData = nullptr;
        return result;
    }

  private:
    Char* mData = nullptr;
    Char* mGiven;
    bool mGivenMovable;
    long mCapacity = 0;
    long mCount = 0;
    bool mOwn = false;
    bool mMovable = false;
};

using UnitResult = ResultBuffer<unsigned short>;
using ByteResult = ResultBuffer<unsigned char>;

// A unit that stands for a character: neither the terminator nor the undecodable mark.
bool isUsable(unsigned short unit) {
    return unit != 0 && unit != FMUInvalidUnit;
}

// Decoding grows in steps of 64 units, keeping room for one more unit and the terminator.
bool appendUnit(UnitResult& result, unsigned short unit) {
    if (!isUsable(unit)) {
        return true;
    }
    if (!result.fReserve(1, result.aCount() + 2 + 64)) {
        return false;
    }
    result.fAppend(&unit, 1);
    return true;
}

unsigned short* decodeTable(FTextEncodingT enc, const unsigned char* bytes, unsigned short* buffer,
                            int* capacity, bool movable) {
    long length = static_cast<long>(std::strlen(reinterpret_cast<const char*>(bytes)));
    UnitResult result(buffer, capacity, movable, length);
    if (!result.fValid()) {
        return nullptr;
    }
    while (*bytes != 0) {
        unsigned short unit = 0;
        int used = FMUCvToUni(enc, bytes, &unit);
        if (used <= 0) {
            break;
        }
        if (!appendUnit(result, unit)) {
            return nullptr;
        }
        bytes += used;
    }
    return result.fFinish(capacity);
}

unsigned short* decode(FTextEncodingT enc, const unsigned char* bytes, unsigned short* buffer,
                       int* capacity, bool movable) {
    if (bytes == nullptr || bytes[0] == 0 || enc < 0 || enc >= FMUEncNone) {
        return nullptr;
    }
    // CNS and HZ have no tables: they pass through Big5 and GB 2312, decoded as output
    // character sets.
    unsigned char* transfer = nullptr;
    if (enc == FMUEncCNSEUC) {
        transfer = CNSEUC2Big5(
            bytes, static_cast<unsigned>(std::strlen(reinterpret_cast<const char*>(bytes))));
        enc = FMUEncBig5Charset;
    } else if (enc == FMUEncHZ) {
        transfer = HzToGb8(bytes);
        enc = FMUEncGB2312Charset;
    } else {
        return decodeTable(enc, bytes, buffer, capacity, movable);
    }
    if (transfer == nullptr) {
        return nullptr;
    }
    unsigned short* result = decodeTable(enc, transfer, buffer, capacity, movable);
    std::free(transfer);
    return result;
}

unsigned char* encodeTable(FTextEncodingT enc, const unsigned short* units, unsigned char* buffer,
                           int* capacity, bool movable) {
    long remaining = FMUWideStrLen(units);
    ByteResult result(buffer, capacity, movable, 3 * remaining + 1);
    if (!result.fValid()) {
        return nullptr;
    }
    for (; *units != 0; ++units) {
        --remaining;
        unsigned char bytes[4];
        int count = FMUCvFromUni(enc, *units, bytes);
        if (count <= 0) {
            continue;
        }
        if (!result.fReserve(count, result.aCount() + count + 2 * remaining + 1)) {
            return nullptr;
        }
        result.fAppend(bytes, count);
    }
    return result.fFinish(capacity);
}

unsigned char* encode(FTextEncodingT enc, const unsigned short* units, unsigned char* buffer,
                      int* capacity, bool movable) {
    if (units == nullptr || units[0] == 0 || enc < 0 || enc >= FMUEncNone) {
        return nullptr;
    }
    if (enc != FMUEncCNSEUC && enc != FMUEncHZ) {
        return encodeTable(enc, units, buffer, capacity, movable);
    }
    FTextEncodingT through = enc == FMUEncCNSEUC ? FMUEncBig5Charset : FMUEncGB2312Charset;
    unsigned char* transfer = encodeTable(through, units, nullptr, nullptr, true);
    if (transfer == nullptr) {
        return nullptr;
    }
    unsigned length = static_cast<unsigned>(std::strlen(reinterpret_cast<char*>(transfer)));
    unsigned char* converted =
        enc == FMUEncCNSEUC ? Big52CNSEUC(transfer, length, nullptr) : Gb8ToHz(transfer);
    std::free(transfer);
    if (converted == nullptr) {
        // Nothing was encodable: an empty result, as the table rows give.
        converted = static_cast<unsigned char*>(std::calloc(1, 1));
        if (converted == nullptr) {
            return nullptr;
        }
    }
    long size = static_cast<long>(std::strlen(reinterpret_cast<char*>(converted))) + 1;
    ByteResult result(buffer, capacity, movable, size);
    if (!result.fValid() || !result.fReserve(size - 1, size)) {
        std::free(converted);
        return nullptr;
    }
    result.fAppend(converted, size - 1);
    std::free(converted);
    return result.fFinish(capacity);
}

// The combination class of every row: single-byte font encodings, two-byte MIF encodings
// (CNS-EUC among them, read through Big5), and the rest, which are never mixed.
constexpr unsigned char kCombinationClass[FMUEncNone] = {
    FMUCombSingleByte, FMUCombNone,       FMUCombNone,       FMUCombNone,       FMUCombNone,
    FMUCombNone,       FMUCombDoubleByte, FMUCombDoubleByte, FMUCombDoubleByte, FMUCombDoubleByte,
    FMUCombDoubleByte, FMUCombNone,       FMUCombDoubleByte, FMUCombSingleByte, FMUCombSingleByte,
    FMUCombSingleByte, FMUCombNone,       FMUCombNone,       FMUCombNone,       FMUCombNone,
    FMUCombNone,       FMUCombNone,       FMUCombNone,       FMUCombNone,       FMUCombSingleByte,
};

// The character of two or more bytes that the two-byte encoding accepts at bytes: gives its
// length, 0 when none starts there; unit receives the character, U+FFFF when the encoding has
// none for those bytes. CNS-EUC has no table of its own and reads through Big5.
int readMultiByte(FTextEncodingT enc, const unsigned char* bytes, unsigned short* unit) {
    *unit = FMUInvalidUnit;
    if (enc == FMUEncCNSEUC) {
        unsigned char big5[3];
        unsigned length = 0;
        while (length < 4 && bytes[length] != 0) {
            ++length;
        }
        const unsigned used = CNSEUCCharToBig5(bytes, length, big5);
        if (used > 0 && big5[0] != 0 && FMUCvToUni(FMUEncBig5Charset, big5, unit) != 2) {
            *unit = FMUInvalidUnit;
        }
        return static_cast<int>(used);
    }
    if (!FMUIsDoubleByte(enc, bytes[0], bytes[1])) {
        return 0;
    }
    return FMUCvToUni(enc, bytes, unit);
}

// One byte through a row; a two-byte encoding without a table of its own reads single bytes
// through its transfer row.
unsigned short readSingleByte(FTextEncodingT enc, unsigned char byte) {
    const unsigned char one[2] = {byte, 0};
    unsigned short unit = 0;
    FMUCvToUni(enc == FMUEncCNSEUC ? FMUEncBig5Charset : enc, one, &unit);
    return unit;
}

bool isWidthOf(FTextEncodingT enc, int count) {
    return count == (FMUIsEncDouble(enc) ? 2 : 1);
}

}  // namespace

extern "C" unsigned short* FMUCvStrToUni(FTextEncodingT enc, const unsigned char* bytes,
                                         unsigned short* buffer, int* capacity) {
    return decode(enc, bytes, buffer, capacity, true);
}

extern "C" unsigned char* FMUCvUniToStr(FTextEncodingT enc, const unsigned short* units,
                                        unsigned char* buffer, int* capacity) {
    return encode(enc, units, buffer, capacity, true);
}

extern "C" unsigned char* FMUCvStr(FTextEncodingT from, FTextEncodingT to,
                                   const unsigned char* bytes, unsigned char* buffer,
                                   int* capacity) {
    if (bytes == nullptr || bytes[0] == 0) {
        return nullptr;
    }
    // Short texts decode in a work area on the stack; it is copied to the heap, never
    // reallocated, should the text decode to more units than it holds.
    enum { kWorkUnits = 511 };
    unsigned short work[kWorkUnits];
    long length = static_cast<long>(std::strlen(reinterpret_cast<const char*>(bytes)));
    unsigned short* units;
    if (length < kWorkUnits - 1) {
        int workCapacity = kWorkUnits;
        units = decode(from, bytes, work, &workCapacity, false);
    } else {
        units = decode(from, bytes, nullptr, nullptr, true);
    }
    if (units == nullptr) {
        return nullptr;
    }
    unsigned char* result = encode(to, units, buffer, capacity, true);
    if (units != work) {
        std::free(units);
    }
    return result;
}

extern "C" unsigned short* FMUCvCombStrToUni(FTextEncodingT first, FTextEncodingT second,
                                             const unsigned char* bytes, unsigned short* buffer,
                                             int* capacity) {
    const int firstClass = FMUCombinationClass(first);
    const int secondClass = FMUCombinationClass(second);
    if (secondClass == FMUCombNone) {
        return FMUCvStrToUni(first, bytes, buffer, capacity);
    }
    if (firstClass == FMUCombNone) {
        return FMUCvStrToUni(second, bytes, buffer, capacity);
    }
    if (firstClass == secondClass || bytes == nullptr || bytes[0] == 0) {
        return nullptr;
    }
    const FTextEncodingT twoByte = firstClass == FMUCombDoubleByte ? first : second;
    const FTextEncodingT oneByte = firstClass == FMUCombDoubleByte ? second : first;
    const long length = static_cast<long>(std::strlen(reinterpret_cast<const char*>(bytes)));
    UnitResult result(buffer, capacity, true, length);
    if (!result.fValid()) {
        return nullptr;
    }
    while (*bytes != 0) {
        // A character the two-byte encoding accepts is its own; a byte that starts none, or a
        // character it cannot decode, goes to the single-byte encoding, and failing that to the
        // other one.
        unsigned short unit = 0;
        int used = readMultiByte(twoByte, bytes, &unit);
        if (used > 0) {
            if (!isUsable(unit)) {
                const unsigned short single = readSingleByte(oneByte, bytes[0]);
                if (isUsable(single)) {
                    unit = single;
                    used = 1;
                }
            }
        } else {
            used = 1;
            unit = readSingleByte(oneByte, bytes[0]);
            if (!isUsable(unit)) {
                unit = readSingleByte(twoByte, bytes[0]);
            }
        }
        if (!appendUnit(result, unit)) {
            return nullptr;
        }
        bytes += used;
    }
    return result.fFinish(capacity);
}

extern "C" int FMUCombinationClass(FTextEncodingT enc) {
    return enc >= 0 && enc < FMUEncNone ? static_cast<int>(kCombinationClass[enc])
                                        : static_cast<int>(FMUCombNone);
}

extern "C" FTextEncodingT FMUCvUniToAnEnc(FTextEncodingT primary, FTextEncodingT secondary,
                                          unsigned short unit, unsigned char* out, int* length) {
    out[0] = 0;
    *length = 0;
    if (!isUsable(unit) || (primary == FMUEncNone && secondary == FMUEncNone)) {
        return FMUEncNone;
    }
    if (primary != FMUEncNone) {
        int count = FMUCvFromUni(primary, unit, out);
        if (count > 0 && isWidthOf(primary, count)) {
            *length = count;
            return primary;
        }
        if (count == 1) {
            // A two-byte row gave a single byte: a single-byte secondary row is the better home
            // for it when it has one.
            unsigned char alternative[4];
            if (FMUCvFromUni(secondary, unit, alternative) == 1) {
                std::memcpy(out, alternative, 2);
                *length = 1;
                return secondary;
            }
            *length = 1;
            return primary;
        }
    }
    int count = FMUCvFromUni(secondary, unit, out);
    if (count <= 0) {
        out[0] = 0;
        return FMUEncNone;
    }
    *length = count;
    return secondary;
}
