// macroeval eval [OPTION...] TEXT...: expands template texts with one root macro processor over
// a fresh project in a temporary folder, and a stand-in for the conversion that answers from the
// options. Prints the output, each text's message and the log; the temporary folder is written
// <P> wherever it appears. The stand-in allows every action unless told to refuse it, and makes
// an "image" by writing its arguments into the image file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "RWTime.h"
#include "app/bpOption.h"
#include "app/bpTextTableApp.h"
#include "bClassIds.h"
#include "bpEnableRuntimeObjects.h"
#include "charmaps/vdtCharMapSet.h"
#include "document/vdtExternFile_Data.h"
#include "macroeval.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtApp.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"
#include "zResource.h"

namespace macroeval {
namespace {

namespace fs = std::filesystem;

// 2025-03-05 15:07:00 UTC.
constexpr long long defaultTime = 1741187220;

// The program's built-in English table, which holds every message the processor reports.
const char* englishText(unsigned id) {
    return zAppFindResource(static_cast<int>(id), zResKindString);
}

// The application object of the expansion: the product the known values name, the English
// texts, the option langpref in a store below `home` (read if present, never written), and a
// log kept in memory.
class EvalApp : public bpTextTableApp {
  public:
    explicit EvalApp(const fs::path& home)
        : bpTextTableApp("Velmora", "Rezivizer Ivadadoz Uziziza", "7.0.4", englishText) {
        static constexpr bpOption options[] = {{"langpref", "system", bClassId::bString},
                                               {nullptr, nullptr, 0}};
        // The store's folder follows the home folder of the object's construction.
        sfSetHomeOverride(bString(home.string()));
        fChangeUser(bString());
        sfSetHomeOverride(bString());
        fCalcOptionsName(bString("macroeval"));
        fAddValidOptions(options);
        fLoadOptions();
    }
    void fLogMsg(const bString& msg, const bInt& level) override {
        log.push_back(std::to_string(level.aValue()) + "\t" + fEscaped(msg.view()));
    }
    bool fUpdateAbort() override { return abort || bpTextTableApp::fUpdateAbort(); }
    // The strings added on the command line come before the built-in table.
    const bString& fLoadString(unsigned id) override {
        const auto found = resources.find(id);
        return found != resources.end() ? found->second : bpTextTableApp::fLoadString(id);
    }
    std::vector<std::string> log;
    bool abort = false;
    std::map<unsigned, bString> resources;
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

// The calls of the data interface while the texts expand, one line each: the operation's name
// and its input arguments, joined by tabs.
class CallLog {
  public:
    template <class... Field>
    void fRecord(const char* operation, const Field&... fields) {
        if (!on) {
            return;
        }
        std::string line = operation;
        ((line += '\t', line += field(fields)), ...);
        lines.push_back(std::move(line));
    }

    bool on = false;
    std::vector<std::string> lines;

  private:
    static std::string field(const bString& text) { return fEscaped(text.view()); }
    static std::string field(const bFile& file) { return fEscaped(file.aAbsPath().view()); }
    static std::string field(vdtMacroInfo::MacroID id) {
        return std::to_string(static_cast<int>(id));
    }
    static std::string field(const bInt& number) { return std::to_string(number.aValue()); }
    static std::string field(bool flag) { return flag ? "1" : "0"; }
    // Each parameter is a field of its own.
    static std::string field(const bSlistbString& parameters) {
        std::string fields;
        for (std::size_t at = 0; at < parameters.entries(); ++at) {
            fields +=
                (at == 0 ? "" : "\t") + field(*static_cast<const bString*>(parameters.at(at)));
        }
        return fields;
    }
};

// The conversion's answers, from the options.
class StandIn : public vdtMacroProcessorData {
  public:
    StandIn(vdtFileSet& project, const bFile& output) : project_(project), output_(output) {}

