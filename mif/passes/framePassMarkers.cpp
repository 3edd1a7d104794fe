// Marker classification and the splitting of hypertext and cross-reference marker texts.
#include <array>
#include <string_view>

#include "bPathPatterns.h"
#include "framePatterns.h"
#include "passes/framePass.h"

namespace {

// What a hypertext command does with the link state.
enum class HyperKind { eTag, eGotoFile, eGotoFileAndTag };

// The word is a view of a string literal, so a row stays valid for the whole run and costs no
// allocation.
struct HyperCommand {
    std::string_view word;
    HyperKind kind;
};

// Command words compare exactly. "message" is decided by its argument, and any other word is
// an unknown command.
constexpr std::array<HyperCommand, 16> kHyperCommands{{
    {"newlink", HyperKind::eTag},
    {"openpage", HyperKind::eGotoFile},
    {"gotopage", HyperKind::eGotoFile},
    {"previouspage", HyperKind::eGotoFile},
    {"nextpage", HyperKind::eGotoFile},
    {"opennew", HyperKind::eGotoFile},
    {"gotolink", HyperKind::eGotoFileAndTag},
    {"gotolinkfitwin", HyperKind::eGotoFileAndTag},
    {"previouslink", HyperKind::eGotoFileAndTag},
    {"previouslinkfitwin", HyperKind::eGotoFileAndTag},
    {"openlink", HyperKind::eGotoFileAndTag},
    {"openlinkfitwin", HyperKind::eGotoFileAndTag},
    {"gotoObjectId", HyperKind::eGotoFileAndTag},
    {"openObjectId", HyperKind::eGotoFileAndTag},
    {"gotoObjectIdFitWin", HyperKind::eGotoFileAndTag},
    {"openObjectIdFitWin", HyperKind::eGotoFileAndTag},
}};

// The MIF names of the marker type numbers 0 to 10.
constexpr std::array<const char*, 11> kMarkerTypeNames{
    "Header/Footer 1", "Header/Footer 2", "Index",     "Comment",   "Subject",         "Author",
    "Glossary",        "Equation",        "Hypertext", "Cross-Ref", "Conditional Text"};

// The first match of the pattern in the text from `from` on; false when there is none.
bool firstMatch(const bRegExp& pattern, const bString& text, std::size_t from, std::size_t& at,
                std::size_t& length) {
    // On a miss `at` holds RW_NPOS, so a caller may use `at` and `length` only after a true
    // result.
    at = pattern.index(text, &length, from);
    return at != RW_NPOS;
}

// No match and an empty match both come back as an empty string, so a caller that must tell them
// apart uses firstMatch itself.
bString matchText(const bRegExp& pattern, const bString& text, std::size_t from = 0) {
    std::size_t at = 0;
    std::size_t length = 0;
    return firstMatch(pattern, text, from, at, length) ? bString(text(at, length)) : bString();
}

// Takes a match at the start of the working text off it and gives it without its last byte
// (the colon or the blank that ends it); false, the text unchanged, when there is none.
bool takeLeading(const bRegExp& pattern, bString& working, bString& taken) {
    std::size_t at = 0;
    std::size_t length = 0;
    // A match further along does not count: the callers peel a text from the left, piece by piece.
    // An empty match is refused too, because `length - 1` would wrap round to a huge size. `taken`
    // keeps its old value in these cases.
    if (!firstMatch(pattern, working, 0, at, length) || at != 0 || length == 0) {
        return false;
    }
    // With "chapter2:intro" and a match of "chapter2:" the length is 9, so `taken` gets the 8
    // bytes "chapter2" and `working` becomes "intro". The piece must be copied out before
    // `working` is overwritten.
    taken = bString(working(0, length - 1));
    working = bString(working(length, working.length() - length));
    return true;
}

bool equalsIgnoringCase(const bString& text, const char* word) {
    return text.fIsEqualIgnoreCase(bString(word));
}

// The link kinds that an object type digit names; any other digit gives no link.
bool objectLinkKind(const bString& type, frameLinks::LinkType& kind) {
    static constexpr std::array<std::pair<char, frameLinks::LinkType>, 4> kinds{{
        {'1', frameLinks::eMarkerUnique},
        {'2', frameLinks::eParagraphUnique},
        {'3', frameLinks::eXRefUnique},
        {'5', frameLinks::eElementUnique},
    }};
    for (const auto& [digit, linkKind] : kinds) {
        // The whole type must be that one digit: "2" names a paragraph, while "4", "22" or an
        // empty type names nothing and leaves `kind` alone.
        if (type.length() == 1 && type.view()[0] == digit) {
            kind = linkKind;
            return true;
        }
    }
    return false;
}

}  // namespace

