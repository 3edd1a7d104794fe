// Numbers of the messages the model logs or reports through the application object, with their
// English texts. The program's resource tables hold the texts it shows; the tools and the tests
// serve these.
#pragma once

#include "bMessageText.h"
#include "bString.h"

namespace vdtMsg {

// "A stored %s was incomplete: %s received default values." (class name, member names)
inline constexpr unsigned eIncompleteObject = 5200;
// Why a save failed when its new file could not be made (the folder, the file saved to).
inline constexpr unsigned eFolderRefusesNewFile = 5201;
// A generated-file record whose file lies outside the project's folders (the file's path).
inline constexpr unsigned eRecordOutside = 5202;

// A style text that fails the template parser's check: the field's message, followed directly
// by the parser's own text. eLevelBelowZero stands alone.
inline constexpr unsigned eMacroField = 5100;
inline constexpr unsigned eLevelBelowZero = 5101;
inline constexpr unsigned eNormalOpenField = 5102;
inline constexpr unsigned eNormalCloseField = 5103;
inline constexpr unsigned ePaddedOpenField = 5104;
inline constexpr unsigned ePaddedCloseField = 5105;
inline constexpr unsigned eHeaderRowField = 5106;
inline constexpr unsigned eHeaderNormalCellField = 5107;
inline constexpr unsigned eHeaderSpanCellField = 5108;
inline constexpr unsigned eBodyRowField = 5109;
inline constexpr unsigned eBodyNormalCellField = 5110;
inline constexpr unsigned eBodySpanCellField = 5111;
inline constexpr unsigned eFooterRowField = 5112;
inline constexpr unsigned eFooterNormalCellField = 5113;
inline constexpr unsigned eFooterSpanCellField = 5114;
inline constexpr unsigned eScriptBeforeField = 5115;
inline constexpr unsigned eScriptAfterField = 5116;

// A value the validating CSS setters of style properties refuse.
inline constexpr unsigned eBadLength = 5300;
inline constexpr unsigned eBadColour = 5301;
inline constexpr unsigned eBadKeyword = 5302;

using Text = bMessageText;

inline constexpr Text smEnglish[] = {
    {eMacroField, "An error occurred in the Macro field.\n"},
    {eLevelBelowZero, "The indentation level for paragraph styles\ncan not be less than zero."},
    {eNormalOpenField, "An error occurred in the Normal Open macro field.\n"},
    {eNormalCloseField, "An error occurred in the Normal Close macro field.\n"},
    {ePaddedOpenField, "An error occurred in the Padded Open macro field.\n"},
    {ePaddedCloseField, "An error occurred in the Padded Close macro field.\n"},
    {eHeaderRowField, "An error occurred in the Header Row field.\n"},
    {eHeaderNormalCellField, "An error occurred in the Header Normal Cell field.\n"},
    {eHeaderSpanCellField, "An error occurred in the Header Cell with Span field.\n"},
    {eBodyRowField, "An error occurred in the Body Row field.\n"},
    {eBodyNormalCellField, "An error occurred in the Body Normal Cell field.\n"},
    {eBodySpanCellField, "An error occurred in the Body Cell with Span field.\n"},
    {eFooterRowField, "An error occurred in the Footer Row area.\n"},
    {eFooterNormalCellField, "An error occurred in the Footer Normal Cell field.\n"},
    {eFooterSpanCellField, "An error occurred in the Footer Cell with Span field.\n"},
    {eScriptBeforeField, "An error occurred in the Script To Run Before field.\n"},
    {eScriptAfterField, "An error occurred in the Script To Run After field.\n"},
    {eIncompleteObject, "A stored %s was incomplete: %s received default values."},
    {eFolderRefusesNewFile,
     "The folder %s does not let the application create a file, which saving needs; %s was not "
     "changed."},
    {eRecordOutside,
     "The output file %s stored in the project lies outside the project's folders; it was "
     "dropped and is named again on the next generation."},
    {eBadLength, "The value is not a valid length or percentage."},
    {eBadColour, "The value is not a valid colour."},
    {eBadKeyword, "The value is not a valid keyword for this property."},
};

// The English text of a message; null for a number the model does not log.
constexpr const char* sfEnglish(unsigned id) {
    return bfMessageText(smEnglish, id);
}

// The text of a message through the application object: as it stands, or with its "%s" places
// removed. Without an application object, the English text.
bString sfLoad(unsigned id);
bString sfGen(unsigned id);
// The message with its first two "%s" places filled, any further ones removed.
bString sfGen(unsigned id, const bString& first, const bString& second);
// A path or file name (the file system's bytes) as a message shows it: in the display encoding
// (frameApp::fConvertLocaleToDisplay) where the engine's application object exists, else as it is.
bString sfShownPath(const bString& path);

}  // namespace vdtMsg
