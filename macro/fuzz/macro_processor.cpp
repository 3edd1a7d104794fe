// Template text through the macro processor: the input is a root text and the user macros and
// building blocks of the template's first style set, the pieces separated by NUL bytes. A piece
// after the first is "NAME=TEXT" (a user macro) or "+NAME=TEXT" (a building block). Expanding
// must end within the processor's bounds on work, never crash, and never grow the capped output
// past its cap; a stand-in for the conversion answers values and iterates, calling back into
// the processor as the conversion does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/bpTextTableApp.h"
#include "bpEnableRuntimeObjects.h"
#include "document/vdtExternFile_Data.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "tokens/vdtpEnableModelClasses.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

// The capped output, and half the bytes an expansion may build: an input that doubles a text
// reaches the bound in a few steps either way, but every step copies what it built, which at
// megabytes cost a run a large part of a second.
constexpr unsigned outputCap = 1u << 16;
// The expansions an input may make, its own bytes adding none. A chain of user macros that call
// one another reaches the nesting bound within a few hundred; every expansion past that repeats
// what the fuzzer has seen, at some 15 microseconds each, and the inputs that ran to a bound of
// 5000 and one more for each of their bytes took most of a run's time.
constexpr std::uint64_t expansions = 500;

// The English texts; the log goes nowhere.
class QuietApp : public bpTextTableApp {
  public:
    QuietApp() : bpTextTableApp("Test", "Fuzz", "1.0", vdtMacroMsg::sfEnglish) {}
    void fLogMsg(const bString&, const bInt&) override {}
};

bFile outputFile() {
    return bFile(bPathType::eNative, bString("/fuzz/out/page.html"), "");
}

// Values for a few names, three elements for every engine iteration, and false or nothing for
// everything else.
class StandIn : public vdtMacroProcessorData {
  public:
    explicit StandIn(vdtFileSet& project) : project_(project) {}

    bool fMPDEncodingConversionFromVDT(const bString&, const bString&, bString&) override {
        return false;
    }
    void fMPDGetUserMacro(const bString& name, bString& text) override {
        if (set().User().Hash().fLookup(name)) {
            text = set().User().Hash().fValue().Macro();
        }
    }
    void fMPDGetBuildingBlock(const bString& name, bString& text) override {
        if (set().BuildingBlocks().Hash().fLookup(name)) {
            text = set().BuildingBlocks().Hash().fValue().Macro();
        }
    }
    void fMPDGetCurrentStyle(vdtFSToken& category, bString& name) override {
        category = vdtFSToken(vdtFSToken::eParagraphs);
        name = "Body";
    }
    void fMPDGetCurrentStylesInScope(bString& paragraph, bString&, bString&) override {
        paragraph = "Body";
    }
    const bTime& fMPDGetConversionTime() override { return time_; }
    const bFile& fMPDGetSystemFileMacroReference() override { return reference_; }
    // The current output file, registered in the project, so that attributes can be set.
    bool fMPDGetSystemFileMacro(const bString& name, vdtMacroInfo::MacroID, bFile*& file) override {
        if (name != "FILE") {
            return false;
        }
        file = &output_;
        return true;
    }
    bool fMPDGetSystemMacro(const bString& name, vdtMacroInfo::MacroID,
                            RWCollectable*& value) override {
        return answer(name, value);
    }
    bool fMPDGetSystemMacroWithParams(const bString& name, vdtMacroInfo::MacroID,
                                      const bSlistbString&, RWCollectable*& value) override {
        return answer(name, value);
    }
    void fMPDSystemIter(vdtMacroInfo::MacroID, const bString& text, bString& error,
                        vdtMacroProcessor& processor) override {
        for (int element = 0; element < 3; ++element) {
            processor.fSubProcessMacros(text, error);
        }
    }
    bool fMPDGetIfLinkResolved() override { return false; }
    bool fMPDGetIfSGMLAttrExists(const bString&, const bString&) override { return false; }
    bool fMPDGetIfOverride(const bString&) override { return false; }
    bool fMPDGetIfInitializing() const override { return false; }
    void fMPDSetFilename(const bString&) override {}
    bool fMPDExecuteMacro(vdtMacroInfo::MacroID) override { return false; }
    void fMPDSetExecuteMacroResult(bool, const bString&) override {}
    bool fMPDMakeImage(const bFile&, const bFile&, const bInt&, const bInt&,
                       const bString&) override {
        return false;
    }

