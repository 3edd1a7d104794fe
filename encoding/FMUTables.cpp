// Builds the pages of the encoding table once, from the compact runs that
// tables/gen_tables.py wrote.
#include "FMUTables.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

#include "tables/row00.inc"
#include "tables/row01.inc"
#include "tables/row02.inc"
#include "tables/row03.inc"
#include "tables/row04.inc"
#include "tables/row05.inc"
#include "tables/row06.inc"
#include "tables/row07.inc"
#include "tables/row08.inc"
#include "tables/row10.inc"
#include "tables/row12.inc"
#include "tables/row13.inc"
#include "tables/row14.inc"
#include "tables/row15.inc"
#include "tables/row24.inc"

struct ByteRange {
    unsigned char low;
    unsigned char high;
};

struct TableSource {
    const unsigned short* decode;
    const unsigned short* encodeChanges;
    std::vector<ByteRange> trail;  // valid second bytes; empty for single-byte rows
};

struct RowSource {
    char code[2];
    unsigned char doubleByte;
    unsigned char charsetFlag;
    int table;  // index into the table sources, -1 for rows without tables
};

const TableSource kTables[] = {
    {kRow00Decode, kRow00EncodeChanges, {}},
    {kRow01Decode, kRow01EncodeChanges, {}},
    {kRow02Decode, kRow02EncodeChanges, {}},
    {kRow03Decode, kRow03EncodeChanges, {}},
    {kRow04Decode, kRow04EncodeChanges, {}},
    {kRow05Decode, kRow05EncodeChanges, {{0x24, 0x24}}},
    {kRow06Decode, kRow06EncodeChanges, {{0x40, 0xFC}}},
    {kRow07Decode, kRow07EncodeChanges, {{0xA1, 0xFE}}},
    {kRow08Decode, kRow08EncodeChanges, {{0x40, 0x7E}, {0xA1, 0xFE}}},
    {kRow10Decode, kRow10EncodeChanges, {{0xA1, 0xFE}}},
    {kRow12Decode, kRow12EncodeChanges, {{0xA1, 0xFE}}},
    {kRow13Decode, kRow13EncodeChanges, {}},
    {kRow14Decode, kRow14EncodeChanges, {}},
    {kRow15Decode, kRow15EncodeChanges, {}},
    {kRow24Decode, kRow24EncodeChanges, {}},
};

// Rows 17-23 are output character sets that share the tables of rows 6, 8, 10, 12, 13, 14, 15.
const RowSource kRows[] = {
    {{'m', 'r'}, 0, 0, 0},  {{'i', 's'}, 0, 0, 1},  {{'a', 's'}, 0, 0, 2},  {{'a', 'n'}, 0, 0, 3},
    {{'m', 'a'}, 0, 0, 4},  {{'j', '7'}, 1, 0, 5},  {{'s', 'j'}, 1, 0, 6},  {{'j', 'e'}, 1, 0, 7},
    {{'b', '5'}, 1, 0, 8},  {{'c', 'n'}, 1, 0, -1}, {{'g', 'b'}, 1, 0, 9},  {{'h', 'z'}, 1, 0, -1},
    {{'k', 'o'}, 1, 0, 10}, {{'s', 's'}, 0, 0, 11}, {{'s', 'z'}, 0, 0, 12}, {{'s', 'w'}, 0, 0, 13},
    {{0, 0}, 0, 0, -1},     {{'s', 'j'}, 1, 1, 6},  {{'b', '5'}, 1, 1, 8},  {{'g', 'b'}, 1, 1, 9},
    {{'k', 'o'}, 1, 1, 10}, {{'s', 's'}, 0, 1, 11}, {{'s', 'z'}, 0, 1, 12}, {{'s', 'w'}, 0, 1, 13},
    {{'m', 'q'}, 0, 0, 14},
};

constexpr int kRowCount = sizeof(kRows) / sizeof(kRows[0]);
constexpr int kTableCount = sizeof(kTables) / sizeof(kTables[0]);

// Calls apply(key, value) for every entry of a run list {first, count, values...}.
template <typename Apply>
void forEachRun(const unsigned short* runs, Apply apply) {
    for (;;) {
        unsigned first = runs[0];
        unsigned count = runs[1];
        if (count == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            apply(first + i, runs[2 + i]);
        }
        runs += 2 + count;
    }
}

struct BuiltTable {
    std::vector<unsigned short> storage;
    std::array<FMUPage, 256> toUnicode{};
    std::array<FMUPage, 256> fromUnicode{};
    std::array<unsigned char, 256> trail{};
};

// One entry of a 16-bit map: key and value, the value never 0 (0 is an unmapped key).
using Entry = std::pair<unsigned short, unsigned short>;

