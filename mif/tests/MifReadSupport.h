// What the reader's tests share: a project in a scratch folder, the application objects the
// reader reports through (English messages, the language preference "en", the log kept), and a
// read of a MIF text through the reader's pass procedure with the tracing pass.
#pragma once

#include <string>
#include <vector>

#include "PassTestSupport.h"
#include "app/bpTextTableApp.h"
#include "frameApp.h"
#include "read/frameMif.h"
#include "read/frameMifReadMessages.h"

namespace passtest {

class ReadApp : public bpTextTableApp {
  public:
    ReadApp() : bpTextTableApp("Velmora", "Test", "7.0.4", frameMifReadMsg::sfEnglish) {
        static constexpr bpOption options[] = {{"langpref", "en", bClassId::bString},
                                               {nullptr, nullptr, 0}};
        fAddValidOptions(options);
    }
    // Keeps what the reader logs: level, then the text.
    void fLogMsg(const bString& msg, const bInt& level) override {
        logged.push_back(std::to_string(level.aValue()) + "\t" + msg.str());
    }
    std::vector<std::string> logged;
};

struct ReadResult {
    std::vector<std::string> lines;
    bool result = false;
    std::string error;
};

class MifRead : public PassProject {
  protected:
    // Reads `mif` (written to doc.mif) with the tracing pass; the lines from FileToScan to
    // fCleanup are kept whole.
    ReadResult read(const std::string& mif, bool catalogs = false, bool state = false) {
        writeFile("doc.mif", mif);
        return readFile(file("doc.mif"), catalogs, state);
    }
    ReadResult readFile(const bFile& mif, bool catalogs = false, bool state = false,
                        std::size_t tokenLimit = frameMif::kTokenLimit) {
        ProbePass pass(project, 1, mif);
        pass.fSetShowCatalogs(catalogs);
        pass.fSetShowState(state);
        pass.fSetTakeFacets(takeFacets);
        frameMif reader(project);
        reader.fSetTokenLimit(tokenLimit);
        ReadResult out;
        out.result = reader.fRunPass(pass);
        out.lines = pass.aLines();
        out.error = std::string(reader.error.view());
        return out;
    }

    // Whether the trace takes the bytes of facets other than SVG facets.
    bool takeFacets = false;
    ReadApp app;
    frameApp engine{vdtApp::eMainProgram};
};

}  // namespace passtest
