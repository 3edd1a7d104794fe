// What the macro processor's tests share: an application object that keeps its log, a stand-in
// for the conversion that answers from maps and records what it is asked, a fixed time zone,
// and a fixture with a fresh project that expands texts with one root processor.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModelDocumentFixtures.h"
#include "app/bpTextTableApp.h"
#include "bpEnableRuntimeObjects.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace macrotest {

// English texts; every log entry is kept as "LEVEL\tTEXT".
class LoggingApp : public bpTextTableApp {
  public:
    LoggingApp() : bpTextTableApp("Velmora", "Macro", "7.0.4", vdtMacroMsg::sfEnglish) {}
    void fLogMsg(const bString& msg, const bInt& level) override {
        log.push_back(std::to_string(level.aValue()) + "\t" + msg.str());
    }
    bool fUpdateAbort() override { return abort; }
    std::vector<std::string> log;
    bool abort = false;
};

// Answers from maps; records the engine's value requests as "NAME ID" (with "(P|Q)" for
// parameters).
class StandInData : public vdtMacroProcessorData {
  public:
    explicit StandInData(vdtFileSet& project) : project_(project) {}

    // The character set "UP" upper-cases ASCII letters; no other converts.
    bool fMPDEncodingConversionFromVDT(const bString& text, const bString& charset,
                                       bString& converted) override {
        if (charset != "UP") {
            return false;
        }
        std::string bytes = text.str();
        for (char& byte : bytes) {
            byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
        }
        converted = bytes;
        return true;
    }
    void fMPDGetUserMacro(const bString& name, bString& text) override {
        const auto found = overrides.find(name.str());
        if (found != overrides.end()) {
            text = found->second;
            return;
        }
        auto& set = project_.StyleSets().Data().fAt(0);
        if (set.User().Hash().fLookup(name)) {
            text = set.User().Hash().fValue().Macro();
        }
    }
    void fMPDGetBuildingBlock(const bString& name, bString& text) override {
        auto& set = project_.StyleSets().Data().fAt(0);
        if (set.BuildingBlocks().Hash().fLookup(name)) {
            text = set.BuildingBlocks().Hash().fValue().Macro();
        }
    }
    void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) override {
        category = vdtFSToken(styleCategory);
        name = style;
    }
    void fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                     bString& table) override {
        paragraph = scope[0];
        character = scope[1];
        table = scope[2];
    }
    const bTime& fMPDGetConversionTime() override { return time; }
    const bFile& fMPDGetSystemFileMacroReference() override { return reference; }
    bool fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID, bFile*& file) override {
        const auto found = files.find(name.str());
        if (found == files.end()) {
            return false;
        }
        file = &found->second;
        return true;
    }
    bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                            RWCollectable*& value) override {
        asked.push_back(name.str() + " " + std::to_string(static_cast<int>(id)));
        return answer(name, value);
    }
    bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID id,
                                      const bSlistbString& parameters,
                                      RWCollectable*& value) override {
        std::string line = name.str() + " " + std::to_string(static_cast<int>(id));
        for (std::size_t at = 0; at < parameters.entries(); ++at) {
            line += (at == 0 ? "(" : "|") + static_cast<const bString*>(parameters.at(at))->str();
        }
        asked.push_back(line + ")");
        return answer(name, value);
    }
    // Records "ID TEXT", then expands the text once per item with SYSITEM answering the item.
    void fMPDSystemIter(vdtMacroInfo::MacroID id, const bString& text, bString& error,
                        vdtMacroProcessor& processor) override {
        iterated.push_back(std::to_string(static_cast<int>(id)) + " " + text.str());
        for (const std::string& item : systemItems) {
            values["SYSITEM"] = std::make_unique<bString>(item);
            processor.fSubProcessMacros(text, error);
        }
        values.erase("SYSITEM");
    }
    bool fMPDGetIfLinkResolved() override { return linkResolved; }
    bool fMPDGetIfSGMLAttrExists(const bString& first, const bString& second) override {
        return sgmlAttributes.count({first.str(), second.str()}) != 0;
    }
    bool fMPDGetIfOverride(const bString& text) override {
        return overridden.count(text.str()) != 0;
    }
    bool fMPDGetIfInitializing() const override { return initializing; }
    void fMPDSetFilename(const bString&) override {}
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID id) override {
        asked.push_back("execute " + std::to_string(static_cast<int>(id)));
        return allowExecute;
    }
    void fMPDSetExecuteMacroResult(bool success, const bString& text) override {
        results.push_back((success ? "1 " : "0 ") + text.str());
    }
    bool fMPDMakeImage(const bFile&, const bFile&, const bInt&, const bInt&,
                       const bString&) override {
        return false;
    }

    std::map<std::string, std::string> overrides;
    // The engine's values; an entry of class bInt stands for a value of a class the processor
    // does not append.
    std::map<std::string, std::unique_ptr<RWCollectable>> values;
    std::vector<std::string> asked;
    bool allowExecute = true;
    // The answers of the conditionals' tests.
    bool linkResolved = false;
    bool initializing = false;
    std::set<std::string> overridden;
    std::set<std::pair<std::string, std::string>> sgmlAttributes;
    std::vector<std::string> results;
    std::map<std::string, bFile> files;
    bFile reference;
    vdtFSToken::Tokens styleCategory = vdtFSToken::eParagraphs;
    bString style;
    // The paragraph, character and table styles in scope.
    bString scope[3];
    // The items the engine's iterators walk, and what they were asked.
    std::vector<std::string> systemItems;
    std::vector<std::string> iterated;
    // 2025-03-05 15:07:00 UTC.
    bTime time{static_cast<std::uint64_t>(1741187220) + 2177452800u};

  private:
    bool answer(const bString& name, RWCollectable*& value) {
        const auto found = values.find(name.str());
        if (found == values.end()) {
            return false;
        }
        value = found->second.get();
        return true;
    }

    vdtFileSet& project_;
};

