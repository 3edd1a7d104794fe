// The value macros the processor answers by id: the dispatch of value macros with and without
// parameters, the known folders and strings it computes once per root, and the values it asks
// of the engine.
#include <locale.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "RWTime.h"
#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "app/bpcAsciiCase.h"
#include "bClassIds.h"
#include "charmaps/vdtCharMapSet.h"
#include "project/vdtFileSet.h"
#include "text/vdtPatterns.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

using Id = vdtMacroInfo::MacroID;

// What a value macro without parameters yields, by ranges of ids.
enum class NoParamsRoad {
    eNothing,
    eEngineValue,
    eKnownFolder,
    eEngineFile,
    eKnownString,
    eNamedMacro,
    eDefaultCharset,
    eDefaultCharsetName,
};

struct IdRange {
    int first;
    int last;
    NoParamsRoad road;
};

// Ids outside every range (built-in names of other kinds, or with required parameters, written
// as a bare value macro) fall to the named-macro rule, as an unknown name does.
constexpr IdRange noParamsRoads[] = {
    {Id::eComment, Id::eComment, NoParamsRoad::eNothing},
    {Id::eData, Id::eData, NoParamsRoad::eEngineValue},
    {Id::eProductDir, Id::eImagesDir, NoParamsRoad::eKnownFolder},
    {Id::eFile, Id::eRefFile, NoParamsRoad::eEngineFile},
    {Id::eSep, Id::eLocale, NoParamsRoad::eKnownString},
    {Id::eDocNumber, Id::eIterTotal - 1, NoParamsRoad::eEngineValue},
    {Id::eIterTotal, Id::eLoopArg, NoParamsRoad::eKnownString},
    {Id::eSgml_AttrIterTotal, Id::eTableAlign, NoParamsRoad::eEngineValue},
    {Id::eLinkHeader, Id::eLinkHeader, NoParamsRoad::eEngineValue},
    {Id::eDefaultCharset, Id::eDefaultCharset, NoParamsRoad::eDefaultCharset},
    {Id::eDefaultCharsetName, Id::eDefaultCharsetName, NoParamsRoad::eDefaultCharsetName},
    {Id::eDefaultCharsetName + 1, Id::eKeyedListIter_Name - 1, NoParamsRoad::eEngineValue},
    {Id::eKeyedListIter_Name, Id::eKeyedListIter_KeyTotal, NoParamsRoad::eKnownString},
};

NoParamsRoad noParamsRoad(int id) {
    for (const IdRange& range : noParamsRoads) {
        if (id >= range.first && id <= range.last) {
            return range.road;
        }
    }
    return NoParamsRoad::eNamedMacro;
}

// The macros with parameters whose value only the engine knows.
constexpr int engineWithParams[] = {
    Id::eLinkHeader,          Id::eTableCellX, Id::eSgml_Attr,   Id::eXmlName,
    Id::eSourceStyleIterProp, Id::eImageWidth, Id::eImageHeight, Id::eObject_Attr,
    Id::eApplyCharMaps,       Id::eConv,
};

// DATA and unknown names ask the engine with up to this many parameters.
constexpr std::size_t maxDataParameters = 4;

// The conversion time by a strftime format in the C locale's words (English month names, "AM" and
// "PM") and the process's time zone: plain ASCII, right in every page's charset and the same for
// every user, as the forms with a conversion letter are.
bString formattedTime(const bTime& time, const char* format) {
    // Made once and kept for the program's run.
    static const locale_t cWords = newlocale(LC_ALL_MASK, "C", locale_t{});
    const auto seconds =
        static_cast<std::time_t>(static_cast<std::int64_t>(time.seconds()) - RWTime::posixOffset);
    std::tm fields{};
    if (localtime_r(&seconds, &fields) == nullptr) {
        return bString();
    }
    char text[256];
    const std::size_t length =
        cWords != locale_t{} ? strftime_l(text, sizeof text, format, &fields, cWords) : 0;
    return bString(std::string(text, length));
}

// The language code of LOCALE: exactly two bytes, its ASCII letters lower-cased, padded with
// blanks.
bString localeCode(const bString& language) {
    std::string code = bpcAsciiLowered(language.view().substr(0, 2));
    code.resize(2, ' ');
    return bString(code);
}

// Takes out of a table of known values, kept from an earlier root, every entry whose id `keep`
// does not accept: what is left is assigned over, so that its memory is reused.
template <class Table, class Keep>
void keepOnly(Table& table, Keep keep) {
    std::vector<int> gone;
    bHashIterator walk(table);
    while (const auto* id = static_cast<const bInt*>(walk())) {
        if (!keep(id->aValue())) {
            gone.push_back(id->aValue());
        }
    }
    for (const int id : gone) {
        table.fDelete(bInt(id));
    }
}

