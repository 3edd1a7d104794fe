// bench_hashed_read: reading stored dictionaries (bHash) of 20,000 and 40,000 text keys that all
// share one bucket, next to the same counts of keys spread over the buckets, in the same run.
//
//   bench_hashed_read [--rounds N] [--max-growth R]
//
// Two kinds of shared bucket: keys whose stored hashes differ but leave the same remainder, and
// keys that share the stored hash itself (texts of eight bytes whose two words change
// together). Each stream is read N times (default 5) and the best time counts. The growth is
// the time for 40,000 keys over the time for 20,000: about 2 when each key costs the same (a
// little more, as the memory touched grows), 4 when each key scans the ones before it. Each
// kind's growth is also given over the growth of the spread keys, measured in the same run;
// with --max-growth the program fails when that relative growth passes R for a shared kind.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RWpstream.h"
#include "bHash.h"
#include "bInt.h"
#include "bString.h"
#include "bpEnableRuntimeObjects.h"

namespace {

constexpr std::size_t kSmall = 20000;
constexpr std::size_t kLarge = 40000;

enum class Kind { spread, sameBucket, sameHash };

// Texts of eight bytes, two words w1 and w2, hash as w2 ^ rotl5(w1 ^ rotl5(8)): choosing w2
// from w1 places each text at will.
std::string sfEightBytes(std::uint32_t w1, std::uint32_t w2) {
    std::string key;
    for (std::uint32_t w : {w1, w2}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            key.push_back(static_cast<char>((w >> shift) & 0xFF));
        }
    }
    return key;
}

std::vector<std::string> sfKeys(Kind kind, std::size_t count) {
    auto rotl5 = [](std::uint32_t h) { return (h << 5) | (h >> 27); };
    auto mixed = [&](std::uint32_t w1) { return rotl5(w1 ^ rotl5(8)); };
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; keys.size() < count; ++i) {
        // Even first words only: the lowest bit of w1 lands among the six bits of the bucket.
        const std::uint32_t w1 = 0x61000000u + 2 * i;
        switch (kind) {
            case Kind::spread:
                keys.push_back("key" + std::to_string(i));
                break;
            case Kind::sameBucket:
                // The bucket bits are 0; the rest of the hash differs from key to key.
                keys.push_back(sfEightBytes(w1, 0x41424340u | (mixed(w1) & 63)));
                break;
            case Kind::sameHash:
                keys.push_back(sfEightBytes(w1, 0x41424344u ^ mixed(w1)));
                break;
        }
    }
    return keys;
}

// True when the keys are placed as their kind says.
bool sfPlaced(Kind kind, const std::vector<std::string>& keys) {
    const unsigned first = bString(keys.front()).hash();
    for (const std::string& key : keys) {
        const unsigned hash = bString(key).hash();
        if ((kind == Kind::sameBucket && hash % 64 != 0) ||
            (kind == Kind::sameHash && hash != first)) {
            return false;
        }
    }
    return true;
}

std::string sfStream(const std::vector<std::string>& keys) {
    bHash hash;
    int value = 0;
    for (const std::string& key : keys) {
        hash.fInsertReference(new bString(key), new bInt(++value));
    }
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << &hash;
    return bytes.str();
}

double sfNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The best time of `rounds` reads of the stream; exits when a read fails.
double sfRead(const std::string& stream, std::size_t keys, int rounds) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        std::istringstream input(stream);
        RWpistream in(input);
        const double start = sfNow();
        RWCollectable* object = nullptr;
        RWCollectable::tryRecursiveRestore(in, object);
        const double seconds = sfNow() - start;
        std::unique_ptr<RWCollectable> read(object);
        auto* hash = dynamic_cast<bHash*>(read.get());
        if (in.fail() || hash == nullptr || hash->fEntries() != keys) {
            std::fprintf(stderr, "bench_hashed_read: a stream of %zu keys did not read back\n",
                         keys);
            std::exit(1);
        }
        best = seconds < best ? seconds : best;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    double maxGrowth = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--max-growth") == 0 && i + 1 < argc) {
            maxGrowth = std::atof(argv[++i]);
        } else {
            std::fputs("usage: bench_hashed_read [--rounds N] [--max-growth R]\n", stderr);
            return 2;
        }
    }
    rounds = rounds < 1 ? 1 : rounds;
    bpEnableRuntimeObjects();

    struct Row {
        Kind kind;
        const char* name;
    };
    const Row rows[] = {
        {Kind::spread, "keys spread over the buckets"},
        {Kind::sameBucket, "keys sharing one bucket"},
        {Kind::sameHash, "keys sharing one stored hash"},
    };
    std::printf("bench_hashed_read: best of %d rounds\n", rounds);
    double spreadLarge = 0;
    double spreadGrowth = 0;
    bool grewTooMuch = false;
    for (const Row& row : rows) {
        const std::vector<std::string> keys = sfKeys(row.kind, kLarge);
        if (!sfPlaced(row.kind, keys)) {
            std::fprintf(stderr, "bench_hashed_read: the %s are not placed so\n", row.name);
            return 1;
        }
        const std::vector<std::string> half(keys.begin(), keys.begin() + kSmall);
        const double small = sfRead(sfStream(half), kSmall, rounds);
        const double large = sfRead(sfStream(keys), kLarge, rounds);
        const double growth = large / small;
        if (row.kind == Kind::spread) {
            spreadLarge = large;
            spreadGrowth = growth;
        }
        std::printf(
            "  %-30s %zu: %7.1f ms  %zu: %7.1f ms  growth %.2f (%.2f of spread)  time %.2f of "
            "spread\n",
            row.name, kSmall, small * 1e3, kLarge, large * 1e3, growth, growth / spreadGrowth,
            large / spreadLarge);
        grewTooMuch = grewTooMuch || (maxGrowth > 0 && growth / spreadGrowth > maxGrowth);
    }
    if (grewTooMuch) {
        std::printf(
            "bench_hashed_read: reading grew by more than %.2f of the spread keys' growth\n",
            maxGrowth);
        return 1;
    }
    return 0;
}
