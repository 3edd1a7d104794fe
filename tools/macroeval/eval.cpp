// macroeval eval [OPTION...] TEXT...: expands template texts with one root macro processor over
// a fresh project in a temporary folder, and a stand-in for the conversion that answers from the
// options. Prints the output, each text's message and the log; the temporary folder is written
// <P> wherever it appears.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "RWTime.h"
#include "ToolApp.h"
#include "app/bpOption.h"
#include "app/bpTextTableApp.h"
#include "bClassIds.h"
#include "command.h"
#include "vdtCharMapSet.h"
#include "vdtFileSet.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"
#include "vdtStyleSet.h"
#include "vdtpEnableModelClasses.h"

namespace macroeval {
namespace {

namespace fs = std::filesystem;

// 2025-03-05 15:07:00 UTC.
constexpr long long defaultTime = 1741187220;

// The application object of the expansion: the product the known values name, the English
// texts, and a log kept in memory.
class EvalApp : public bpTextTableApp {
  public:
    EvalApp()
        : bpTextTableApp("Velmora", "Rezivizer Ivadadoz Uziziza", "7.0.4", tools::englishMessage) {}
    void fLogMsg(const bString& msg, const bInt& level) override {
        log.push_back(std::to_string(level.aValue()) + "\t" + fEscaped(msg.view()));
    }
    std::vector<std::string> log;
};

// NAME=TEXT split at the first "="; false without one.
bool splitPair(const std::string& text, char separator, std::string& name, std::string& value) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        return false;
    }
    name = text.substr(0, at);
    value = text.substr(at + 1);
    return true;
}

struct StyleWord {
    const char* word;
    vdtFSToken::Tokens token;
};
constexpr StyleWord styleWords[] = {
    {"paragraph", vdtFSToken::eParagraphs}, {"character", vdtFSToken::eCharacters},
    {"marker", vdtFSToken::eMarkers},       {"page", vdtFSToken::eNewFiles},
    {"table", vdtFSToken::eTables},         {"graphic", vdtFSToken::eAnchoredFrames},
};

// The conversion's answers, from the options.
class StandIn : public vdtMacroProcessorData {
  public:
    StandIn(vdtFileSet& project, const bFile& output) : project_(project), output_(output) {}

    bool fMPDEncodingConversionFromVDT(const bString&, const bString&, bString&) override {
        return false;
    }
    void fMPDGetUserMacro(const bString& name, bString& text) override {
        const auto found = overrides.find(name.str());
        if (found != overrides.end()) {
            text = found->second;
        } else if (styleSet().User().Hash().fLookup(name)) {
            text = styleSet().User().Hash().fValue().Macro();
        }
    }
    void fMPDGetBuildingBlock(const bString& name, bString& text) override {
        if (styleSet().BuildingBlocks().Hash().fLookup(name)) {
            text = styleSet().BuildingBlocks().Hash().fValue().Macro();
        }
    }
    void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) override {
        category = vdtFSToken(styleCategory);
        name = styleName;
    }
    void fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                     bString& table) override {
        paragraph = scope[0];
        character = scope[1];
        table = scope[2];
    }
    const bTime& fMPDGetConversionTime() override { return time; }
    const bFile& fMPDGetSystemFileMacroReference() override { return output_; }
    bool fMPDGetSystemFileMacro(const bString&, vdtMacroInfo::MacroID, bFile*&) override {
        return false;
    }
    bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID,
                            RWCollectable*& value) override {
        return answer(name, value);
    }
    bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID,
                                      const bSlistbString&, RWCollectable*& value) override {
        return answer(name, value);
    }
    void fMPDSystemIter(vdtMacroInfo::MacroID, const bString&, bString&,
                        vdtMacroProcessor&) override {}
    bool fMPDGetIfLinkResolved() override { return false; }
    bool fMPDGetIfSGMLAttrExists(const bString&, const bString&) override { return false; }
    bool fMPDGetIfOverride(const bString&) override { return false; }
    bool fMPDGetIfInitializing() const override { return false; }
    void fMPDSetFilename(const bString&) override {}
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID) override { return true; }
    void fMPDSetExecuteMacroResult(bool, const bString&) override {}
    bool fMPDMakeImage(const bFile&, const bFile&, const bInt&, const bInt&,
                       const bString&) override {
        return false;
    }

    std::map<std::string, std::string> overrides;
    std::map<std::string, bString> values;
    vdtFSToken::Tokens styleCategory = vdtFSToken::eParagraphs;
    bString styleName;
    bString scope[3];
    bTime time{static_cast<std::uint64_t>(defaultTime + RWTime::posixOffset)};

  private:
    vdtStyleSet& styleSet() { return project_.StyleSets().Data().fAt(0); }
    bool answer(const bString& name, RWCollectable*& value) {
        const auto found = values.find(name.str());
        if (found == values.end()) {
            return false;
        }
        value = &found->second;
        return true;
    }

    vdtFileSet& project_;
    bFile output_;
};

