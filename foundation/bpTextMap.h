// bpTextMap: a hash map keyed by text that is looked up by any form of the text (a bString's
// view, a literal, a std::string) without first copying it into a key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The hash of a text by its bytes, whatever holds them.
struct bpTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

template <class Value>
using bpTextMap = std::unordered_map<std::string, Value, bpTextHash, std::equal_to<>>;