// The entries that assignments in order leave, sorted by key: of the assignments to one key the
// first stands, or the last with `lastStands`; a key whose standing value is 0 has no entry.
// Built from the runs alone: a table's few hundred or few thousand entries, not a map of all
// 65,536 keys, which would be more memory to clear than the table holds.
std::vector<Entry> settle(std::vector<Entry> assignments, bool lastStands) {
    std::stable_sort(assignments.begin(), assignments.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<Entry> entries;
    for (std::size_t at = 0; at < assignments.size();) {
        std::size_t end = at;
        while (end < assignments.size() && assignments[end].first == assignments[at].first) {
            ++end;
        }
        const Entry& standing = lastStands ? assignments[end - 1] : assignments[at];
        if (standing.second != 0) {
            entries.push_back(standing);
        }
        at = end;
    }
    return entries;
}

// Pages over a map's entries, sorted by key: page h covers the lowest to the highest mapped low
// byte, 0 where a key between is not mapped.
void makePages(const std::vector<Entry>& entries, std::array<FMUPage, 256>& pages,
               std::vector<unsigned short>& storage, std::vector<long>& offsets) {
    offsets.assign(256, -1);
    for (std::size_t at = 0; at < entries.size();) {
        const unsigned high = entries[at].first >> 8;
        std::size_t end = at;
        while (end < entries.size() && (entries[end].first >> 8) == high) {
            ++end;
        }
        const unsigned first = entries[at].first & 0xFF;
        const unsigned last = entries[end - 1].first & 0xFF;
        pages[high].first = static_cast<unsigned short>(first);
        pages[high].last = static_cast<unsigned short>(last);
        offsets[high] = static_cast<long>(storage.size());
        storage.resize(storage.size() + (last - first + 1), 0);
        for (std::size_t entry = at; entry < end; ++entry) {
            storage[static_cast<std::size_t>(offsets[high]) + (entries[entry].first & 0xFF) -
                    first] = entries[entry].second;
        }
        at = end;
    }
}

void build(const TableSource& source, BuiltTable& table) {
    std::vector<Entry> decodeAssignments;
    // The encoding table is the inverse of the decoding table, the first code (the lower: the
    // runs ascend) of the characters it maps to winning, with the listed changes on top.
    std::vector<Entry> inverse;
    forEachRun(source.decode, [&](unsigned code, unsigned short unit) {
        decodeAssignments.emplace_back(static_cast<unsigned short>(code), unit);
        if (code != 0) {
            inverse.emplace_back(unit, static_cast<unsigned short>(code));
        }
    });
    std::vector<Entry> encodeAssignments = settle(std::move(inverse), false);
    forEachRun(source.encodeChanges, [&](unsigned unit, unsigned short code) {
        encodeAssignments.emplace_back(static_cast<unsigned short>(unit), code);
    });
    std::vector<Entry> encode = settle(std::move(encodeAssignments), true);
    if (!encode.empty() && encode.front().first == 0) {
        encode.erase(encode.begin());
    }
    std::vector<long> decodeOffsets;
    std::vector<long> encodeOffsets;
    makePages(settle(std::move(decodeAssignments), true), table.toUnicode, table.storage,
              decodeOffsets);
    makePages(encode, table.fromUnicode, table.storage, encodeOffsets);
    // Pointers are taken only now that the storage no longer moves.
    for (unsigned i = 0; i < 256; ++i) {
        if (decodeOffsets[i] >= 0) {
            table.toUnicode[i].values = table.storage.data() + decodeOffsets[i];
        }
        if (encodeOffsets[i] >= 0) {
            table.fromUnicode[i].values = table.storage.data() + encodeOffsets[i];
        }
    }
    for (const ByteRange& range : source.trail) {
        for (unsigned byte = range.low; byte <= range.high; ++byte) {
            table.trail[byte] = 1;
        }
    }
}

// Each table is built the first time a row that uses it is asked for: a run that meets only
// single-byte text never pays for the large double-byte tables.
struct EncodingTable {
    std::array<std::unique_ptr<BuiltTable>, kTableCount> tables;
    std::array<std::once_flag, kTableCount> built;
    std::array<FMUEncInfo, kRowCount> rows{};

    EncodingTable() {
        for (int i = 0; i < kRowCount; ++i) {
            const RowSource& source = kRows[i];
            FMUEncInfo& row = rows[i];
            row.id = i;
            row.code[0] = source.code[0];
            row.code[1] = source.code[1];
            row.doubleByte = source.doubleByte;
            row.charsetFlag = source.charsetFlag;
        }
    }

    // The row with its table pointers filled, building the table on first use.
    const FMUEncInfo& fRow(int index) {
        const int table = kRows[index].table;
        if (table < 0) {
            return rows[index];
        }
        std::call_once(built[table], [this, table] {
            auto made = std::make_unique<BuiltTable>();
            build(kTables[table], *made);
            for (int i = 0; i < kRowCount; ++i) {
                if (kRows[i].table == table) {
                    rows[i].toUnicode = made->toUnicode.data();
                    rows[i].fromUnicode = made->fromUnicode.data();
                    rows[i].trailBytes = kRows[i].doubleByte ? made->trail.data() : nullptr;
                }
            }
            tables[table] = std::move(made);
        });
        return rows[index];
    }
};

EncodingTable& encodingTable() {
    static EncodingTable table;
    return table;
}

}  // namespace

bool FMUEncodingIsTwoByte(FTextEncodingT enc) {
    return enc >= 0 && enc < kRowCount && kRows[enc].table >= 0 && kRows[enc].doubleByte != 0;
}

const FMUEncInfo* FMUEncodingInfo(FTextEncodingT enc) {
    if (enc < 0 || enc >= kRowCount) {
        return nullptr;
    }
    const FMUEncInfo& row = encodingTable().fRow(enc);
    return row.toUnicode != nullptr ? &row : nullptr;
}