// The time zone and locale the date and time texts are checked in.
class FixedZone {
  public:
    FixedZone() {
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        if (hadZone_) {
            zone_ = zone;
        }
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    ~FixedZone() {
        if (hadZone_) {
            setenv("TZ", zone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    bool hadZone_ = false;
    std::string zone_;
};

// The process locale switched for a scope; false when that locale is not installed (setup
// generates every locale the tests switch to).
class LocaleScope {
  public:
    explicit LocaleScope(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        switched_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    explicit operator bool() const { return switched_; }

  private:
    std::string saved_;
    bool switched_ = false;
};

class vdtMacroProcessorTest : public ::testing::Test {
  protected:
    vdtMacroProcessorTest() : data(project) {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        project.fConstruct();
        project.aName() = "my project-1";
    }

    vdtStyleSet& styleSet() { return project.StyleSets().Data().fAt(0); }
    void user(const std::string& name, const std::string& text) {
        modeltest::addStyle(styleSet(), vdtFSToken::eUser, name.c_str(), text.c_str());
    }
    void block(const std::string& name, const std::string& text) {
        modeltest::addStyle(styleSet(), vdtFSToken::eBuildingBlocks, name.c_str(), text.c_str());
    }

    struct Result {
        std::string output;
        std::string message;
    };
    // Expands the text with a root made now.
    Result expand(const std::string& text) {
        if (!processor) {
            processor = std::make_unique<vdtMacroProcessor>(project, data);
        }
        return expandWith(*processor, text);
    }
    static Result expandWith(vdtMacroProcessor& root, const std::string& text) {
        bString output;
        vdtMacroOutputStack stack;
        stack.fPush(output);
        bString message;
        root.fProcessMacros(bString(text), stack, message);
        return {output.str(), message.str()};
    }

    FixedZone zone;
    LoggingApp app;
    vdtFileSet project;
    StandInData data;
    std::unique_ptr<vdtMacroProcessor> processor;
};

}  // namespace macrotest
