/*
 * Holds a path as a notation and a text, normalised by translating the text from its notation into
 * the same one. fConstructFromNormalized skips that step, so its caller vouches for the form.
 * Comparison looks at the stored text alone, while the hierarchy test normalises both sides again
 * before matching prefixes.
 */
#include "paths/bPath.h"

#include "RWpstream.h"
#include "bClassIds.h"
#include "paths/bcPathAlgorithms.h"

RW_DEFINE_PERSISTENT(bPath, bClassId::bPath)

bPath::bPath(int notation, const bString& text)
    : notation_(static_cast<bPathType::TypeEnum>(notation)) {
    bcPathTrans(notation, text, notation, text_, false);
}

void bPath::fConstructFromNormalized(int notation, const bString& text) {
    notation_ = static_cast<bPathType::TypeEnum>(notation);
    text_ = text;
}

int bPath::compareTo(const RWCollectable* other) const {
    // A null or foreign object gives -1, and so is never equal. The notation is not compared:
    // equal texts in two notations count as equal.
    const auto* that = dynamic_cast<const bPath*>(other);
    if (that == nullptr) {
        return -1;
    }
    const int result = text_.fCompareTo(that->text_);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool bPath::isEqual(const RWCollectable* other) const {
    return compareTo(other) == 0;
}

bool bPath::fIsEqual(const bPath& other, bool) const {
    return isEqual(&other);
}

bool bPath::fIsInHier(const bPath& other, bool) const {
    // Both texts as the normalising constructor holds them, so that a text taken unchanged
    // ("/p/../x") is not found below "/p".
    bString mine;
    bString theirs;
    bcPathTrans(notation_, text_, notation_, mine, false);
    bcPathTrans(other.notation_, other.text_, other.notation_, theirs, false);
    std::string prefix(mine.data(), mine.length());
    // The separator keeps siblings apart: "/p" becomes the prefix "/p/", which matches "/p/x" but
    // neither "/pq" nor "/p" itself. A one-byte text such as "/" is used as it stands.
    if (prefix.size() >= 2) {
        bPathType::TypeEnum reduced = bPathType::eUNIX;
        bool plainNames = false;
        bPathType::sfTransPathType(notation_, reduced, plainNames);
        const int group = bPathType::sfGroup(reduced);
        char separator = '\0';
        if (group == bPathType::ePlainGroup) {
            separator = reduced == bPathType::eMac ? ':' : '/';
        } else if (group == bPathType::eURLGroup || group == bPathType::eFileURLGroup) {
            separator = '/';
        }
        if (separator != '\0' && prefix.back() != separator) {
            prefix.push_back(separator);
        }
    }
    const std::string_view candidate(theirs.data(), theirs.length());
    return candidate.size() > prefix.size() && candidate.starts_with(prefix);
}

void bPath::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    // restoreGuts must read in this same order: base part, notation as a long, then text.
    out << static_cast<long>(notation_);
    text_.recursiveSaveOn(out);
}

void bPath::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    long notation = 0;
    in >> notation;
    // A value no notation has is kept as one that lists and generates nothing.
    notation_ = notation >= 0 && notation <= 39 ? static_cast<bPathType::TypeEnum>(notation)
                                                : static_cast<bPathType::TypeEnum>(-1);
    RWCollectable::recursiveRestoreFrom(in, &text_);
}

std::ostream& operator<<(std::ostream& out, const bPath& path) {
    out.write(path.aText().data(), static_cast<std::streamsize>(path.aText().length()));
    return out << '\n';
}
