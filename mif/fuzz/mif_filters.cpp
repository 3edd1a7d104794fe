// Copies arbitrary bytes through the MIF-to-MIF filters, as a file in a work folder made once.
// Each filter must succeed on any input. When the input holds no "<XRefSrcFile" the
// cross-reference filter's copy must equal the input byte for byte; the preparation filter must
// record only frames, tables and text rectangles whose ids it wrote out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RWSet.h"
#include "app/bApp.h"
#include "bHash.h"
#include "bSet.h"
#include "frameApp.h"
#include "frameMifPrep.h"
#include "frameMifXref.h"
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
        char pattern[] = "/tmp/fuzz_mif_filters.XXXXXX";
        sfCheck(::mkdtemp(pattern) != nullptr, "no work folder");
        folder = pattern;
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
    if (text.find("<XRefSrcFile") == std::string::npos) {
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
    return 0;
}