    // The one character set named on the command line upper-cases the ASCII letters.
    bool fMPDEncodingConversionFromVDT(const bString& text, const bString& charset,
                                       bString& converted) override {
        calls.fRecord("fMPDEncodingConversionFromVDT", text, charset);
        if (!upperCaseCharset || charset != *upperCaseCharset) {
            return false;
        }
        std::string bytes = text.str();
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](unsigned char byte) {
            return static_cast<char>(byte < 0x80 ? std::toupper(byte) : byte);
        });
        converted = bytes;
        return true;
    }
    void fMPDGetUserMacro(const bString& name, bString& text) override {
        calls.fRecord("fMPDGetUserMacro", name);
        const auto found = overrides.find(name.str());
        if (found != overrides.end()) {
            text = found->second;
        } else if (styleSet().User().Hash().fLookup(name)) {
            text = styleSet().User().Hash().fValue().Macro();
        }
    }
    void fMPDGetBuildingBlock(const bString& name, bString& text) override {
        calls.fRecord("fMPDGetBuildingBlock", name);
        if (styleSet().BuildingBlocks().Hash().fLookup(name)) {
            text = styleSet().BuildingBlocks().Hash().fValue().Macro();
        }
    }
    void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) override {
        calls.fRecord("fMPDGetCurrentStyle");
        category = vdtFSToken(styleCategory);
        name = styleName;
    }
    void fMPDGetCurrentStylesInScope(bString& paragraph, bString& character,
                                     bString& table) override {
        calls.fRecord("fMPDGetCurrentStylesInScope");
        paragraph = scope[0];
        character = scope[1];
        table = scope[2];
    }
    const bTime& fMPDGetConversionTime() override {
        calls.fRecord("fMPDGetConversionTime");
        return time;
    }
    const bFile& fMPDGetSystemFileMacroReference() override {
        calls.fRecord("fMPDGetSystemFileMacroReference");
        return reference ? *reference : output_;
    }
    bool fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID id,
                                bFile*& file) override {
        calls.fRecord("fMPDGetSystemFileMacro", name, id);
        const auto found = files.find(name.str());
        if (found == files.end()) {
            return false;
        }
        file = &found->second;
        return true;
    }
    bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID id,
                            RWCollectable*& value) override {
        calls.fRecord("fMPDGetSystemMacro", name, id);
        return answer(name, value);
    }
    bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID id,
                                      const bSlistbString& parameters,
                                      RWCollectable*& value) override {
        calls.fRecord("fMPDGetSystemMacroWithParams", name, id, parameters);
        return answer(name, value);
    }
    // Each item of the iterator's --iter list answers SYSITEM while the text expands for it.
    void fMPDSystemIter(vdtMacroInfo::MacroID id, const bString& text, bString& error,
                        vdtMacroProcessor& processor) override {
        calls.fRecord("fMPDSystemIter", id, text);
        const auto found = iterations.find(static_cast<int>(id));
        if (found == iterations.end()) {
            return;
        }
        const std::optional<bString> outer =
            values.count("SYSITEM") != 0 ? std::optional(values["SYSITEM"]) : std::nullopt;
        for (const std::string& item : found->second) {
            values["SYSITEM"] = bString(item);
            processor.fSubProcessMacros(text, error);
        }
        if (outer) {
            values["SYSITEM"] = *outer;
        } else {
            values.erase("SYSITEM");
        }
    }
    bool fMPDGetIfLinkResolved() override {
        calls.fRecord("fMPDGetIfLinkResolved");
        return linkResolved;
    }
    bool fMPDGetIfSGMLAttrExists(const bString& first, const bString& second) override {
        calls.fRecord("fMPDGetIfSGMLAttrExists", first, second);
        return sgmlAttributes.count({first.str(), second.str()}) != 0;
    }
    bool fMPDGetIfOverride(const bString& text) override {
        calls.fRecord("fMPDGetIfOverride", text);
        return overridden.count(text.str()) != 0;
    }
    bool fMPDGetIfInitializing() const override {
        calls.fRecord("fMPDGetIfInitializing");
        return initializing;
    }
    void fMPDSetFilename(const bString& name) override { calls.fRecord("fMPDSetFilename", name); }
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID id) override {
        calls.fRecord("fMPDExecuteMacro", id);
        return !refuseAll && refused.count(static_cast<int>(id)) == 0;
    }
    void fMPDSetExecuteMacroResult(bool success, const bString& text) override {
        calls.fRecord("fMPDSetExecuteMacroResult", success, text);
    }
    bool fMPDMakeImage(const bFile& postScript, const bFile& image, const bInt& xResolution,
                       const bInt& yResolution, const bString& device) override {
        calls.fRecord("fMPDMakeImage", postScript, image, xResolution, yResolution, device);
        if (imageFail) {
            return false;
        }
        std::ofstream out(image.aAbsPath().str(), std::ios::binary | std::ios::trunc);
        out << "image " << xResolution.aValue() << 'x' << yResolution.aValue() << ' '
            << device.str() << '\n';
        out.close();
        return static_cast<bool>(out);
    }

    std::map<std::string, std::string> overrides;
    std::map<std::string, bString> values;
    // The items each engine iterator walks, by its macro id.
    std::map<int, std::vector<std::string>> iterations;
    std::map<std::string, bFile> files;
    std::optional<bFile> reference;
    std::optional<bString> upperCaseCharset;
    // The answers of the conditionals' tests.
    bool linkResolved = false;
    bool initializing = false;
    std::set<std::string> overridden;
    std::set<std::pair<std::string, std::string>> sgmlAttributes;
    // The actions the engine refuses, by id, or all of them.
    std::set<int> refused;
    bool refuseAll = false;
    bool imageFail = false;
    vdtFSToken::Tokens styleCategory = vdtFSToken::eParagraphs;
    bString styleName;
    bString scope[3];
    bTime time{static_cast<std::uint64_t>(defaultTime + RWTime::posixOffset)};
    // Recording a call changes no answer: const operations record too.
    mutable CallLog calls;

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

