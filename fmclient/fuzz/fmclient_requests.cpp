// The request texts of "Set Conditions" and "Set XRefFormats" as the client splits them: any
// bytes behind the command and MIF path lines, run against the stand-in's session over a small
// MIF written afresh for every input.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FM5VCommands.h"
#include "fdkSession.h"

namespace {

const char kMif[] =
    "<MIFFile 2015>\n"
    "<ConditionCatalog \n"
    " <Condition \n"
    "  <CTag `Comment'>\n"
    "  <CState CShown>\n"
    " >\n"
    " <Condition \n"
    "  <CTag `Print'>\n"
    "  <CState CHidden>\n"
    " >\n"
    ">\n"
    "<XRefFormats \n"
    " <XRefFormat \n"
    "  <XRefName `Page'>\n"
    "  <XRefDef `page\\x11 <$pagenum\\>'>\n"
    " >\n"
    " <XRefFormat \n"
    "  <XRefName `Title'>\n"
    "  <XRefDef `<$paratext\\>'>\n"
    " >\n"
    ">\n"
    "<Document \n"
    " <DShowAllConditions Yes>\n"
    ">\n";

// The MIF the requests name, removed when the run ends.
struct ScratchMif {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("fmclient-fuzz-" + std::to_string(::getpid()) + ".mif"))
                           .string();
    ~ScratchMif() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

const std::string& mifPath() {
    static const ScratchMif mif;
    return mif.path;
}

void writeMif() {
    std::ofstream(mifPath(), std::ios::binary | std::ios::trunc) << kMif;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string rest(reinterpret_cast<const char*>(data), size);
    fdkSession session;
    fdkSetHost(&session);
    writeMif();
    FM5V_SetConditions("Set Conditions\n" + mifPath() + "\n" + rest);
    writeMif();
    FM5V_SetXRefFormats("Set XRefFormats\n" + mifPath() + "\n" + rest);
    fdkSetHost(nullptr);
    return 0;
}
