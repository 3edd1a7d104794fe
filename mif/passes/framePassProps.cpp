// The format properties of the pass base: the catalogs of colours and of paragraph and character
// formats, the properties of the current paragraph and text run, and how the values of a MIF Pgf
// or Font statement become style-sheet properties.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bFloat.h"
#include "passes/framePass.h"

namespace {

using frameProperty::Id;
using Keyword = frameMifTokens::MIFKeyword;

// MIF lengths reach this code in inches, while the properties hold points: 0.5 becomes 36.
constexpr double kPointsPerInch = 72.0;
// The byte FrameMaker writes in a number format for a backspace, and the text that stands for it.
constexpr char kBackspaceByte = '\xA5';
// Two characters, a backslash and the letter b, not a control character.
constexpr const char* kBackspaceText = "\\b";
constexpr const char* kOverrideSuffix = " + Override";
// Stands in when a colour name is not in the colour catalog.
constexpr const char* kBlack = "#000000";

// The defaults of the paragraph and character properties, in the order of the names.
constexpr std::array<const char*, frameProperty::eCount> kPgfDefaults{
    "",  "#000000", "Times", "12",   "normal", "normal", "normal",   "12",    "0",          "0",
    "0", "0",       "left",  "none", "0",      "none",   "baseline", "block", "FrameRoman", ""};
// Differs from the paragraph table only in six values that are blank here and in "inline" in place
// of "block".
constexpr std::array<const char*, frameProperty::eCount> kFontDefaults{
    "", "#000000", "Times", "12",   "normal", "normal", "normal",   "12",     "",           "",
    "", "",        "",      "none", "",       "none",   "baseline", "inline", "FrameRoman", ""};

// The position of a value in the table is its Id, so a table must be kept in step with the
// enumeration. A value left out at the end still compiles, but leaves a null pointer that is
// handed to bString here.
framePropertySet defaultsFrom(const std::array<const char*, frameProperty::eCount>& values) {
    framePropertySet props;
    for (std::size_t i = 0; i < values.size(); ++i) {
        props.fSet(static_cast<Id>(i), bString(values[i]));
    }
    return props;
}

// Built once, on first use, and then the last resort of each fCurProperty lookup.
const framePropertySet& pgfDefaults() {
    static const framePropertySet props = defaultsFrom(kPgfDefaults);
    return props;
}

// One shared empty set is used instead of a null pointer, because fCurProperty dereferences
// mCurFontProps without a check.
const std::shared_ptr<const framePropertySet>& emptyProps() {
    static const auto props = std::make_shared<const framePropertySet>();
    return props;
}

// Whether the value, lowered to ASCII lower case, contains one of the (lower-case) words.
bool containsAny(const bString& value, std::initializer_list<std::string_view> words) {
    // Only the letters A to Z are lowered, whatever the locale; other bytes compare as they are.
    // The words are not lowered, so a word with a capital in the list would not match. The test is
    // for a part of the value: "SemiBold" contains "bold" and counts as bold.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const std::string_view text = value.view();
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return std::search(text.begin(), text.end(), word.begin(), word.end(),
                           [&](char a, char b) { return lower(a) == b; }) != text.end();
    });
}

bString points(double value) {
    bString text;
    bFloat(value).fAsString(text);
    return text;
}

// A negative length means the statement did not give it, and the property keeps what it had. Zero
// is a real value and is written.
void setLength(framePropertySet& props, Id id, double inches) {
    if (inches >= 0.0) {
        props.fSet(id, points(inches * kPointsPerInch));
    }
}

// The first row with the keyword wins; a keyword without a row gives `otherwise`, so the result is
// a usable value even for a keyword the table does not know.
template <std::size_t N>
const char* keywordValue(const std::array<std::pair<Keyword, const char*>, N>& table,
                         Keyword keyword, const char* otherwise) {
    for (const auto& [key, value] : table) {
        if (key == keyword) {
            return value;
        }
    }
    return otherwise;
}

constexpr std::array<std::pair<Keyword, const char*>, 4> kAlignments{{
    {frameMifTokens::kwLeftRight, "justify"},
    {frameMifTokens::kwLeft, "left"},
    {frameMifTokens::kwCenter, "center"},
    {frameMifTokens::kwRight, "right"},
}};
constexpr std::array<std::pair<Keyword, const char*>, 3> kPositions{{
    {frameMifTokens::kwFNormal, "baseline"},
    {frameMifTokens::kwFSuperscript, "super"},
    {frameMifTokens::kwFSubscript, "sub"},
}};

