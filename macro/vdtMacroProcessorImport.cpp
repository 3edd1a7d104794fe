// IMPORT and IMPORTANDEXPAND: a file below the output folder copied into the output, as it is or
// expanded as template text with only this template's macros left active.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bSeRe.h"
#include "files/bIfstream.h"
#include "project/vdtFileSet.h"
#include "styles/vdtStyleSet.h"
#include "text/vdtPatterns.h"
#include "tokens/vdtFSToken.h"
#include "vdtMacroMessages.h"
#include "vdtMacroProcessor.h"

namespace {

// The categories of a style set whose names an imported text may call.
constexpr vdtFSToken::Tokens namedCategories[] = {
    vdtFSToken::eParagraphs, vdtFSToken::eCharacters,     vdtFSToken::eMarkers,
    vdtFSToken::eTables,     vdtFSToken::eNewFiles,       vdtFSToken::eAnchoredFrames,
    vdtFSToken::eUser,       vdtFSToken::eBuildingBlocks,
};

bool namesStyle(const vdtStyleSet& set, const bString& name) {
    return std::any_of(std::begin(namedCategories), std::end(namedCategories),
                       [&](vdtFSToken::Tokens category) {
                           const vdtStyleSet_Entry* entry = set.fEntry(vdtFSToken(category));
                           return entry != nullptr && entry->Hash().fLookup(name);
                       });
}

}  // namespace

void vdtMacroProcessor::fAppendImport(const vdtMacroRecord& macro, bString& error) {
    const bSlistbString& parameters = macro.aParameters();
    if (parameters.entries() == 0) {
        return;
    }
    bFile file;
    fMacroToFile(bString("host"), *static_cast<const bString*>(parameters.at(0)), file);
    if (!file.QueryStat()) {
        bApp& app = bAppInfo();
        app.fLogMsg(app.fGenMessage(vdtMacroMsg::eImportFailed, macro.aName(), file.aAbsPath()),
                    bInt(2));
        return;
    }
    // Only a regular file is text to import: a folder cannot be read, and a pipe or a device
    // could hold the conversion forever.
    if (!S_ISREG(static_cast<unsigned>(file.aMode()))) {
        return;
    }
    // MaxBuffer counts kilobytes. A text longer than the root's bound on bytes would stop the
    // expansion anyway, so no more than one byte past it is read into memory.
    const std::uint64_t kilobytes =
        static_cast<std::uint64_t>(std::max(project_.Options().MaxBuffer().aValue(), 0));
    const std::uint64_t cap = std::min<std::uint64_t>(
        {kilobytes * 1024u, aWorkBounds().bytes + 1, std::uint64_t{UINT_MAX}});
    bIfstream in;
    bString text;
    if (cap == 0 || !in.fOpen(file) || !in.fRead(text, static_cast<unsigned>(cap))) {
        return;
    }
    fTakeInput(text.length());
    if (macro.aID() == vdtMacroInfo::eImport) {
        text.fReplaceAll(vdtAnyLineEndingTemplate(), project_.Options().LineEndings());
        if (!fOutgrown(text.length(), error)) {
            current_->fAppend(text);
        }
        return;
    }
    text.fReplaceAll(vdtAnyLineEndingTemplate(), "\n");
    fEscapeForeignMacros(text);
    fSubProcessMacros(text, error);
}

void vdtMacroProcessor::fEscapeForeignMacros(bString& text) const {
    const vdtStyleSet* set =
        project_.StyleSets().aRows() != 0 ? &project_.StyleSets().Data().fAt(0) : nullptr;
    const vdtMacroInfo& info = vdtMacroInfo::sfMacroInfo();
    bSeRe cursor(text);
    while (cursor.fFind(vdtMacroTemplate())) {
        const bString match(cursor.fSubString());
        // A lone sign or a backslash; otherwise a sign, a name and the character after it.
        bool keep = false;
        if (match.length() >= 3) {
            const bString name(match.view().substr(1, match.length() - 2));
            keep = info.fIsSystemMacro(name) || (set != nullptr && namesStyle(*set, name));
        }
        if (!keep) {
            cursor.fReplace("\\" + match);
        }
        cursor.fAdvance();
    }
}
