// frameMifTree: MIF statements read whole into a tree, for the few statements whose every
// value matters to whoever reads them (a frame's drawing objects, the colour catalog), where the
// reader's scanner passes over what its passes never ask for. Only the top-level statements a
// caller names are built; the others are walked for their nesting and dropped, so a long text
// flow costs no memory.
//
// The text is outside input: nesting deeper than kMifTreeMaxDepth, a string or statement left open
// at the end, and a ">" that closes nothing make the text malformed. Facet data (the lines of an
// inset, which begin "=" or "&") is not parsed: the statement it lies in keeps where it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct frameMifStatement {
    // A value of the statement: a word or number as written (a length's unit may be its own
    // value after the number, or end the number, as `"` does), or a string's body with its
    // escapes still in it.
    struct Value {
        std::string text;
        bool string = false;
    };
    std::string name;
    std::vector<Value> values;
    std::vector<frameMifStatement> children;
    // The facet lines that stood inside the statement itself, from the first to the end of the
    // last, as a view into the text read: valid while that text lives. Empty when none did.
    std::string_view facets;

    // The first child of the name; null when there is none.
    const frameMifStatement* fChild(std::string_view childName) const;
};

// How deep statements may nest, the top level counting as one.
constexpr std::size_t kMifTreeMaxDepth = 64;

// Reads `text`, building the top-level statements whose name `wanted` accepts into `out`, in
// their order. False, with the line in `error`, when the text is malformed; what was built up
// to there stays in `out`.
bool frameReadMifTree(std::string_view text, const std::function<bool(std::string_view)>& wanted,
                      std::vector<frameMifStatement>& out, std::string& error);
