// Copies arbitrary bytes through the MIF-to-MIF filters, as a file in a work folder made once.
// Each filter must succeed on any input. When the input holds no "<XRefSrcFile", or its scan
// finds none to rewrite, the cross-reference filter's copy must equal the input byte for byte,
// and the scan must answer the same however the input is cut into pieces; the preparation filter
// must record only frames, tables and text rectangles whose ids it wrote out. The one-page writer
// must prepare any input, and a request for the first frame id the input names (or 1) either
// writes its output or leaves none.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzWorkFolder.h"
#include "RWSet.h"
#include "app/bApp.h"
#include "bFloat.h"
#include "bHash.h"
#include "bSet.h"
#include "filters/frameMifPass.h"
#include "filters/frameMifPrep.h"
#include "filters/frameMifXref.h"
#include "frameApp.h"
#include "paths/bPathType.h"

namespace {

void sfCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mif_filters fuzz: %s\n", what);
        std::abort();
    }
}

struct Work {
    bApp app{"Fam", "Prod", "7.0"};
    frameApp engine{vdtApp::eMainProgram};
    std::string folder;
    bFile input;
    bFile output;
    bFile base;

    Work() {
        folder = fuzzwork::folder("mif_filters");
        input = sfFile("in.mif");
        output = sfFile("out.mif");
        base = sfFile("docs/ch1.fm");
    }
    ~Work() { std::filesystem::remove_all(folder); }

    bFile sfFile(const std::string& name) const {
        return bFile(bPathType::eNative, bString(folder + "/" + name), bString());
    }
};

Work& sfWork() {
    static Work work;
    return work;
}

// The number after the first "<ID " of the text, 1 when there is none.
int sfFirstId(const std::string& text) {
    std::size_t at = text.find("<ID ");
    int id = 0;
    bool digits = false;
    for (at = at == std::string::npos ? text.size() : at + 4;
         at < text.size() && text[at] >= '0' && text[at] <= '9' && id < 100000000; ++at) {
        id = id * 10 + (text[at] - '0');
        digits = true;
    }
    return digits ? id : 1;
}

std::string sfRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Work& work = sfWork();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream in(work.input.aAbsPath().data(), std::ios::binary | std::ios::trunc);
        in.write(text.data(), static_cast<std::streamsize>(text.size()));
        sfCheck(in.good(), "the input file cannot be written");
    }

    frameMifXref xref;
    sfCheck(xref.fPassThru(work.input, work.output, work.base), "the copy failed");
    // The scan a writer feeds piece by piece answers as one fed the whole text, and a text it
    // finds nothing to rewrite in is copied as it stands.
    frameMifXrefSourceScan whole;
    whole.fFeed(text);
    const bool mayHold = whole.fFinish();
    frameMifXrefSourceScan pieces;
    for (std::size_t at = 0, step = 0; at < size; ++step) {
        const std::size_t length = std::min<std::size_t>(size - at, 1 + data[step % size] % 23);
        pieces.fFeed(std::string_view(text).substr(at, length));
        at += length;
    }
    sfCheck(pieces.fFinish() == mayHold, "the scan depends on how the text is cut");
    if (!mayHold || text.find("<XRefSrcFile") == std::string::npos) {
        sfCheck(sfRead(work.output.aAbsPath().data()) == text, "the copy differs from the input");
    }

    frameMifPrep prep(work.input);
    bSet dropped;
    bHash frames;
    bHash tables;
    bHash rects;
    sfCheck(prep.fPrepPassThru(work.output, dropped, frames, tables, rects),
            "the preparation failed");
    sfCheck(dropped.fEntries() <= size && frames.fEntries() <= size && tables.fEntries() <= size &&
                rects.fEntries() <= size + 1,
            "more ids than the input could hold");

    std::filesystem::remove(work.output.aAbsPath().data());
    bool written = false;
    {
        frameMifPass pass(work.input);
        sfCheck(!pass.aFailed(), "the one-page writer's preparation failed");
        written = pass.fPassThru(work.output, frameMifPass::stAFrames, sfFirstId(text), bFloat(4.0),
                                 bFloat(6.0));
        sfCheck(written == std::filesystem::exists(work.output.aAbsPath().data()),
                "a frame request left an output it did not write");
    }
    // The input, and the output when one was written: no work file stays behind.
    sfCheck(std::distance(std::filesystem::directory_iterator(work.folder),
                          std::filesystem::directory_iterator()) == (written ? 2 : 1),
            "the one-page writer left a work file behind");
    return 0;
}
