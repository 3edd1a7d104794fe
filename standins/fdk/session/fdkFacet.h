// The facets of an imported object's inset: each begins with a line "=NAME" and runs over the
// data lines below it up to the next facet or the line "=EndInset".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct fdkFacet {
    std::string_view name;   // "GIF", "FrameVector"
    std::string_view lines;  // its data lines as they stand in the MIF
};

// The facets of one inset's text, in order.
std::vector<fdkFacet> fdkFacetsOf(std::string_view inset);

// The bytes a facet's data lines spell. Each line's leading "&" (or "&%v") is dropped and line
// breaks are not data; "\x" switches between text and hexadecimal pairs; "\\", "\r" and "\n"
// stand for a backslash, a carriage return and a line feed, a backslash before anything else
// is dropped with it.
std::string fdkFacetBytes(std::string_view lines);
