// The request texts of "Set Conditions" and "Set XRefFormats" as the client splits them: any
// bytes behind the command and MIF path lines, run against the stand-in's session over a small
// MIF written afresh for every input.
#include <cstdint>
#include <fstream>
#include <string>

#include "FM5VCommands.h"
#include "FuzzWorkFolder.h"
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

// The MIF the requests name, in the run's work folder: the session's save flushes the file it
// writes, which on a disk costs more than the rest of the input's run.
const std::string& mifPath() {
    static const std::string path = fuzzwork::folder("fmclient_requests") + "/requests.mif";
    return path;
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