bFile folder(const fs::path& path) {
    return bFile(bPathType::eNative, bString(path.string()), "directory");
}

void addNamed(vdtStyleSet& set, vdtFSToken::Tokens category, const std::string& name,
              const std::string& text) {
    const vdtFSToken token(category);
    auto* key = new bString(name);
    auto* style = new vdtStyle_Data;
    style->fConstruct();
    style->Macro() = text;
    if (set.fEntry(token)->fInsertData(token, key, style) == 0) {
        delete key;
        delete style;
    }
}

// Every occurrence of the temporary folder's path written <P>.
std::string hidden(std::string text, const std::string& root) {
    for (std::size_t at = 0; (at = text.find(root, at)) != std::string::npos;) {
        text.replace(at, root.size(), "<P>");
        at += 3;
    }
    return text;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Applies one option to the project or the stand-in; false for a malformed value.
bool applyOption(const Argument& argument, vdtFileSet& project, StandIn& data, EvalApp& app) {
    const std::string& option = argument.option;
    const std::string& value = argument.value;
    std::string name;
    std::string text;
    vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    if (option == "--user" || option == "--block" || option == "--override" ||
        option == "--value" || option == "--charmap") {
        if (!splitPair(value, '=', name, text)) {
            return false;
        }
        if (option == "--user") {
            addNamed(set, vdtFSToken::eUser, name, text);
        } else if (option == "--block") {
            addNamed(set, vdtFSToken::eBuildingBlocks, name, text);
        } else if (option == "--override") {
            data.overrides[name] = text;
        } else if (option == "--value") {
            data.values[name] = bString(text);
        } else {
            auto* charmap = new vdtCharMapSet;
            charmap->fConstruct();
            charmap->Name() = name;
            charmap->Charset() = text;
            project.CharMapSets().fInsertData(charmap);
        }
    } else if (option == "--time") {
        unsigned long seconds = 0;
        if (!fParseNumber(value, 1UL << 40, seconds)) {
            return false;
        }
        data.time = bTime(static_cast<std::uint64_t>(seconds + RWTime::posixOffset));
    } else if (option == "--style") {
        if (!splitPair(value, ':', name, text)) {
            return false;
        }
        bool known = false;
        for (const StyleWord& word : styleWords) {
            if (name == word.word) {
                data.styleCategory = word.token;
                known = true;
            }
        }
        data.styleName = text;
        return known;
    } else if (option == "--scope") {
        std::stringstream in(value);
        for (bString& scope : data.scope) {
            std::getline(in, text, ',');
            scope = text;
            text.clear();
        }
    } else if (option == "--option") {
        if (!splitPair(value, '=', name, text)) {
            return false;
        }
        unsigned long number = 0;
        vdtFileSet_Options& options = project.Options();
        if (name == "LineEndings") {
            options.LineEndings() = text;
        } else if (name == "Context") {
            options.Context() = text;
        } else if ((name == "UseDOSFileInfo" || name == "MaxBuffer") &&
                   fParseNumber(text, 0x7fffffff, number)) {
            (name == "MaxBuffer" ? options.MaxBuffer() : options.UseDOSFileInfo()) =
                bInt(static_cast<int>(number));
        } else {
            return false;
        }
    } else if (option == "--template") {
        project.TemplateID() = value;
    } else if (option == "--base-template") {
        project.InHouseTemplateID() = value;
    } else if (option == "--langpref") {
        app.fSetOption("langpref", bString(value));
    }
    return true;
}

}  // namespace