// The properties a Pgf and a Font set alike; `smallCaps` is the text transform of FSmallCaps.
void setCharacterProps(const bHashbStringbString& colours, const frameFontValues& values,
                       const char* smallCaps, framePropertySet& props) {
    // The name is resolved to its value now and only the value is kept, so a colour must be in the
    // catalog before the formats that use it are read. aValue() gives the value that the fLookup
    // just before it found.
    if (!values.FColor.isNull()) {
        props.fSet(frameProperty::eColor,
                   colours.fLookup(values.FColor) ? colours.aValue() : bString(kBlack));
    }
    if (!values.FFamily.isNull()) {
        props.fSet(frameProperty::eFontFamily, values.FFamily);
    }
    // A size of 0 is written too; only a negative size is absent.
    setLength(props, frameProperty::eFontSize, values.FSize);
    if (!values.FAngle.isNull()) {
        // Oblique is tested first, so an angle that contains words of both lists becomes
        // "oblique". An angle with none of them is written as "normal", which overrides an italic
        // set earlier.
        const char* style =
            containsAny(values.FAngle, {"oblique", "slanted", "incline"}) ? "oblique"
            : containsAny(values.FAngle, {"italic", "cursive", "kursiv"}) ? "italic"
                                                                          : "normal";
        props.fSet(frameProperty::eFontStyle, bString(style));
    }
    if (values.FCase == frameMifTokens::kwFSmallCaps) {
        props.fSet(frameProperty::eFontVariant, bString("small-caps"));
    }
    if (!values.FWeight.isNull()) {
        props.fSet(
            frameProperty::eFontWeight,
            bString(containsAny(values.FWeight, {"bold", "black", "book", "heavy"}) ? "bold"
                                                                                    : "normal"));
    }
    // A single decoration is written, by rank: underline, then strike, then overline. Text that is
    // both underlined and struck through comes out as "underline" alone.
    if (values.FUnderlining != frameMifTokens::kwNone || values.FStrike != frameMifTokens::kwNone) {
        const bool underline = values.FUnderlining == frameMifTokens::kwFSingle ||
                               values.FUnderlining == frameMifTokens::kwFDouble ||
                               values.FUnderlining == frameMifTokens::kwFNumeric;
        const char* decoration = underline                                   ? "underline"
                                 : values.FStrike == frameMifTokens::kwYes   ? "line-through"
                                 : values.FOverline == frameMifTokens::kwYes ? "overline"
                                                                             : "none";
        props.fSet(frameProperty::eTextDecoration, bString(decoration));
    }
    if (values.FCase != frameMifTokens::kwNone) {
        // Small caps take the transform the caller chose: "none" for a paragraph format and
        // "capitalize" for a character format, next to the "small-caps" variant set above.
        const std::array<std::pair<Keyword, const char*>, 4> cases{{
            {frameMifTokens::kwFAsTyped, "none"},
            {frameMifTokens::kwFLowercase, "lowercase"},
            {frameMifTokens::kwFUppercase, "uppercase"},
            {frameMifTokens::kwFSmallCaps, smallCaps},
        }};
        props.fSet(frameProperty::eTextTransform,
                   bString(keywordValue(cases, values.FCase, "none")));
    }
    if (values.FPosition != frameMifTokens::kwNone) {
        props.fSet(frameProperty::eVerticalAlign,
                   bString(keywordValue(kPositions, values.FPosition, "baseline")));
    }
    if (!values.FEncoding.isNull()) {
        props.fSet(frameProperty::eFEncoding, values.FEncoding);
    }
}

}  // namespace

// The map is built on the first call and deliberately not deleted, so the reference stays good
// until the program ends, even for code that runs while static objects are destroyed.
const bHashbStringbString& framePass::fGetDefaultPgfProps() {
    static const bHashbStringbString* const map = [] {
        auto* built = new bHashbStringbString;
        pgfDefaults().fAsMap(*built);
        return built;
    }();
    return *map;
}

const bHashbStringbString& framePass::fGetDefaultFontProps() {
    static const bHashbStringbString* const map = [] {
        auto* built = new bHashbStringbString;
        defaultsFrom(kFontDefaults).fAsMap(*built);
        return built;
    }();
    return *map;
}

