/*
 * Opens and closes levels by moving entries between top_ and the end of saved_, so that top_ holds
 * a level whenever a call returns.
 */
#include "vdtMacroLevelStack.h"

void vdtMacroLevelStack::fPush(const bString& styleName, bool padding, bool relative) {
    // The new level copies the enclosing relative set here, while top_ still holds it; the move
    // below leaves top_ null.
    auto level =
        std::make_unique<vdtMacroLevelStackEntry>(styleName, padding, top_->aRelativeSet());
    if (relative) {
        level->aRelativeSet().fInsert(styleName);
    }
    saved_.push_back(std::move(top_));
    top_ = std::move(level);
}

void vdtMacroLevelStack::fPop() {
    if (saved_.empty()) {
        return;
    }
    top_ = std::move(saved_.back());
    saved_.pop_back();
}
