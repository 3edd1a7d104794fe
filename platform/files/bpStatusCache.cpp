#include "files/bpStatusCache.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bpTextMap.h"

namespace {

// Counts the changes made to files, on any thread. A cache remembers the count its entries were
// read under and forgets them all once it moves on, so that a change on another thread drops
// the cache without touching it.
std::atomic<std::uint64_t> changes{0};

// A cache holds at most this many files and starts anew past them: a generation that looks up
// every page of a large document by name once must not keep them all.
constexpr std::size_t kMaxEntries = 4096;

}  // namespace

struct bpStatusCache::Cache {
    struct Entry {
        bool found = false;
        struct stat status {};
    };
    // Looked up by the path's text as it stands: a look-up copies no path.
    bpTextMap<Entry> entries;
    std::uint64_t readUnder = 0;
};

namespace {

thread_local bpStatusCache::Cache* openCache = nullptr;

}  // namespace

bpStatusCache::bpStatusCache() {
    if (openCache == nullptr) {
        cache_ = std::make_unique<Cache>();
        cache_->readUnder = changes.load();
        openCache = cache_.get();
    }
}

bpStatusCache::~bpStatusCache() {
    if (cache_ != nullptr) {
        openCache = nullptr;
    }
}

bool bpStatusCache::sfStat(const char* path, struct stat& status) {
    Cache* cache = openCache;
    if (cache == nullptr) {
        return ::stat(path, &status) == 0;
    }
    const std::uint64_t now = changes.load();
    if (now != cache->readUnder) {
        cache->entries.clear();
        cache->readUnder = now;
    }
    const auto held = cache->entries.find(std::string_view(path));
    if (held != cache->entries.end()) {
        status = held->second.status;
        return held->second.found;
    }
    status = {};
    const bool found = ::stat(path, &status) == 0;
    // A change made while the status was read (on another thread) may not show in it: such a
    // status is used once, not kept.
    if (changes.load() == now) {
        if (cache->entries.size() >= kMaxEntries) {
            cache->entries.clear();
        }
        Cache::Entry& entry = cache->entries[path];
        entry.found = found;
        if (found) {
            entry.status = status;
        }
    }
    return found;
}

void bcFilesChanged() {
    changes.fetch_add(1);
}