// Writes into `props` just what the statement gives and leaves the rest, so the same code fills a
// new catalog entry and changes a copy of the current paragraph's set. The combined font name is
// the exception: it is removed when not given.
void framePass::fSetPgfProps(const bHashbStringbString& colours, const framePgfValues& values,
                             framePropertySet& props) const {
    // Read before anything changes, since `props` may be the current paragraph's own set; parsed
    // only when one indent alone is given, as most formats give both.
    const bool first = values.PgfFIndent >= 0.0;
    const bool left = values.PgfLIndent >= 0.0;
    double curMarginLeft = 0.0;
    double curTextIndent = 0.0;
    // With one indent given, the other must come from the current paragraph, not from `props`. The
    // result then depends on where in the document the statement stands, which Pgf_End0 records.
    if (first != left) {
        curMarginLeft = bFloat(fCurProperty(frameProperty::eMarginLeft, false)).aValue();
        curTextIndent = bFloat(fCurProperty(frameProperty::eTextIndent, false)).aValue();
    }
    const frameFontValues& font = values.PgfFont;

    if (!values.PgfNumFormat.isNull()) {
        std::string format;
        for (const char c : values.PgfNumFormat.view()) {
            if (c == kBackspaceByte) {
                format += kBackspaceText;
            } else {
                format += c;
            }
        }
        props.fSet(frameProperty::ePgfNumFormat, bString(format));
    }
    setCharacterProps(colours, font, "none", props);
    if (font.FSize >= 0.0) {
        // The line height is size plus leading: a 12 point font with 2 points of leading gives 14.
        // Leading that is not given counts as 0.
        const double leading = values.PgfLeading >= 0.0 ? values.PgfLeading : 0.0;
        props.fSet(frameProperty::eLineHeight, points((font.FSize + leading) * kPointsPerInch));
    }
    setLength(props, frameProperty::eMarginBottom, values.PgfSpAfter);
    setLength(props, frameProperty::eMarginLeft, values.PgfLIndent);
    setLength(props, frameProperty::eMarginRight, values.PgfRIndent);
    setLength(props, frameProperty::eMarginTop, values.PgfSpBefore);
    if (values.PgfAlignment != kwNone) {
        props.fSet(frameProperty::eTextAlign,
                   bString(keywordValue(kAlignments, values.PgfAlignment, "left")));
    }
    // The first-line indent is written relative to the left margin.
    if (first && left) {
        // A first-line indent of 0.25 inch with a left indent of 0.5 gives (0.25 - 0.5) * 72 =
        // -18, a hanging indent.
        props.fSet(frameProperty::eTextIndent,
                   points((values.PgfFIndent - values.PgfLIndent) * kPointsPerInch));
    } else if (left) {
        // The first line keeps its place on the page while the left margin moves. With a current
        // margin of 36 and text indent of -18 it starts at 18; a new left indent of 1 inch gives
        // 36 - 18 - 72 = -54.
        props.fSet(frameProperty::eTextIndent,
                   points(curMarginLeft + curTextIndent - values.PgfLIndent * kPointsPerInch));
    } else if (first) {
        // Here the margin stays and the first line moves: 1 inch with a current margin of 36 gives
        // 72 - 36 = 36.
        props.fSet(frameProperty::eTextIndent,
                   points(values.PgfFIndent * kPointsPerInch - curMarginLeft));
    }
    if (values.PgfPlacementStyle != kwNone) {
        props.fSet(frameProperty::eDisplay,
                   bString(values.PgfPlacementStyle == kwRunIn ? "inline" : "block"));
    }
    if (font.FCombinedFontName.isNull()) {
        // `props` may begin as a copy of an earlier paragraph's set, whose combined font would
        // otherwise carry over to a paragraph that names none.
        props.fRemove(frameProperty::eFCombinedFontName);
    } else {
        props.fSet(frameProperty::eFCombinedFontName, font.FCombinedFontName);
    }
}

void framePass::fSetFontProps(const bHashbStringbString& colours, const frameFontValues& values,
                              framePropertySet& props) const {
    // Unlike in a paragraph format, a combined font name that is not given leaves the one in
    // `props` as it is.
    setCharacterProps(colours, values, "capitalize", props);
    if (!values.FCombinedFontName.isNull()) {
        props.fSet(frameProperty::eFCombinedFontName, values.FCombinedFontName);
    }
}