int runEval(const Invocation& invocation) {
    std::string pattern = (fs::temp_directory_path() / "macroeval-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("macroeval eval: temporary folder");
        return kUnreadable;
    }
    std::error_code failure;
    const fs::path root = fs::canonical(pattern, failure);
    for (const char* sub : {"out/images", "tmp", "support"}) {
        fs::create_directories(root / sub, failure);
    }
    setenv("ZUVEZIZUDEZ", (root / "install").c_str(), 0);

    int status = kRan;
    {
        EvalApp app;
        static constexpr bpOption langpref[] = {{"langpref", "system", bClassId::bString},
                                                {nullptr, nullptr, 0}};
        app.fAddValidOptions(langpref);
        app.fSetOption("langpref", bString("system"));
        vdtpEnableModelClasses();
        vdtFileSet project;
        project.fConstruct();
        const std::string name = invocation.fHas("--name") ? invocation.fLast("--name") : "test";
        project.aName() = name;
        project.FileInfo() =
            bFile(bPathType::eNative, bString((root / (name + ".vdt")).string()), "");
        vdtFileSet_Options& options = project.Options();
        options.fSetProjectDir(folder(root));
        options.fSetOutputDir(folder(root / "out"));
        options.fSetGraphicsDir(folder(root / "out/images"));
        options.fSetTempDir(folder(root / "tmp"));
        options.fSetSupportDir(folder(root / "support"));
        StandIn data(project, folder(root / "out"));

        std::vector<std::string> texts;
        for (const Argument& argument : invocation.aArguments()) {
            if (argument.option.empty()) {
                texts.push_back(argument.value);
            } else if (argument.option == "-f") {
                std::string bytes;
                if (!readFile(argument.value, bytes)) {
                    std::fprintf(stderr, "macroeval eval: cannot read %s\n",
                                 argument.value.c_str());
                    status = kUnreadable;
                    break;
                }
                texts.push_back(bytes);
            } else if (!applyOption(argument, project, data, app)) {
                std::fprintf(stderr, "macroeval eval: bad value for %s: %s\n",
                             argument.option.c_str(), argument.value.c_str());
                status = kUsage;
                break;
            }
        }
        if (status == kRan) {
            // The processor is made once the project is complete: it computes its known values
            // as it is constructed.
            vdtMacroProcessor processor(project, data);
            const int maxBuffer = options.MaxBuffer().aValue();
            bString output;
            vdtMacroOutputStack stack(static_cast<unsigned>(maxBuffer > 0 ? maxBuffer : 0) * 1024u);
            stack.fPush(output);
            std::vector<std::string> messages;
            for (const std::string& text : texts) {
                bString message;
                processor.fProcessMacros(bString(text), stack, message);
                messages.push_back(fEscaped(message.view()));
            }
            const std::string rootText = root.string();
            std::printf("%s\n--- message\n", hidden(output.str(), rootText).c_str());
            for (const std::string& message : messages) {
                std::printf("%s\n", hidden(message, rootText).c_str());
            }
            std::printf("--- log\n");
            for (const std::string& entry : app.log) {
                std::printf("%s\n", hidden(entry, rootText).c_str());
            }
        }
    }
    if (invocation.fHas("--keep")) {
        std::fprintf(stderr, "%s\n", root.c_str());
    } else {
        fs::remove_all(root, failure);
    }
    return status;
}

}  // namespace macroeval
