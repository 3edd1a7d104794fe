// Object attributes of anchored frames: name and value pairs kept per frame ID, which the
// macro processor's image values read for the frame being converted.
#include "convert/frameConvertPass.h"

void frameConvertPass::ObjectAttribute_End(const bString& tag, const bString& value) {
    bString mapped;
    fMapNormalCharacters(value, false, true, mapped);
    if (!mObjectAttrs.fLookup(mFrameID)) {
        mObjectAttrs.fInsert(mFrameID, bHashbStringbString());
        mObjectAttrs.fLookup(mFrameID);
    }
    bHashbStringbString& attributes = mObjectAttrs.aValue();
    attributes.fDelete(tag);
    attributes.fInsert(tag, mapped);
}