const bString& framePass::fCurProperty(Id id, bool withFont) const {
    // The text run is asked first, then the paragraph, then the paragraph defaults; the character
    // defaults play no part. The result refers into one of these sets, so copy it before the
    // current sets are replaced.
    if (withFont && mCurFontProps->fHas(id)) {
        return mCurFontProps->fGet(id);
    }
    if (mCurPgfProps->fHas(id)) {
        return mCurPgfProps->fGet(id);
    }
    return pgfDefaults().fGet(id);
}

void framePass::fGetCurPgfProperty(const bString& name, bString& value) const {
    Id id = frameProperty::eCount;
    // A name that is no known property gives an empty value, not an error.
    value = frameProperty::sfIdOf(name.view(), id) ? fCurProperty(id, false) : bString();
}

void framePass::fGetCurFontProperty(const bString& name, bString& value) const {
    Id id = frameProperty::eCount;
    value = frameProperty::sfIdOf(name.view(), id) ? fCurProperty(id, true) : bString();
}

void framePass::fRefreshFontValues() {
    // Mostly unchanged from the paragraph before: compare before copying.
    const auto refresh = [this](bString& target, frameProperty::Id id) {
        const bString& value = fCurProperty(id, true);
        if (!target.fIsEqual(value)) {
            target = value;
        }
    };
    refresh(mCurFontFamily, frameProperty::eFontFamily);
    refresh(mCurFontEncoding, frameProperty::eFEncoding);
    refresh(mCurCombinedFontName, frameProperty::eFCombinedFontName);
}

const std::shared_ptr<framePropertySet>* framePass::sfFind(const FormatCatalog& catalog,
                                                           const bString& tag) {
    const auto found = catalog.find(tag.view());
    return found == catalog.end() ? nullptr : &found->second;
}

framePropertySet& framePass::sfEntryToChange(FormatCatalog& catalog, const bString& tag) {
    // A new entry starts as a null pointer, so it gets its empty set before anything uses it.
    auto [at, added] = catalog.try_emplace(std::string(tag.view()));
    if (added) {
        at->second = std::make_shared<framePropertySet>();
    } else if (at->second.use_count() > 1) {
        // Catalog entries are shared with the current paragraph and text run, not copied to them.
        // If someone else still holds the set, the catalog moves on to a copy, so a change to the
        // format does not alter text already being handled. The count can be relied on only while
        // one thread works with these sets.
        at->second = std::make_shared<framePropertySet>(*at->second);
    }
    return *at->second;
}

void framePass::sfCatalogAsMaps(const FormatCatalog& formats, bHashbStringbHbSbS& catalog,
                                const TagSet* only) {
    // Whatever the caller's catalog held is destroyed first. A null `only` lets every tag through.
    catalog.clearAndDestroy();
    for (const auto& [tag, props] : formats) {
        if (only != nullptr && only->count(tag) == 0) {
            continue;
        }
        // Built in place: inserting a finished map would copy every pair of it.
        auto key = std::make_unique<bString>(tag);
        auto map = std::make_unique<bHashbStringbString>();
        props->fAsMap(*map);
        // The catalog takes over both objects only when the insert succeeds; otherwise the two
        // pointers still own them and free them at the end of the round.
        if (catalog.fInsertReference(key.get(), map.get())) {
            key.release();
            map.release();
        }
    }
}

void framePass::fPgfCatalog(bHashbStringbHbSbS& catalog, const TagSet* only) const {
    sfCatalogAsMaps(mPgfCatalog, catalog, only);
}

void framePass::fFontCatalog(bHashbStringbHbSbS& catalog, const TagSet* only) const {
    sfCatalogAsMaps(mFontCatalog, catalog, only);
}

void framePass::ColorCatalog_Color(const bString& tag, const bString& value) {
    mColorCatalog.fInsert(tag, value);
}

void framePass::PgfCatalog_Pgf_End(const framePgfValues& values) {
    // A tag defined before keeps its entry, and the new values are laid over the old ones.
    fSetPgfProps(mColorCatalog, values, sfEntryToChange(mPgfCatalog, values.PgfTag));
}

void framePass::FontCatalog_Font_End(const frameFontValues& values) {
    fSetFontProps(mColorCatalog, values, sfEntryToChange(mFontCatalog, values.FTag));
}

