// The statement hooks not built yet. They are empty until the conversion of footnotes and
// elements is built on them; the other hooks are in the pass's files named for what they
// convert.
#include "convert/frameConvertPass.h"

void frameConvertPass::ParaLine_FNote(int) {}

void frameConvertPass::BookComponent_FileName(const bString&) {}

void frameConvertPass::BookComponent_DeriveType(MIFKeyword) {}

void frameConvertPass::Notes_Begin2() {}

void frameConvertPass::FNote_Begin(int) {}

void frameConvertPass::FNote_End() {}

void frameConvertPass::Element_Attribute(const bString&, const bString&) {}

void frameConvertPass::Element_Unique(int) {}

void frameConvertPass::ElementDef_End(const bString&, const bHashbStringbString&, const bString&) {}

void frameConvertPass::ElementBegin_End() {}

void frameConvertPass::ElementEnd_Begin(MIFToken) {}

void frameConvertPass::ObjectAttribute_End(const bString&, const bString&) {}

void frameConvertPass::RubiComposite_End(const bString&, const bString&) {}