bFile evalFolder(const fs::path& path) {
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

// The style of that name in the category, added through the category's own placement when the
// category lacks it.
vdtStyle_Data& styleNamed(vdtStyleSet& set, vdtFSToken::Tokens category, const std::string& name) {
    const vdtFSToken token(category);
    vdtStyleSet_Entry& entry = *set.fEntry(token);
    if (!entry.Hash().fLookup(bString(name))) {
        auto* style = new vdtStyle_Data;
        style->fConstruct();
        entry.fInsertData(token, new bString(name), style);
        entry.Hash().fLookup(bString(name));
    }
    return entry.Hash().fValue();
}

// The category a word of --style, --style-def or --prop names; false for another word.
bool categoryOfWord(const std::string& word, vdtFSToken::Tokens& category) {
    for (const StyleWord& known : styleWords) {
        if (word == known.word) {
            category = known.token;
            return true;
        }
    }
    return false;
}

// The engine iterators --iter may name.
constexpr std::pair<const char*, vdtMacroInfo::MacroID> engineIterators[] = {
    {vdtMacroInfo::LinkData, vdtMacroInfo::eLinkData},
    {vdtMacroInfo::Sgml_AttrIter, vdtMacroInfo::eSgml_AttrIter},
    {vdtMacroInfo::StyleIter, vdtMacroInfo::eStyleIter},
    {vdtMacroInfo::SourceStyleIter, vdtMacroInfo::eSourceStyleIter},
};

// NAME=ITEM,ITEM...: the items the iterator NAME walks; false for another name.
bool addIteration(const std::string& value, StandIn& data) {
    std::string name;
    std::string items;
    if (!splitPair(value, '=', name, items)) {
        return false;
    }
    for (const auto& [iterator, id] : engineIterators) {
        if (name == iterator) {
            std::vector<std::string>& walked = data.iterations[static_cast<int>(id)];
            walked.clear();
            std::stringstream in(items);
            for (std::string item; std::getline(in, item, ',');) {
                walked.push_back(item);
            }
            return true;
        }
    }
    return false;
}

// CATEGORY:NAME (--style-def) or CATEGORY:NAME:KEY=VALUE (--prop): the style, with the property
// set for --prop; the key runs to the first "=" so that a key of the "raz:" namespace keeps its
// colon.
bool defineStyle(const std::string& value, bool withProperty, vdtStyleSet& set) {
    std::string word;
    std::string rest;
    vdtFSToken::Tokens category = vdtFSToken::eParagraphs;
    if (!splitPair(value, ':', word, rest) || !categoryOfWord(word, category)) {
        return false;
    }
    if (!withProperty) {
        styleNamed(set, category, rest);
        return true;
    }
    std::string name;
    std::string property;
    std::string key;
    std::string text;
    if (!splitPair(rest, ':', name, property) || !splitPair(property, '=', key, text)) {
        return false;
    }
    styleNamed(set, category, name).Props().fSetProp(bString(key), bString(text));
    return true;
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

// A path in host notation resolved against the output folder, keeping its given text.
bFile underOutput(const vdtFileSet& project, const std::string& path) {
    return bFile(project.Options().OutputDir(), bPathType::eNative, bString(path), bString());
}

// Writes the text into the file at the relative path below the temporary folder, creating its
// folders; false for an absolute path or one that cannot be written.
bool createFile(const fs::path& root, const std::string& value) {
    std::string relative;
    std::string text;
    if (!splitPair(value, '=', relative, text) || relative.empty() ||
        fs::path(relative).is_absolute()) {
        return false;
    }
    const fs::path target = root / relative;
    std::error_code failure;
    fs::create_directories(target.parent_path(), failure);
    std::ofstream out(target, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// Registers a page whose regular and DOS files are both the file at the relative path below the
// temporary folder, and makes it the file the conversion writes; false for an absolute path.
bool registerOutput(const fs::path& root, const std::string& relative, vdtFileSet& project,
                    StandIn& data) {
    if (relative.empty() || fs::path(relative).is_absolute()) {
        return false;
    }
    const bFile file(bPathType::eNative, bString((root / relative).string()), "");
    vdtExternFile_Data record;
    record.fConstruct();
    record.RegFileInfo() = file;
    record.DOSFileInfo() = file;
    project.SplitFilesInfo().fAdd(record);
    data.files["FILE"] = file;
    return true;
}

// Applies one option to the project or the stand-in; false for a malformed value.
bool applyOption(const Argument& argument, const fs::path& root, vdtFileSet& project, StandIn& data,
                 EvalApp& app) {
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
        data.styleName = text;
        return categoryOfWord(name, data.styleCategory);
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
    } else if (option == "--file") {
        if (!splitPair(value, '=', name, text)) {
            return false;
        }
        data.files[name] = underOutput(project, text);
    } else if (option == "--reference") {
        data.reference = underOutput(project, value);
    } else if (option == "--charset") {
        data.upperCaseCharset = bString(value);
    } else if (option == "--abort") {
        app.abort = true;
    } else if (option == "--output") {
        return registerOutput(root, value, project, data);
    } else if (option == "--link-resolved") {
        data.linkResolved = true;
    } else if (option == "--initializing") {
        data.initializing = true;
    } else if (option == "--if-override") {
        data.overridden.insert(value);
    } else if (option == "--sgml-attr") {
        if (!splitPair(value, ',', name, text)) {
            return false;
        }
        data.sgmlAttributes.insert({name, text});
    } else if (option == "--resource") {
        unsigned long id = 0;
        if (!splitPair(value, '=', name, text) || !fParseNumber(name, 0x7fffffff, id)) {
            return false;
        }
        app.resources[static_cast<unsigned>(id)] = bString(text);
    } else if (option == "--template") {
        project.TemplateID() = value;
    } else if (option == "--base-template") {
        project.InHouseTemplateID() = value;
    } else if (option == "--style-def" || option == "--prop") {
        return defineStyle(value, option == "--prop", set);
    } else if (option == "--iter") {
        return addIteration(value, data);
    } else if (option == "--langpref") {
        app.fSetOption("langpref", bString(value));
    } else if (option == "--refuse") {
        unsigned long id = 0;
        if (value == "all") {
            data.refuseAll = true;
        } else if (fParseNumber(value, 0x7fffffff, id)) {
            data.refused.insert(static_cast<int>(id));
        } else {
            return false;
        }
    } else if (option == "--image-fail") {
        data.imageFail = true;
    }
    return true;
}

// A relative path below the temporary folder; false for an empty or absolute one.
bool belowRoot(const std::string& relative) {
    return !relative.empty() && !fs::path(relative).is_absolute();
}

// REL=SECONDS: sets the modification time of the file at the relative path.
bool setModificationTime(const fs::path& root, const std::string& value) {
    std::string relative;
    std::string text;
    unsigned long seconds = 0;
    if (!splitPair(value, '=', relative, text) || !belowRoot(relative) ||
        !fParseNumber(text, 1UL << 40, seconds)) {
        return false;
    }
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    return utimensat(AT_FDCWD, (root / relative).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// What stands at the relative path: a file with its bytes, a folder, or nothing.
std::vector<std::string> shown(const fs::path& root, const std::string& relative) {
    const fs::path path = root / relative;
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(path, failure);
    if (fs::is_directory(status)) {
        return {"--- folder " + relative};
    }
    std::string bytes;
    if (fs::exists(status) && readFile(path.string(), bytes)) {
        return {"--- file " + relative, bytes};
    }
    return {"--- missing " + relative};
}

// Applies an option that takes effect while the arguments are read; the times (set once every
// file exists) and the files to show (printed last) are only checked here.
bool acceptOption(const Argument& argument, const fs::path& root, vdtFileSet& project,
                  StandIn& data, EvalApp& app) {
    if (argument.option == "--mtime") {
        return true;
    }
    if (argument.option == "--show") {
        return belowRoot(argument.value);
    }
    if (argument.option == "--create") {
        return createFile(root, argument.value);
    }
    return applyOption(argument, root, project, data, app);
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
        EvalApp app(root);
        const vdtApp engineApp(vdtApp::eMainProgram);
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        vdtFileSet project;
        project.fConstruct();
        const std::string name = invocation.fHas("--name") ? invocation.fLast("--name") : "test";
        project.aName() = name;
        project.FileInfo() =
            bFile(bPathType::eNative, bString((root / (name + ".vdt")).string()), "");
        vdtFileSet_Options& options = project.Options();
        options.fSetProjectDir(evalFolder(root));
        options.fSetOutputDir(evalFolder(root / "out"));
        options.fSetGraphicsDir(evalFolder(root / "out/images"));
        options.fSetTempDir(evalFolder(root / "tmp"));
        options.fSetSupportDir(evalFolder(root / "support"));
        StandIn data(project, evalFolder(root / "out"));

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
            } else if (!acceptOption(argument, root, project, data, app)) {
                std::fprintf(stderr, "macroeval eval: bad value for %s: %s\n",
                             argument.option.c_str(), argument.value.c_str());
                status = kUsage;
                break;
            }
        }
        // Times are set once every file is created.
        for (const Argument& argument : invocation.aArguments()) {
            if (status == kRan && argument.option == "--mtime" &&
                !setModificationTime(root, argument.value)) {
                std::fprintf(stderr, "macroeval eval: bad value for --mtime: %s\n",
                             argument.value.c_str());
                status = kUsage;
            }
        }
        if (status == kRan) {
            // The processor is made once the project is complete: it computes its known values
            // as it is constructed.
            vdtMacroProcessor processor(project, data);
            // MaxBuffer counts kilobytes; a cap past what a stack can count is no cap at all.
            const auto kilobytes = static_cast<unsigned>(
                std::clamp(options.MaxBuffer().aValue(), 0, static_cast<int>(UINT_MAX / 1024u)));
            bString output;
            vdtMacroOutputStack stack(kilobytes * 1024u);
            stack.fPush(output);
            std::vector<std::string> messages;
            data.calls.on = invocation.fHas("--trace");
            for (const std::string& text : texts) {
                bString message;
                processor.fProcessMacros(bString(text), stack, message);
                messages.push_back(fEscaped(message.view()));
            }
            data.calls.on = false;
            const std::string rootText = root.string();
            const auto print = [&rootText](const std::string& line) {
                const std::string shown = hidden(line, rootText) + "\n";
                std::fwrite(shown.data(), 1, shown.size(), stdout);
            };
            print(output.str());
            print("--- message");
            std::for_each(messages.begin(), messages.end(), print);
            print("--- log");
            std::for_each(app.log.begin(), app.log.end(), print);
            if (invocation.fHas("--trace")) {
                print("--- calls");
                std::for_each(data.calls.lines.begin(), data.calls.lines.end(), print);
            }
            for (const Argument& argument : invocation.aArguments()) {
                if (argument.option == "--show") {
                    const std::vector<std::string> lines = shown(root, argument.value);
                    std::for_each(lines.begin(), lines.end(), print);
                }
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
