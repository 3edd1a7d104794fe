// CNS 11643 in EUC form to and from Big5, one character at a time through a character index
// that both codes share: single bytes are byte - 1000, symbols -10000 + n, hanzi 0..13053
// (0..5400 Big5 level 1 and CNS plane 1, 5401 up Big5 level 2 and CNS plane 2).
#include "TransferBuffer.h"
#include "TransferForms.h"

namespace {

#include "tables/hanzi_segments.inc"

// The three kinds of index never overlap, so one int carries them all: symbols run from -10000 to
// -6866, single bytes from -1000 to -745 and hanzi from 0 up. That leaves -1 free to mean invalid.
constexpr int kInvalid = -1;
constexpr int kSymbolBase = -10000;
constexpr int kSingleBase = -1000;
constexpr int kHanziEnd = 13054;
constexpr int kLevel1Last = 5400;
constexpr int kBig5Last = 13052;
constexpr int kCnsLast = 13050;
constexpr int kBig5SymbolLast = 440;
constexpr int kCnsSymbolLast = 3134;

bool inEucRange(unsigned byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// The bound is the larger CNS symbol count for both codes. A Big5 symbol passes too, as big5Index
// has already held it to kBig5SymbolLast.
bool isSymbol(int index) {
    return index >= kSymbolBase && index <= kSymbolBase + kCnsSymbolLast;
}

bool isSingle(int index) {
    return index >= kSingleBase && index < kSingleBase + 256;
}

// The source character at text (length bytes left): its index and the bytes it takes.
int cnsIndex(const unsigned char* text, unsigned length, unsigned* used) {
    unsigned first = text[0];
    if (first == 0x8E && length >= 4 && text[1] >= 0xA1 && text[1] <= 0xB0) {
        *used = 4;
        // Only plane 2 has counterparts in Big5.
        if (text[1] != 0xA2 || !inEucRange(text[2]) || !inEucRange(text[3])) {
            return kInvalid;
        }
        // 0xA1 0xA1 gives 161 * 94 + 161 - 9894 = 5401, the first index after level 1, so plane 2
        // carries straight on from plane 1.
        int index = text[2] * 94 + text[3] - 9894;
        return index > kLevel1Last && index <= kCnsLast ? index : kInvalid;
    }
    // A lead byte left alone at the end of the text counts as a single byte, as does 0x8E without
    // a full four-byte form after it. Single bytes are therefore never invalid, and the caller
    // always moves on.
    if (first < 0xA1 || length < 2) {
        *used = 1;
        return static_cast<int>(first) + kSingleBase;
    }
    *used = 2;
    unsigned second = text[1];
    if (!inEucRange(first) || !inEucRange(second)) {
        return kInvalid;
    }
    // Rows of 94 cells, with the lead byte kept in the value: 0xA1A1 is 15134, the first symbol,
    // and 0xC4A1 is 18424, hanzi 0. putEuc undoes this by dividing by 94.
    int value = static_cast<int>(first * 94 + second) - 161;
    if (first >= 0xC4 && first <= 0xFD) {
        int index = value - 18424;
        return index >= 0 && index <= kLevel1Last ? index : kInvalid;
    }
    if (first <= 0xC2 && value - 15134 >= 0 && value - 15134 <= kCnsSymbolLast) {
        return value - 15134 + kSymbolBase;
    }
    return kInvalid;
}

int big5Index(const unsigned char* text, unsigned length, unsigned* used) {
    unsigned first = text[0];
    if (first < 0xA1 || length < 2) {
        *used = 1;
        return static_cast<int>(first) + kSingleBase;
    }
    *used = 2;
    unsigned second = text[1];
    bool low = second >= 0x40 && second <= 0x7E;
    if (first > 0xFE || !(low || inEucRange(second))) {
        return kInvalid;
    }
    // The trail byte has a gap between 0x7E and 0xA1, and the extra 34 closes it: 0x7E becomes
    // cell 62 and 0xA1 becomes 161 - 64 - 34 = 63.
    int value = static_cast<int>(first * 157 + second) - 64 - (second > 0xA0 ? 34 : 0);
    if (first <= 0xA3) {
        // The symbol rows end at 0xA3BF; later codes of those rows are not symbols (and never
        // hanzi), so they are invalid.
        int symbol = value - 25277;
        // The last symbol accepted, 440 = 2 * 157 + 126, is the pair 0xA3E0.
        return symbol >= 0 && symbol <= kBig5SymbolLast ? symbol + kSymbolBase : kInvalid;
    }
    if (first <= 0xC6) {
        int index = value - 25748;
        return index >= 0 && index <= kLevel1Last ? index : kInvalid;
    }
    // Level 2 starts at 0xC940: 201 * 157 - 26156 = 5401. Rows 0xC7 and 0xC8 give at most 5400
    // here, so the lower bound rejects them.
    int index = value - 26156;
    return index > kLevel1Last && index <= kBig5Last ? index : kInvalid;
}

// Segments are pairs of an offset and an exclusive end index. The start table gives the segment to
// begin at for each block of 1024 indexes, and the walk only goes forward, so an entry must not
// lie past the segment of its block's first index. The last end must be above 13053, as nothing
// else stops the loop. The sum can fall outside the target code, so both callers check its range.
int translateHanzi(int index, const short* segments, const unsigned char* start) {
    if (index < 0 || index >= kHanziEnd) {
        return kInvalid;
    }
    int segment = start[index / 1024];
    while (index >= segments[2 * segment + 1]) {
        ++segment;
    }
    return index + segments[2 * segment];
}

int cnsToBig5(int index) {
    if (isSingle(index)) {
        return index;
    }
    if (isSymbol(index)) {
        int n = index - kSymbolBase;
        // CNS symbols 234 to 281 have no Big5 counterpart, so the later ones close up by 48: 282
        // becomes 234 and 455 becomes 407.
        if ((n >= 234 && n <= 281) || n >= 456) {
            return kInvalid;
        }
        if (n >= 282) {
            n -= 48;
        } else if (n == 148 || n == 149) {
            // Swaps the two symbols, which stand in opposite order in the two codes; big5ToCns
            // does the same.
            n = 148 + 149 - n;
        }
        return n + kSymbolBase;
    }
    int big5 = translateHanzi(index, kHanziCns2Big5Segments, kHanziCns2Big5Start);
    return big5 >= 0 && big5 <= kBig5Last ? big5 : kInvalid;
}

int big5ToCns(int index) {
    if (isSingle(index)) {
        return index;
    }
    if (isSymbol(index)) {
        int n = index - kSymbolBase;
        if (n >= 234 && n <= kBig5SymbolLast) {
            n += 48;
        } else if (n == 148 || n == 149) {
            n = 148 + 149 - n;
        }
        // Tests the CNS number, after the shift: Big5 symbol 407 has become 455 and passes, while
        // 408 has become 456 and is rejected.
        if ((n >= 234 && n <= 281) || (n >= 456 && n <= 469) || (n >= 500 && n <= 563) ||
            (n >= 777 && n <= 3101)) {
            return kInvalid;
        }
        return n + kSymbolBase;
    }
    int cns = translateHanzi(index, kHanziBig52CnsSegments, kHanziBig52CnsStart);
    return cns >= 0 && cns <= kCnsLast ? cns : kInvalid;
}

// The bytes of a Big5 row position (157 cells: 0x40-0x7E, then 0xA1-0xFE).
void big5Pair(int value, unsigned char* pair) {
    const int cell = value % 157;
    pair[0] = static_cast<unsigned char>(value / 157);
    pair[1] = static_cast<unsigned char>(cell < 63 ? 0x40 + cell : 0x62 + cell);
}

// The Big5 row position of a symbol or hanzi index; the full-width space for an invalid one.
int big5Position(int index) {
    if (isSymbol(index)) {
        return index - kSymbolBase + 25277;
    }
    if (index >= 0 && index <= kLevel1Last) {
        return index + 25748;
    }
    if (index > kLevel1Last && index <= kBig5Last) {
        return index + 26156;
    }
    // 25277 is 161 * 157, the pair 0xA140.
    return 25277;
}

// Writes a 94 x 94 EUC position.
bool putEuc(TransferBuffer& out, int value, bool plane2) {
    unsigned char bytes[4] = {0x8E, 0xA2, static_cast<unsigned char>(value / 94),
                              static_cast<unsigned char>(0xA1 + value % 94)};
    // The two-byte form is the tail of the four-byte one, without the 0x8E 0xA2 prefix.
    return plane2 ? out.fAppend(bytes, 4) : out.fAppend(bytes + 2, 2);
}

bool writeBig5(TransferBuffer& out, int index) {
    if (isSingle(index)) {
        return out.fAppend(static_cast<unsigned char>(index - kSingleBase));
    }
    unsigned char pair[2];
    big5Pair(big5Position(index), pair);
    return out.fAppend(pair, 2);
}

bool writeCns(TransferBuffer& out, int index) {
    if (isSingle(index)) {
        return out.fAppend(static_cast<unsigned char>(index - kSingleBase));
    }
    if (isSymbol(index)) {
        return putEuc(out, index - kSymbolBase + 15134, false);
    }
    if (index >= 0 && index <= kLevel1Last) {
        return putEuc(out, index + 18424, false);
    }
    if (index > kLevel1Last && index <= kCnsLast) {
        // Index 5401 lands on 15134, the first cell of plane 2.
        return putEuc(out, index + 9733, true);
    }
    return putEuc(out, 15134, false);  // the full-width space
}

}  // namespace

extern "C" unsigned char* CNSEUC2Big5(const unsigned char* text, unsigned length) {
    if (text == nullptr || length == 0) {
        return nullptr;
    }
    TransferBuffer out(4ul * length + 1);
    bool ok = out.fValid();
    // The index functions never report more bytes than are left, so length cannot wrap below zero.
    // An invalid character still writes a full-width space.
    while (ok && length > 0) {
        unsigned used = 1;
        int index = cnsIndex(text, length, &used);
        ok = writeBig5(out, index == kInvalid ? kInvalid : cnsToBig5(index));
        text += used;
        length -= used;
    }
    return ok ? out.fRelease() : nullptr;
}

extern "C" unsigned CNSEUCCharToBig5(const unsigned char* text, unsigned length,
                                     unsigned char* big5) {
    // Set before the checks, so big5 must point to writable memory even when text is null; a
    // converted character needs three bytes.
    big5[0] = 0;
    if (text == nullptr || length < 2) {
        return 0;
    }
    const bool pair = inEucRange(text[0]) && inEucRange(text[1]);
    const bool fourBytes = length >= 4 && text[0] == 0x8E && text[1] >= 0xA1 && text[1] <= 0xB0 &&
                           inEucRange(text[2]) && inEucRange(text[3]);
    if (!pair && !fourBytes) {
        return 0;
    }
    unsigned used = 0;
    const int cns = cnsIndex(text, length, &used);
    const int index = cns == kInvalid ? kInvalid : cnsToBig5(cns);
    if (index != kInvalid) {
        big5Pair(big5Position(index), big5);
        big5[2] = 0;
    }
    // A well-formed character without a Big5 counterpart still returns its 2 or 4 bytes, with big5
    // left empty. A return of 0 means the text does not start with a multi-byte character.
    return used;
}

extern "C" unsigned char* Big52CNSEUC(const unsigned char* text, unsigned length, int* capacity) {
    // Filled in before the checks, so a null result leaves this estimate behind (1 for zero
    // length); success replaces it with the buffer's own figure.
    if (capacity != nullptr) {
        *capacity = static_cast<int>(4ul * length + 1);
    }
    if (text == nullptr || length == 0) {
        return nullptr;
    }
    TransferBuffer out(4ul * length + 1);
    bool ok = out.fValid();
    while (ok && length > 0) {
        unsigned used = 1;
        int index = big5Index(text, length, &used);
        ok = writeCns(out, index == kInvalid ? kInvalid : big5ToCns(index));
        text += used;
        length -= used;
    }
    if (ok && capacity != nullptr) {
        *capacity = static_cast<int>(out.aCapacity());
    }
    return ok ? out.fRelease() : nullptr;
}