  private:
    vdtStyleSet& set() { return project_.StyleSets().Data().fAt(0); }
    bool answer(const bString& name, RWCollectable*& value) {
        if (name == "DATA" || name == "Value") {
            value = &value_;
            return true;
        }
        return false;
    }

    vdtFileSet& project_;
    bTime time_{std::uint64_t{3950000000}};
    bFile reference_;
    bFile output_ = outputFile();
    bString value_{"v$al[ue]"};
};

void addNamed(vdtStyleSet& set, std::string_view piece) {
    vdtFSToken::Tokens category = vdtFSToken::eUser;
    if (!piece.empty() && piece.front() == '+') {
        category = vdtFSToken::eBuildingBlocks;
        piece.remove_prefix(1);
    }
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const vdtFSToken token(category);
    auto* key = new bString(piece.substr(0, equals));
    auto* style = new vdtStyle_Data;
    style->fConstruct();
    style->Macro() = bString(piece.substr(equals + 1));
    if (set.fEntry(token)->fInsertData(token, key, style) == 0) {
        delete key;
        delete style;
    }
}

// What an input left in the project: the template variables, which outlive a processor, the
// attributes it set on the one registered output file, and its macros and building blocks.
// Each input starts without any; forgetting them when the input ends, not when the next one
// starts, lets the run free all it made, so that libFuzzer has no reason to run it again to
// look for a leak.
void forget(vdtFileSet& project) {
    project.aGlobals().fClearAndDestroy();
    project.aCounters().fClearAndDestroy();
    project.aDictionaries().fClearAndDestroy();
    project.aLists().fClearAndDestroy();
    project.aKeyedLists().fClearAndDestroy();
    project.SplitFilesInfo().fVolatileAttributesDelete(bString("page"));
    vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    for (const auto category : {vdtFSToken::eUser, vdtFSToken::eBuildingBlocks}) {
        vdtStyleSet_Entry* entry = set.fEntry(vdtFSToken(category));
        while (entry->aRows() != 0) {
            entry->fDeleteData(entry->aRows() - 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietApp app;
    // One project for every input, built once: building one costs more than most inputs.
    static vdtFileSet& project = *[] {
        bpEnableRuntimeObjects();
        vdtpEnableModelClasses();
        auto* made = new vdtFileSet;
        made->fConstruct();
        made->aName() = "fuzz project";
        const std::unique_ptr<vdtExternFile_Data> record(new vdtExternFile_Data);
        record->fConstruct();
        record->RegFileInfo() = outputFile();
        record->DOSFileInfo() = outputFile();
        made->SplitFilesInfo().fAdd(*record);
        // Styles with properties for the style-property macros to select and walk.
        vdtStyleSet& styles = made->StyleSets().Data().fAt(0);
        for (const auto category : {vdtFSToken::eParagraphs, vdtFSToken::eTables}) {
            const vdtFSToken token(category);
            auto* style = new vdtStyle_Data;
            style->fConstruct();
            style->Props().fSetProp(bString("color"), bString("red"));
            style->Props().fSetProp(bString("raz:extension"), bString(".htm"));
            styles.fEntry(token)->fInsertData(token, new bString("Body"), style);
        }
        return made;
    }();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\0');
    const std::string_view text = input.substr(0, end);

    vdtStyleSet& set = project.StyleSets().Data().fAt(0);
    for (std::size_t at = end; at != std::string_view::npos && at < input.size();) {
        const std::size_t next = input.find('\0', at + 1);
        addNamed(set, input.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }

    StandIn standIn(project);
    vdtMacroProcessor processor(project, standIn);
    // Bounds well below the defaults, so that an input reaching them stays quick.
    processor.fSetWorkBounds({expansions, outputCap, 0});
    bString output;
    vdtMacroOutputStack stack(outputCap);
    stack.fPush(output);
    bString message;
    processor.fProcessMacros(bString(text), stack, message);
    // A second text through the same root: the bounds start afresh.
    processor.fProcessMacros(bString(text), stack, message);
    if (output.length() > outputCap) {
        __builtin_trap();
    }
    forget(project);
    return 0;
}
