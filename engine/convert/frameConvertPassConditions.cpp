// Conditional text: the condition tags of the current text, and what the document's "Show"
// table says of them.
#include <algorithm>
#include <string>
#include <vector>

#include "convert/frameConvertPass.h"
#include "document/vdtFile.h"

namespace {

// The tags in byte order of their names, so that the answer does not hang on a hash's order.
std::vector<std::string> sortedTags(const bSetbString& tags) {
    std::vector<std::string> names;
    bSetbStringIter walk(const_cast<bSetbString&>(tags));
    while (const RWCollectable* tag = walk()) {
        names.push_back(static_cast<const bString*>(tag)->str());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void frameConvertPass::Conditional_End(const bSetbString& tags) {
    mTextConditions = tags;
}

void frameConvertPass::Unconditional() {
    mTextConditions.clearAndDestroy();
}

void frameConvertPass::TextFlow_End() {
    mTextConditions.clearAndDestroy();
    fFlushElementOutputs();
}

void frameConvertPass::Condition_End(const bString&, MIFKeyword) {}

void frameConvertPass::Document_DShowAllConditions(MIFKeyword setting) {
    // A document that shows all its conditional text is published as its author displays it.
    // FrameMaker writes such text inline, hidden condition or not, and it has always been
    // published from there. Unless the document's settings differ from its MIF: FrameMaker
    // could not set them (a document given as MIF goes on without it), so the settings decide,
    // as they would have in the MIF FrameMaker wrote with them.
    mShowAllConditions =
        setting == kwYes && (mDocument == nullptr || !mDocument->fNeedToSetConditions());
}

bool frameConvertPass::fConditionalPassThruText() const {
    if (mTextConditions.isEmpty() || mDocument == nullptr) {
        return false;
    }
    const vdtConditions_Entry& show = mDocument->Conditions().Show();
    for (const std::string& name : sortedTags(mTextConditions)) {
        int value = 0;
        if (show.fValueOf(bString(name), value)) {
            return (value & 0x01) != 0;
        }
    }
    return false;
}

bool frameConvertPass::fContentShown() {
    const bool shown = fTextIsVisible();
    (shown ? mParaShownContent : mParaHiddenContent) = true;
    return shown;
}

bool frameConvertPass::fTextIsVisible() const {
    return mShowAllConditions || fTextIsShown();
}

bool frameConvertPass::fTextIsShown() const {
    if (mTextConditions.isEmpty()) {
        return true;
    }
    return mDocument != nullptr && mDocument->fShowsText(mTextConditions);
}