// Sets the known folder `id` to `file`, over its earlier value when it has one. Assigned, not
// copied: a copy would read the folder's status again.
void assignFile(bHashbIntbFile& table, const bInt& id, const bFile& file) {
    if (table.fLookup(id)) {
        table.aValue() = file;
    } else {
        bcInsertFileValue(table, id, file);
    }
}

}  // namespace

void vdtMacroProcessor::fProcessMacro_Normal_NoParams(const vdtMacroRecord& macro, bString& error) {
    const int id = macro.aID();
    switch (noParamsRoad(id)) {
        case NoParamsRoad::eNothing:
            break;
        case NoParamsRoad::eEngineValue:
            fAppendSystemMacro(macro);
            break;
        case NoParamsRoad::eKnownFolder:
            fAppendKnownSystemFileMacro(macro);
            break;
        case NoParamsRoad::eEngineFile:
            fAppendSystemFileMacro(macro);
            break;
        case NoParamsRoad::eKnownString:
            current_->fAppend(fKnownString(id));
            break;
        case NoParamsRoad::eNamedMacro:
            fProcessNamedMacro(macro, error);
            break;
        case NoParamsRoad::eDefaultCharset:
            if (project_.CharMapSets().aRows() != 0) {
                current_->fAppend(project_.CharMapSets().Data().fAt(0).Charset());
            }
            break;
        case NoParamsRoad::eDefaultCharsetName:
            if (project_.CharMapSets().aRows() != 0) {
                current_->fAppend(project_.CharMapSets().Data().fAt(0).Name());
            }
            break;
    }
}

void vdtMacroProcessor::fProcessMacro_Normal_WithParams(const vdtMacroRecord& macro,
                                                        bString& error) {
    using Function = void (vdtMacroProcessor::*)(const vdtMacroRecord&);
    static constexpr std::pair<int, Function> functions[] = {
        {Id::eDate, &vdtMacroProcessor::fAppendTimeFormat},
        {Id::eTime, &vdtMacroProcessor::fAppendTimeFormat},
        {Id::eHexToDec, &vdtMacroProcessor::fAppendHexToDec},
        {Id::eTrunc, &vdtMacroProcessor::fAppendTrunc},
        {Id::eChop, &vdtMacroProcessor::fAppendChop},
        {Id::eResource, &vdtMacroProcessor::fAppendResource},
        {Id::eMakeRelative, &vdtMacroProcessor::fAppendMakeRelative},
        {Id::eGet_Page, &vdtMacroProcessor::fAppendPage},
    };
    const int id = macro.aID();
    if (id >= Id::eProductDir && id <= Id::eImagesDir) {
        fAppendKnownSystemFileMacro(macro);
        return;
    }
    if (id >= Id::eFile && id <= Id::eRefFile) {
        fAppendSystemFileMacro(macro);
        return;
    }
    if (id == Id::eImport || id == Id::eImportAndExpand) {
        fAppendImport(macro, error);
        return;
    }
    if (id == Id::eExecute) {
        fAppendExecute(macro, error);
        return;
    }
    if (fAppendVariable(macro, error) || fProcessIteration(macro, error)) {
        return;
    }
    for (const auto& [functionId, function] : functions) {
        if (functionId == id) {
            (this->*function)(macro);
            return;
        }
    }
    if (id == Id::eNoMacro || id == Id::eData) {
        if (macro.aParameters().entries() <= maxDataParameters) {
            fAppendSystemMacroWithParams(macro);
        }
        return;
    }
    if (std::find(std::begin(engineWithParams), std::end(engineWithParams), id) !=
        std::end(engineWithParams)) {
        fAppendSystemMacroWithParams(macro);
    }
    // Every other macro with parameters yields nothing here.
}

void vdtMacroProcessor::fAppendKnownSystemFileMacro(const vdtMacroRecord& macro) {
    if (knownFiles_->fLookup(bInt(macro.aID()))) {
        fAppendFormattedFile(knownFiles_->aValue(), macro);
    }
}

void vdtMacroProcessor::fAppendSystemFileMacro(const vdtMacroRecord& macro) {
    bFile* file = nullptr;
    if (data_.fMPDGetSystemFileMacro(macro.aName(), macro.aID(), file) && file != nullptr) {
        fAppendFormattedFile(*file, macro);
    }
}

void vdtMacroProcessor::fAppendSystemMacro(const vdtMacroRecord& macro) {
    RWCollectable* value = nullptr;
    if (data_.fMPDGetSystemMacro(macro.aName(), macro.aID(), value) && value != nullptr) {
        fAppendEngineValue(*value);
    }
}