void framePass::fSetPgfProperties(const bString& tag) {
    const auto* entry = sfFind(mPgfCatalog, tag);
    // An unknown tag leaves the properties of the paragraph before in force; mParaFormatSeen tells
    // the two cases apart.
    if (entry != nullptr) {
        mCurPgfProps = *entry;
    }
    mParaFormatSeen = entry != nullptr;
    // The character format of the last run does not reach into the new paragraph. The cached font
    // values depend on both sets, so they are refreshed last.
    mCurFontProps = emptyProps();
    fRefreshFontValues();
}

void framePass::Pgf_End0(const framePgfValues& values) {
    if (mTableTail != nullptr) {
        mTableTail->fPgf(values);
    }
    // A paragraph whose format is not in the catalog defines it by its own statement. An entry
    // that exists is left alone, so the first such paragraph decides.
    if (sfFind(mPgfCatalog, values.PgfTag) == nullptr) {
        // True when exactly one indent is given, because the entry then takes the other from the
        // current paragraph. Once set, the flag is not cleared here.
        mParaFormatFromState =
            mParaFormatFromState || (values.PgfFIndent >= 0.0) != (values.PgfLIndent >= 0.0);
        PgfCatalog_Pgf_End(values);
    }
}

void framePass::Pgf_End(const framePgfValues& values) {
    // The current set may be the catalog entry itself, so the paragraph's own changes go into a
    // copy. The order of layers matters: current set, then the character format named by the font,
    // then the statement's values, which must win.
    auto props = std::make_shared<framePropertySet>(*mCurPgfProps);
    if (const auto* entry = sfFind(mFontCatalog, values.PgfFont.FTag)) {
        props->fMerge(**entry);
    }
    fSetPgfProps(mColorCatalog, values, *props);
    mCurPgfProps = std::move(props);
    fRefreshFontValues();
}

void framePass::Font_End0(const frameFontValues& values) {
    if (mTableTail != nullptr) {
        mTableTail->fFont(values);
    }
    // A font without a tag has nothing to be filed under. As with paragraphs, only a tag not yet
    // in the catalog is added.
    if (!values.FTag.isNull() && sfFind(mFontCatalog, values.FTag) == nullptr) {
        FontCatalog_Font_End(values);
    }
}

void framePass::Font_End1(const frameFontValues& values) {
    // The open link must end before the override name and properties change, so that Marker_End
    // still finds those of the run the link was in.
    fClosePendingHypertext();
    mOverrideName = values.FTag;
    mOverrideProps.fClear();
    fSetFontProps(mColorCatalog, values, mOverrideProps);
    // "Emphasis" with a changed weight becomes "Emphasis + Override"; a statement that sets no
    // property keeps the bare tag. An empty tag with changes gives the suffix alone.
    if (!mOverrideProps.isEmpty()) {
        mOverrideName += kOverrideSuffix;
    }
}

void framePass::Font_End3(const bString& tag) {
    // When both sets are empty they are already equal, and the copy is saved. The override name
    // and properties used here are those Font_End1 left, so it has to run first.
    if (!mOverrideProps.isEmpty() || !mPrevOverrideProps.isEmpty()) {
        mPrevOverrideProps = mOverrideProps;
    }
    mCharFormatName = mOverrideName;
    const auto* entry = sfFind(mFontCatalog, tag);
    if (mOverrideProps.isEmpty()) {
        // Without overrides the run shares the catalog entry; sfEntryToChange sees that and copies
        // before a change. With overrides the run gets a set of its own, so they do not leak into
        // the catalog.
        mCurFontProps = entry != nullptr ? *entry : emptyProps();
    } else {
        auto props = entry != nullptr ? std::make_shared<framePropertySet>(**entry)
                                      : std::make_shared<framePropertySet>();
        props->fMerge(mOverrideProps);
        mCurFontProps = std::move(props);
    }
    fRefreshFontValues();
}

// The cached family, encoding and combined font name are not refreshed here; they follow at the
// next fRefreshFontValues, for instance through fSetPgfProperties.
void framePass::fClearCharacterState() {
    mCharFormatName = bString();
    mOverrideName = bString();
    mOverrideProps.fClear();
    mPrevOverrideProps.fClear();
    mCurFontProps = emptyProps();
}