void framePass::ParseHypertextFileAndTag(const bString& text, bString& file, frameLinks& link,
                                         bool& isURL) {
    // The outputs are reset first because several branches below set only some of them, and
    // takeLeading leaves its target alone when nothing matches. Without this a caller would see
    // the file or link of the marker parsed before.
    file = bString();
    link = frameLinks();
    isURL = false;

    bString working = text;
    bString command;
    takeLeading(frameMarkerCmdWithSpaceTemplate(), working, command);

    if (command.fIsEqual("newlink")) {
        link = frameLinks(frameLinks::eNamedDestination,
                          matchText(frameMarkerLinkNameTemplate(), working));
    } else if (command.fIsEqual("opennew")) {
        // Only the file is taken here; `link` stays in its default state.
        file = matchText(frameMarkerFilenameTemplate(), working);
    } else if (command.contains("ObjectId")) {
        // The argument is peeled in order: file up to a colon, type digit up to a blank, then the
        // id. For "doc.fm:2 1234" the file is "doc.fm", the type "2" gives eParagraphUnique, and
        // the id is looked for in "1234". A type that names no link kind still leaves the file
        // set.
        takeLeading(frameMarkerFilenameWithColonTemplate(), working, file);
        bString type;
        takeLeading(frameMarkerObjectTypeWithSpaceTemplate(), working, type);
        frameLinks::LinkType kind = frameLinks::eNamedDestination;
        if (objectLinkKind(type, kind)) {
            link = frameLinks(kind, matchText(frameMarkerObjectIdTemplate(), working));
        }
    } else if (equalsIgnoringCase(command, "message")) {
        std::size_t at = 0;
        std::size_t length = 0;
        if (firstMatch(bNotWSTemplate(), working, 0, at, length) &&
            equalsIgnoringCase(bString(working(at, length)), "URL")) {
            std::size_t next = at + length;
            std::size_t blanks = 0;
            // The search finds the next blanks anywhere after the word, so the position is
            // checked: only blanks directly behind "URL" are skipped, not some that occur later in
            // the address.
            if (firstMatch(frameWhiteSpaceTemplate(), working, next, at, blanks) && at == next) {
                next += blanks;
            }
            file = matchText(frameRestOfTemplate(), working, next);
            isURL = true;
        }
    } else if (!working.isNull()) {
        takeLeading(frameMarkerFilenameWithColonTemplate(), working, file);
        // These two commands name a file and a page, so the link is a named destination with an
        // empty name. For the others the name is searched in what is left once the file is off.
        const bool pageOnly =
            equalsIgnoringCase(command, "openpage") || equalsIgnoringCase(command, "gotopage");
        link = frameLinks(frameLinks::eNamedDestination,
                          pageOnly ? bString() : matchText(frameMarkerLinkNameTemplate(), working));
    }
}

void framePass::ParseXRefLinkTag(const bString& text, bString& tag) {
    std::size_t at = 0;
    std::size_t length = 0;
    // A match that starts later than the first byte is ignored and the whole text becomes the tag.
    tag = firstMatch(frameXRefLinkTagTemplate(), text, 0, at, length) && at == 0
              ? bString(text(0, length))
              : text;
}

void framePass::Para_End1(bool, bool) {
    // The override state ends with the paragraph, so the next one does not inherit it, and a link
    // still open is ended here at the latest.
    mOverrideName = bString();
    mOverrideProps.fClear();
    fClosePendingHypertext();
}

void framePass::Marker_MType(int type) {
    // Type 2 becomes "Index"; 11 or a negative number has no name in the table and becomes "Type
    // 11" and so on. Marker_MText decides by this name, so the type must arrive before the text.
    if (type >= 0 && static_cast<std::size_t>(type) < kMarkerTypeNames.size()) {
        mMarkerTypeName = kMarkerTypeNames[static_cast<std::size_t>(type)];
        return;
    }
    bString number;
    mMarkerTypeName = bString("Type ") + bInt(type).fAsString(number);
}

void framePass::fClosePendingHypertext() {
    if (!mHypertextPending) {
        return;
    }
    // The end of a link is reported as a marker of its own, through Marker_End. This overwrites
    // mMarkerTypeName, so a caller in the middle of another marker must set its own name
    // afterwards. mMarkerText is not touched. The pending flag is still set while Marker_End runs.
    mMarkerTypeName = mInFrameText ? ImageHyperEnd : HyperEnd;
    Marker_End();
    mHypertextPending = false;
}

void framePass::Marker_MText(const bString& text) {
    mMarkerText = text;
    if (mMarkerTypeName.fIsEqual(MarkerCrossRef)) {
        mMarkerTypeName = XRefTag;
        return;
    }
    if (!mMarkerTypeName.fIsEqual(MarkerHypertext)) {
        return;
    }
    std::size_t at = 0;
    std::size_t length = 0;
    bString command;
    bString rest;
    // A text without any token leaves the command empty, which matches no row and ends as
    // HyperUnknown.
    if (firstMatch(frameFirstTokenTemplate(), text, 0, at, length)) {
        command = bString(text(at, length));
        rest = matchText(frameRestOfTemplate(), text, at + length);
    }

    const HyperCommand* found = nullptr;
    for (const HyperCommand& entry : kHyperCommands) {
        if (command.view() == entry.word) {
            found = &entry;
            break;
        }
    }
    // A "newlink" only marks a destination. It opens nothing, so a link that is already open stays
    // open.
    if (found != nullptr && found->kind == HyperKind::eTag) {
        mMarkerTypeName = HyperTag;
        return;
    }
    const char* name = nullptr;
    if (found != nullptr) {
        const bool file = found->kind == HyperKind::eGotoFile;
        name = mInFrameText ? (file ? ImageHyperGotoFile : ImageHyperGotoFileAndTag)
                            : (file ? HyperGotoFile : HyperGotoFileAndTag);
    } else if (command.fIsEqual("message") && rest.view().starts_with("URL ")) {
        name = mInFrameText ? ImageHyperGotoURL : HyperGotoURL;
    } else {
        mMarkerTypeName = HyperUnknown;
        return;
    }
    // A link still open ends before this one opens; its end is seen under its own name.
    fClosePendingHypertext();
    // The flag is set only after the old link is closed, since closing clears it, and the name
    // follows for the same reason. From here the link runs until the next opening command, the
    // next Font_End1 or the end of the paragraph.
    mHypertextPending = true;
    mMarkerTypeName = name;
}