void vdtMacroProcessor::fAppendSystemMacroWithParams(const vdtMacroRecord& macro) {
    RWCollectable* value = nullptr;
    if (data_.fMPDGetSystemMacroWithParams(macro.aName(), macro.aID(), macro.aParameters(),
                                           value) &&
        value != nullptr) {
        fAppendEngineValue(*value);
    }
}

void vdtMacroProcessor::fAppendEngineValue(const RWCollectable& value) {
    // The engine's texts are the document's content, the style data: input.
    if (value.isA() == bClassId::bString) {
        fTakeInput(static_cast<const bString&>(value).length());
    }
    current_->fAppendData(value);
}

void vdtMacroProcessor::fSetKnownFileMacros(bHashbIntbFile* sameStep) {
    if (sameStep != nullptr) {
        keepOnly(*knownFiles_, [sameStep](int id) { return sameStep->fContains(bInt(id)); });
        bHashbIntbFileIter walk(*sameStep);
        while (const auto* id = static_cast<const bInt*>(walk())) {
            assignFile(*knownFiles_, *id, *static_cast<const bFile*>(walk.value()));
        }
        return;
    }
    const vdtFileSet_Options& options = project_.Options();
    const bFile productDir(bPathType::eNative, bAppInfo().aProductDirPath(), "directory");
    const std::pair<int, const bFile*> folders[] = {
        {Id::eProductDir, &productDir},           {Id::eProjectDir, &options.ProjectDir()},
        {Id::eSupportDir, &options.SupportDir()}, {Id::eTempDir, &options.TempDir()},
        {Id::eOutputDir, &options.OutputDir()},   {Id::eImagesDir, &options.GraphicsDir()},
    };
    keepOnly(*knownFiles_, [&folders](int id) {
        return std::any_of(std::begin(folders), std::end(folders),
                           [id](const auto& folder) { return folder.first == id; });
    });
    // Assigned, not copied: a copy would read each folder's status again, twice a pass; the
    // options keep their folders as folder values, and only path and type are formatted.
    for (const auto& [id, folder] : folders) {
        assignFile(*knownFiles_, bInt(id), *folder);
    }
}

void vdtMacroProcessor::fSetKnownStringMacros() {
    bApp& app = bAppInfo();
    const bString& name = project_.aName();
    bString context = project_.Options().Context();
    if (context.length() == 0) {
        context = name;
        context.fReplaceAll(vdtNotURLParamCharTemplate(), "_");
    }
    bString language;
    if (!app.fGetOption("langpref", language) || language == "system") {
        language = app.aSystemLanguage();
    }
    const bTime& time = data_.fMPDGetConversionTime();
    const bString separator("/");
    bString version("Brenvik ");
    version.append(app.aFamilyName().view())
        .append(" ")
        .append(app.aProductName().view())
        .append(" ")
        .append(app.aVersion().view());
    const bString date = formattedTime(time, "%B %d, %Y");
    const bString clock = formattedTime(time, "%I:%M%p %Z");
    const bString locale = localeCode(language);
    // Referred to, not copied: each text is assigned over the entry's earlier one.
    const std::pair<int, const bString*> values[] = {
        {Id::eSep, &separator},
        {Id::eVersion, &version},
        {Id::eTemplateName, &project_.TemplateID()},
        {Id::eBaseTemplateName, &project_.InHouseTemplateID()},
        {Id::eProjectName, &name},
        {Id::eContext, &context},
        {Id::eDate, &date},
        {Id::eTime, &clock},
        {Id::eLocale, &locale},
    };
    // The user's name is read when a template asks for it (fKnownString): reading it costs
    // more than the rest, and most templates never show it.
    keepOnly(*knownStrings_, [&values](int id) {
        return std::any_of(std::begin(values), std::end(values),
                           [id](const auto& value) { return value.first == id; });
    });
    for (const auto& [id, text] : values) {
        fSetKnownString(id, *text);
    }
    // The iteration values are empty outside an iteration, as a known string that was never
    // set is: an iteration sets them when it starts, so a root makes none of them.
}

const bString& vdtMacroProcessor::fKnownString(int id) const {
    if (id == Id::eUserName) {
        return bAppInfo().aFullName();
    }
    return knownStrings_->fLookup(bInt(id)) ? knownStrings_->aValue() : bString::nullString();
}

void vdtMacroProcessor::fSetKnownString(int id, const bString& text) {
    if (knownStrings_->fLookup(bInt(id))) {
        knownStrings_->aValue() = text;
    } else {
        knownStrings_->fInsert(bInt(id), text);
    }
}
