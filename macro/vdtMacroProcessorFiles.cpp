// File names in templates: formatting a file by a path style, a form and a character set
// (fExpandFileMacro), the file macros, known folders and pages that format through it, and
// reading a path written in a path style (fMacroToFile).
#include <algorithm>
#include <string_view>

#include "app/bpcAsciiCase.h"
#include "document/vdtExternFile_Data.h"
#include "paths/bPathComponentList.h"
#include "paths/bPathType.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bcPathArithmetic.h"
#include "project/vdtFileSet.h"
#include "vdtMacroProcessor.h"
#include "vdtMacroProcessorData.h"

namespace {

// Path styles and forms are words of the language: ASCII case, whatever the locale.
bString lowerCase(const bString& text) {
    return bString(bpcAsciiLowered(text.view()));
}

const bString& parameterAt(const bSlistbString& parameters, std::size_t at) {
    return at < parameters.entries() ? *static_cast<const bString*>(parameters.at(at))
                                     : bString::nullString();
}

bool endsInSlash(const bString& text) {
    return text.length() != 0 && text.view().back() == '/';
}

// The notation a path style writes host text in; -1 for DOS, which rewrites the slashes only,
// and for the host and unknown words, which leave the text as it is.
struct PathStyle {
    const char* word;
    int notation;
};
constexpr PathStyle writtenStyles[] = {
    {"mif", bPathType::eMIFNative},
    {"html", bPathType::eFileURLNative},
    {"unix", bPathType::eUNIX},
    {"mac", bPathType::eMac},
};
// The notation a path style's text is read in; any other word reads host notation.
constexpr PathStyle readStyles[] = {
    {"host", bPathType::eNative}, {"mif", bPathType::eMIFNative}, {"html", bPathType::eURLNative},
    {"unix", bPathType::eUNIX},   {"dos", bPathType::eDOS},
};

template <std::size_t N>
int notationOf(const PathStyle (&styles)[N], const bString& word) {
    for (const PathStyle& style : styles) {
        if (word == style.word) {
            return style.notation;
        }
    }
    return -1;
}

// The host path `target` made relative to the host folder `base`, as host text; "." when
// either is relative.
bString relativeText(const bString& base, const bString& target, bool targetIsFolder) {
    bPathComponentList baseList;
    bPathComponentList targetList;
    bPathComponentList relative;
    bcListComponents(bPathType::eNative, base, baseList, true);
    bcListComponents(bPathType::eNative, target, targetList, targetIsFolder);
    bcMakeRelative(false, baseList, targetList, relative);
    bString text;
    bcGeneratePath(bPathType::eNative, relative, text);
    return text;
}

// `file` made relative to the folder of `reference` (the reference itself when it is a
// folder).
bString relativeText(const bFile& file, const bFile& reference) {
    return relativeText(reference.fIsDirectory() ? reference.aAbsPath() : reference.absolutePath(),
                        file.aAbsPath(), file.fIsDirectory());
}

}  // namespace

void vdtMacroProcessor::fExpandFileMacro(const bFile& file, unsigned first, unsigned count,
                                         const bSlistbString& parameters, bString& result) {
    result = file.aAbsPath();
    // A path style alone changes nothing.
    if (count < first + 2) {
        return;
    }
    const bString style = lowerCase(parameterAt(parameters, first));
    const bString form = lowerCase(parameterAt(parameters, first + 1));
    const bString& charset = parameterAt(parameters, first + 2);

    if (form == "basename") {
        result = file.basename();
    } else if (form == "name") {
        result = file.aPath();
    } else if (form == "path") {
        result = file.pathname();
    } else if (form == "fullpath") {
        result = file.absolutePath();
    } else if (form == "relative") {
        result = relativeText(file, data_.fMPDGetSystemFileMacroReference());
    }

    fWriteInPathStyle(style, charset, result);
}

void vdtMacroProcessor::fWriteInPathStyle(const bString& style, const bString& charset,
                                          bString& text) {
    if (style == "dos") {
        bString dos;
        text = bFile::fHostToDOS(text, dos);
    } else if (const int notation = notationOf(writtenStyles, style); notation >= 0) {
        bString written;
        bcPathTrans(bPathType::eNative, text, notation, written, endsInSlash(text));
        // A folder keeps its closing slash in UNIX text as in host, DOS and file-URL text, so
        // that a name written after "$FILE(unix,path);" lands in the folder; the generator
        // itself ends no UNIX path in one.
        if (notation == bPathType::eUNIX && endsInSlash(text) && written.length() != 0 &&
            !endsInSlash(written)) {
            written += "/";
        }
        text = written;
    }
    if (charset.length() != 0) {
        bString converted;
        if (data_.fMPDEncodingConversionFromVDT(text, charset, converted)) {
            text = converted;
        }
    }
}

void vdtMacroProcessor::fAppendMakeRelative(const vdtMacroRecord& macro) {
    const bSlistbString& parameters = macro.aParameters();
    const bString& file = parameterAt(parameters, 0);
    bString text = relativeText(parameterAt(parameters, 1), file, endsInSlash(file));
    const bool styled = parameters.entries() > 2;
    fWriteInPathStyle(styled ? lowerCase(parameterAt(parameters, 2)) : bString("host"),
                      parameterAt(parameters, 3), text);
    current_->fAppend(text);
}

void vdtMacroProcessor::fMacroToFile(const bString& style, const bString& path, bFile& result) {
    const int notation = std::max(notationOf(readStyles, style), int{bPathType::eNative});
    result = bFile(project_.Options().OutputDir(), static_cast<bPathType::TypeEnum>(notation), path,
                   bString());
}

void vdtMacroProcessor::fAppendFormattedFile(const bFile& file, const vdtMacroRecord& macro) {
    const bSlistbString& parameters = macro.aParameters();
    bString text;
    fExpandFileMacro(file, 0, static_cast<unsigned>(parameters.entries()), parameters, text);
    current_->fAppend(text);
}

void vdtMacroProcessor::fAppendPage(const vdtMacroRecord& macro) {
    const bSlistbString& parameters = macro.aParameters();
    const int number = bInt(parameterAt(parameters, 0)).aValue();
    bInt row;
    bInt position;
    // The project counts its pages from 1 and a document's table its records from 0.
    if (number < 1 ||
        !project_.fConvertProjectPosToDocPos(vdtFSToken(vdtFSToken::eNewFiles), bInt(number), row,
                                             position) ||
        position.aValue() < 1) {
        return;
    }
    vdtExternFile_Data* page = nullptr;
    if (!project_.fGetNewFileData(row, bInt(position.aValue() - 1), page) || page == nullptr) {
        return;
    }
    bString text;
    fExpandFileMacro(page->aOutputFile(), 1, static_cast<unsigned>(parameters.entries()),
                     parameters, text);
    current_->fAppend(text);
}
