// Shared by the client's tests: a stand-in FrameMaker session installed as the API's host for
// one test, a scratch folder, a small document with variables, conditions and cross-reference
// formats, and the session's trace read back call by call.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FM5VDocument.h"
#include "fdkApi.h"
#include "fdkSession.h"
#include "fdkTraceText.h"

// One document of 2" by 1" with one body page, three variables (one page count, one building
// block the stand-in drops, one plain text), three conditions and two cross-reference formats.
inline const std::string kFmTestDocument =
    "<MIFFile 2015> # A small document for the client's operations\n"
    "<VariableFormats \n"
    " <VariableFormat \n"
    "  <VariableName `Pages'>\n"
    "  <VariableDef `<Emphasis\\>of <$lastpagenum\\><Default \\xa5 Font\\>'>\n"
    " > # end of VariableFormat\n"
    " <VariableFormat \n"
    "  <VariableName `Title'>\n"
    "  <VariableDef `<$chaptertitlename\\>'>\n"
    " > # end of VariableFormat\n"
    " <VariableFormat \n"
    "  <VariableName `Product'>\n"
    "  <VariableDef `Pagesmith'>\n"
    " > # end of VariableFormat\n"
    "> # end of VariableFormats\n"
    "<ConditionCatalog \n"
    " <Condition \n"
    "  <CTag `Comment'>\n"
    "  <CState CShown>\n"
    " > # end of Condition\n"
    " <Condition \n"
    "  <CTag `Print'>\n"
    "  <CState CHidden>\n"
    " > # end of Condition\n"
    " <Condition \n"
    "  <CTag `Draft'>\n"
    "  <CState CShown>\n"
    " > # end of Condition\n"
    "> # end of ConditionCatalog\n"
    "<XRefFormats \n"
    " <XRefFormat \n"
    "  <XRefName `Page'>\n"
    "  <XRefDef `page\\x11 <$pagenum\\>'>\n"
    " > # end of XRefFormat\n"
    " <XRefFormat \n"
    "  <XRefName `Title'>\n"
    "  <XRefDef `<$paratext\\>'>\n"
    " > # end of XRefFormat\n"
    "> # end of XRefFormats\n"
    "<Document \n"
    " <DPageSize 2.0\" 1.0\">\n"
    " <DShowAllConditions Yes>\n"
    "> # end of Document\n"
    "<Page \n"
    " <PageType BodyPage>\n"
    " <PageNum `1'>\n"
    " <PageSize 2.0\" 1.0\">\n"
    "> # end of Page\n"
    "<TextFlow \n"
    " <Para \n"
    "  <ParaLine \n"
    "   <String `Page '>\n"
    "   <Variable \n"
    "    <VariableName `Pages'>\n"
    "   > # end of Variable\n"
    "   <String ` in '>\n"
    "   <Variable \n"
    "    <VariableName `Title'>\n"
    "   > # end of Variable\n"
    "   <String ` of '>\n"
    "   <Variable \n"
    "    <VariableName `Product'>\n"
    "   > # end of Variable\n"
    "   <Char HardReturn>\n"
    "  > # end of ParaLine\n"
    " > # end of Para\n"
    "> # end of TextFlow\n";

// One call of the trace.
struct FmCall {
    std::string function;
    std::string arguments;
    std::string result;
};

inline std::string fmReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class FmClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("fmclient-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        fdkSetHost(&session);
    }
    void TearDown() override {
        fdkSetHost(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::string fPath(const std::string& name) const { return (folder / name).string(); }
    std::string fWrite(const std::string& name, const std::string& bytes) const {
        std::ofstream(fPath(name), std::ios::binary) << bytes;
        return fPath(name);
    }

    // The calls traced from the `from`th on, of one function or of all.
    std::vector<FmCall> fCalls(std::size_t from = 0, std::string_view function = {}) const {
        std::vector<FmCall> calls;
        const std::vector<std::string>& trace = session.aTrace();
        for (std::size_t i = from; i < trace.size(); ++i) {
            // client TAB function TAB arguments TAB result
            const std::string& line = trace[i];
            const std::size_t a = line.find('\t');
            const std::size_t b = line.find('\t', a + 1);
            const std::size_t c = line.find('\t', b + 1);
            FmCall call{line.substr(a + 1, b - a - 1), line.substr(b + 1, c - b - 1),
                        line.substr(c + 1)};
            if (function.empty() || call.function == function) {
                calls.push_back(std::move(call));
            }
        }
        return calls;
    }
    // "FUNCTION ARGUMENTS" of every call from the `from`th on whose function is one of those.
    std::vector<std::string> fCallTexts(std::size_t from,
                                        std::initializer_list<std::string_view> functions) const {
        std::vector<std::string> texts;
        for (const FmCall& call : fCalls(from)) {
            for (std::string_view function : functions) {
                if (call.function == function) {
                    texts.push_back(call.function + " " + call.arguments);
                }
            }
        }
        return texts;
    }
    std::size_t fMark() const { return session.aTrace().size(); }

    // The test document written as doc.mif and opened silently: its handle, 0 when it did not
    // open.
    fdkObj fOpenDocument() {
        fdkObj handle = 0;
        bool alreadyOpen = false;
        bool viewOnly = false;
        FM5V_Open(fWrite("doc.mif", kFmTestDocument), handle, alreadyOpen, viewOnly);
        return handle;
    }

    std::filesystem::path folder;
    fdkSession session;
};
