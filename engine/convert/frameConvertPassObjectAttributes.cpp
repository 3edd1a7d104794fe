// Object attributes of anchored frames: name and value pairs kept per frame ID, which the
// macro processor's image values read for the frame being converted.
#include "convert/frameConvertPass.h"

void frameConvertPass::ObjectAttribute_End(const bString& tag, const bString& value) {
    bString mapped;
    fMapNormalCharacters(value, false, true, mapped);
    mFrameImages.fSetObjectAttribute(mFrameID, tag, mapped);
}
