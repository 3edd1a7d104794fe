// bprobe imagemap [HOTSPOT...]: the HTML of an image map. Each HOTSPOT is
// "SHAPE|HREF|ALT|POINTS", POINTS being "X,Y" pairs joined by ";" (possibly none). Prints the
// map's area elements with a line feed between two of them, then a line feed.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "naming/vdtImageMap.h"

namespace {

// Builds an image map from the arguments and prints its HTML. Each argument is cut by nested
// splits, first into fields, then points, then coordinates, and every number is range-checked
// before it is narrowed. The HTML is written only after all hotspots have parsed, so a bad
// argument leaves standard output empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is always a part, even when empty: "1|a||" gives "1", "a",
    // "" and "".
    parts.push_back(text.substr(start));
    return parts;
}

bool parsePoint(const std::string& text, vdtPoint& point) {
    const std::vector<std::string> xy = split(text, ',');
    long x = 0;
    long y = 0;
    if (xy.size() != 2 || !bprobe::fParseNumber(xy[0].c_str(), 0, UINT_MAX, x) ||
        !bprobe::fParseNumber(xy[1].c_str(), 0, UINT_MAX, y)) {
        return false;
    }
    point = vdtPoint(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return true;
}

bool parseHotspot(const std::string& text, vdtImageMapHotspot& spot) {
    const std::vector<std::string> fields = split(text, '|');
    long shape = 0;
    // Exactly four fields are needed, so a "|" inside HREF or ALT makes the hotspot invalid.
    if (fields.size() != 4 || !bprobe::fParseNumber(fields[0].c_str(), INT_MIN, INT_MAX, shape)) {
        return false;
    }
    spot.shape = static_cast<std::int32_t>(shape);
    spot.href = bString(fields[1]);
    spot.alt = bString(fields[2]);
    // Splitting an empty list would give one empty pair, which parsePoint refuses, so a hotspot
    // without points returns here. A trailing ";" is refused for that reason.
    if (fields[3].empty()) {
        return true;
    }
    for (const std::string& pair : split(fields[3], ';')) {
        vdtPoint point;
        if (!parsePoint(pair, point)) {
            return false;
        }
        spot.points.fInsert(point);
    }
    return true;
}

int runImageMap(int argc, char** argv) {
    vdtImageMap map;
    for (int i = 0; i < argc; ++i) {
        vdtImageMapHotspot spot;
        if (!parseHotspot(argv[i], spot)) {
            std::fprintf(stderr, "bprobe imagemap: a hotspot is SHAPE|HREF|ALT|X,Y;X,Y...: %s\n",
                         argv[i]);
            return 2;
        }
        map.hotspots.fInsert(spot);
    }
    bString html;
    map.fWriteAsHTML("\n", html);
    bprobe::fPrintLine(html);
    return 0;
}

}  // namespace

BPROBE_COMMAND("imagemap", "[HOTSPOT...]", runImageMap);
