// vdtFSToken: the key of every stored model dictionary. A persistent integer whose value is one
// of the fixed token numbers; each number names one member of a model class, and the numbers
// are part of the stored form of projects and templates. A token and a plain bInt of the same
// value are different keys: equality goes by class id first.
#pragma once

#include <iosfwd>

#include "RWFactory.h"
#include "bInt.h"

// Every token with a printed name: number, enumerator, printed name. Numbers 30, 88, 89 and 90
// have no name and key no member; a stored entry under one of them is kept as it is.
#define VDT_FSTOKENS(X)                                            \
    X(1, eIndex, "Index")                                          \
    X(2, eFileInfo, "FileInfo")                                    \
    X(3, eNameInfo, "NameInfo")                                    \
    X(4, eGeometry, "Geometry")                                    \
    X(5, eSelection, "Selection")                                  \
    X(6, eOptions, "Options")                                      \
    X(7, eDisplay, "Display")                                      \
    X(8, eData, "Data")                                            \
    X(9, eHash, "Hash")                                            \
    X(10, eStyles, "Styles")                                       \
    X(11, eParaCounts, "ParaCounts")                               \
    X(12, eParagraphs, "Paragraphs")                               \
    X(13, eCharacters, "Characters")                               \
    X(14, eMarkers, "Markers")                                     \
    X(15, eFonts, "Fonts")                                         \
    X(16, eNewFiles, "NewFiles")                                   \
    X(17, eTables, "Tables")                                       \
    X(18, eAnchoredFrames, "AnchoredFrames")                       \
    X(19, eTemplates, "Templates")                                 \
    X(20, eFiles, "Files")                                         \
    X(21, eStyleSets, "StyleSets")                                 \
    X(22, eCharMapSets, "CharMapSets")                             \
    X(23, eProjectDir, "ProjectDir")                               \
    X(24, eUseDOSFileInfo, "UseDOSFileInfo")                       \
    X(25, eLineEndings, "LineEndings")                             \
    X(26, eGenerate, "Generate")                                   \
    X(27, eMappings, "Mappings")                                   \
    X(28, eConditions, "Conditions")                               \
    X(29, eMacros, "Macros")                                       \
    X(31, eUsesStyleSet, "UsesStyleSet")                           \
    X(32, eUsesCharMapSet, "UsesCharMapSet")                       \
    X(33, eExternFiles, "ExternFiles")                             \
    X(34, eRegFileInfo, "RegFileInfo")                             \
    X(35, eDOSFileInfo, "DOSFileInfo")                             \
    X(36, eTypes, "Types")                                         \
    X(37, eMapTo, "MapTo")                                         \
    X(38, eShow, "Show")                                           \
    X(39, eHide, "Hide")                                           \
    X(40, eUser, "User")                                           \
    X(41, eMacro, "Macro")                                         \
    X(42, eLevel, "Level")                                         \
    X(43, eExtension, "Extension")                                 \
    X(44, eOpen, "Open")                                           \
    X(45, eClose, "Close")                                         \
    X(46, eOpenPad, "OpenPad")                                     \
    X(47, eClosePad, "ClosePad")                                   \
    X(48, eTitle, "Title")                                         \
    X(49, eRow, "Row")                                             \
    X(50, eCell, "Cell")                                           \
    X(51, eNotes, "Notes")                                         \
    X(52, eMaxCharSize, "MaxCharSize")                             \
    X(53, eNormal, "Normal")                                       \
    X(54, eSymbolic, "Symbolic")                                   \
    X(55, ePassThrough, "PassThrough")                             \
    X(56, eUsesType, "UsesType")                                   \
    X(57, eGenerationList, "GenerationList")                       \
    X(58, eStyleData_1, "StyleData_1")                             \
    X(59, eEnableOverrides, "EnableOverrides")                     \
    X(60, eSplitFilesInfo, "SplitFilesInfo")                       \
    X(61, eAttributes, "Attributes")                               \
    X(62, eImageMap, "ImageMap")                                   \
    X(63, eSupportFiles, "SupportFiles")                           \
    X(64, eGraphicsPath, "GraphicsPath")                           \
    X(65, eGraphicOptions, "GraphicOptions")                       \
    X(66, ePostMacro, "PostMacro")                                 \
    X(67, eTempFile, "TempFile")                                   \
    X(68, eBuildingBlocks, "BuildingBlocks")                       \
    X(69, eName, "Name")                                           \
    X(70, eAddedFiles, "AddedFiles")                               \
    X(71, eDefaultAttributes, "DefaultAttributes")                 \
    X(72, eCharset, "Charset")                                     \
    X(73, eUsesElementsForParagraphs, "UsesElementsForParagraphs") \
    X(74, eXRefFormats, "XRefFormats")                             \
    X(75, ePreMacro, "PreMacro")                                   \
    X(76, eKeepRelative, "KeepRelative")                           \
    X(77, eOutputDir, "OutputDir")                                 \
    X(78, eTempDir, "TempDir")                                     \
    X(79, eSupportPath, "SupportPath")                             \
    X(80, eCreatorID, "CreatorID")                                 \
    X(81, eInHouseTemplateID, "InHouseTemplateID")                 \
    X(82, eTemplateID, "TemplateID")                               \
    X(83, eOptFileInfo, "OptFileInfo")                             \
    X(84, eUsesImportOnly, "UsesImportOnly")                       \
    X(85, eCopyImagesToOutput, "CopyImagesToOutput")               \
    X(86, eCanUseImportOnly, "CanUseImportOnly")                   \
    X(87, eUsesUnicode, "UsesUnicode")                             \
    X(91, eScripts, "Scripts")                                     \
    X(92, eCopyFilesExtensions, "CopyFilesExtensions")             \
    X(93, eContext, "Context")                                     \
    X(94, eProps, "Props")                                         \
    X(95, eFontLists, "FontLists")                                 \
    X(96, eDefaultsFirstFile, "DefaultsFirstFile")                 \
    X(97, eDefaultsLastFile, "DefaultsLastFile")                   \
    X(98, eMaxBuffer, "MaxBuffer")                                 \
    X(99, eBookRemoveFrontMatter, "BookRemoveFrontMatter")         \
    X(100, eBookReorderTOCIX, "BookReorderTOCIX")                  \
    X(101, eSupportDir, "SupportDir")                              \
    X(102, eGraphicsDir, "GraphicsDir")                            \
    X(103, eOptFacet, "OptFacet")                                  \
    X(104, eXRefFormatsList, "XRefFormatsList")

class vdtFSToken : public bInt {
    RW_DECLARE_PERSISTENT(vdtFSToken)

  public:
#define VDT_FSTOKEN_ENUMERATOR(number, enumerator, name) enumerator = number,
    // The token numbers. A value without an enumerator (30, 88 to 90, or one read from a file
    // written by another version) is still a token; it keys no member.
    enum Tokens : int { VDT_FSTOKENS(VDT_FSTOKEN_ENUMERATOR) };
#undef VDT_FSTOKEN_ENUMERATOR

    vdtFSToken() = default;
    vdtFSToken(Tokens token) : bInt(static_cast<int>(token)) {}
    vdtFSToken(const vdtFSToken&) = default;
    vdtFSToken& operator=(const vdtFSToken&) = default;

    Tokens aToken() const {
        return static_cast<Tokens>(aValue());
    }

    // The printed name of a token number; null for a number without one.
    static const char* sfName(int token);
    // The number whose printed name is `name` exactly; false when no token has that name.
    static bool sfFromName(const char* name, Tokens& token);
};

// Writes the printed name; nothing for a number without one. No line feed.
std::ostream& operator<<(std::ostream& out, const vdtFSToken& token);
