/*
 * Builds the two-text list and reads the name back from its first element, which in a stored
 * record may be missing or not a text.
 */
#include "styles/vdtNameAndType.h"

#include "tokens/vdtClassIds.h"

RW_DEFINE_PERSISTENT(vdtNameAndType, vdtClassId::vdtNameAndType)

vdtNameAndType::vdtNameAndType() {
    append(new bString);
    append(new bString);
}

bString vdtNameAndType::Name() const {
    const auto* name = isEmpty() ? nullptr : dynamic_cast<const bString*>(first());
    return name != nullptr ? *name : bString();
}
