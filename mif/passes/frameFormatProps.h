// The appearance of paragraph and character formats in the words of style sheets: the property
// names templates ask for, the values a MIF Pgf or Font statement hands on, and a compact set of
// property values keyed by those names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bString.h"
#include "bTypedContainers.h"
#include "frameMifTokens.h"

// The property names, in the order of their defaults. The names up to "display" are the words
// templates use for style properties; "fencoding" and "fcombinedfontname" serve the conversion.
namespace frameProperty {
enum Id : std::uint8_t {
    ePgfNumFormat,
    eColor,
    eFontFamily,
    eFontSize,
    eFontStyle,
    eFontVariant,
    eFontWeight,
    eLineHeight,
    eMarginBottom,
    eMarginLeft,
    eMarginRight,
    eMarginTop,
    eTextAlign,
    eTextDecoration,
    eTextIndent,
    eTextTransform,
    eVerticalAlign,
    eDisplay,
    eFEncoding,
    eFCombinedFontName,
    eCount
};

inline constexpr const char* PgfNumFormat = "pgfnumformat";
inline constexpr const char* Color = "color";
inline constexpr const char* FontFamily = "font-family";
inline constexpr const char* FontSize = "font-size";
inline constexpr const char* FontStyle = "font-style";
inline constexpr const char* FontVariant = "font-variant";
inline constexpr const char* FontWeight = "font-weight";
inline constexpr const char* LineHeight = "line-height";
inline constexpr const char* MarginBottom = "margin-bottom";
inline constexpr const char* MarginLeft = "margin-left";
inline constexpr const char* MarginRight = "margin-right";
inline constexpr const char* MarginTop = "margin-top";
inline constexpr const char* TextAlign = "text-align";
inline constexpr const char* TextDecoration = "text-decoration";
inline constexpr const char* TextIndent = "text-indent";
inline constexpr const char* TextTransform = "text-transform";
inline constexpr const char* VerticalAlign = "vertical-align";
inline constexpr const char* Display = "display";
inline constexpr const char* FEncoding = "fencoding";
inline constexpr const char* FCombinedFontName = "fcombinedfontname";

// The names indexed by Id.
inline constexpr std::array<const char*, eCount> kNames{
    PgfNumFormat,  Color,         FontFamily, FontSize,       FontStyle,
    FontVariant,   FontWeight,    LineHeight, MarginBottom,   MarginLeft,
    MarginRight,   MarginTop,     TextAlign,  TextDecoration, TextIndent,
    TextTransform, VerticalAlign, Display,    FEncoding,      FCombinedFontName};

// The Id of a property name; false for a name that is not one.
bool sfIdOf(std::string_view name, Id& id);
}  // namespace frameProperty

// The 13 values of a Font or PgfFont statement, as the reader hands them on: a text empty, a
// keyword kwNone and the size (inches) negative when the statement did not give them.
struct frameFontValues {
    bString FTag;
    double FSize = -1.0;
    bString FWeight;
    bString FAngle;
    bString FColor;
    frameMifTokens::MIFKeyword FUnderlining = frameMifTokens::kwNone;
    frameMifTokens::MIFKeyword FStrike = frameMifTokens::kwNone;
    frameMifTokens::MIFKeyword FOverline = frameMifTokens::kwNone;
    frameMifTokens::MIFKeyword FCase = frameMifTokens::kwNone;
    bString FFamily;
    frameMifTokens::MIFKeyword FPosition = frameMifTokens::kwNone;
    bString FEncoding;
    bString FCombinedFontName;
};

// The 24 values of a Pgf statement: its own, with those of its PgfFont in one record. Lengths
// are in inches, negative when absent.
struct framePgfValues {
    bString PgfTag;
    frameMifTokens::MIFKeyword PgfAlignment = frameMifTokens::kwNone;
    frameMifTokens::MIFKeyword PgfAutoNum = frameMifTokens::kwNone;
    double PgfFIndent = -1.0;
    double PgfSpBefore = -1.0;
    double PgfSpAfter = -1.0;
    double PgfRIndent = -1.0;
    double PgfLIndent = -1.0;
    bString PgfNumFormat;
    frameFontValues PgfFont;
    frameMifTokens::MIFKeyword PgfPlacementStyle = frameMifTokens::kwNone;
    double PgfLeading = -1.0;
};

// A set of property values, one slot per property name. A pass keeps a set for every catalog
// format and for the current paragraph and text run; setting a value costs no container
// insertion, and a map is made only for a caller that reads one.
class framePropertySet {
  public:
    framePropertySet() = default;
    framePropertySet(const framePropertySet&) = default;
    framePropertySet(framePropertySet&&) = default;
    // Touches only the slots that either set holds a value in: a set is copied for every
    // in-line Font, and most slots are empty.
    framePropertySet& operator=(const framePropertySet& other);
    framePropertySet& operator=(framePropertySet&&) = default;

    bool fHas(frameProperty::Id id) const { return (mPresent >> id) & 1U; }
    // The value; an empty text when the set has none.
    const bString& fGet(frameProperty::Id id) const { return mValues[id]; }
    void fSet(frameProperty::Id id, const bString& value) {
        mValues[id] = value;
        mPresent |= 1U << id;
    }
    void fRemove(frameProperty::Id id) {
        mValues[id] = bString();
        mPresent &= ~(1U << id);
    }
    bool isEmpty() const { return mPresent == 0; }
    // Removes every value, touching only the slots that hold one.
    void fClear();
    // Takes every value `other` holds, replacing its own.
    void fMerge(const framePropertySet& other);
    // The values as a map from property name to value, replacing what `map` held.
    void fAsMap(bHashbStringbString& map) const;
    bool operator==(const framePropertySet& other) const;

  private:
    std::array<bString, frameProperty::eCount> mValues;
    std::uint32_t mPresent = 0;
};
