// The statement hooks not built yet. They are empty until the conversion of tables, frames,
// markers, footnotes and elements is built on them; the paragraph and text hooks are in
// frameConvertPassText.cpp and frameConvertPassConditions.cpp.
#include "convert/frameConvertPass.h"

void frameConvertPass::ParaLine_ATbl1(int) {}

void frameConvertPass::ParaLine_FNote(int) {}

void frameConvertPass::TblCatalog_TblTag(const bString&) {}

void frameConvertPass::TblCatalog_TblAlignment(MIFKeyword) {}

void frameConvertPass::Tbl_Unique() {}

void frameConvertPass::Tbl_TblAlignment(MIFKeyword) {}

void frameConvertPass::Tbl_End() {}

void frameConvertPass::Row_Begin() {}

void frameConvertPass::Row_End() {}

void frameConvertPass::TblTitleContent_Begin() {}

void frameConvertPass::TblTitleContent_End() {}

void frameConvertPass::CellContent_Begin() {}

void frameConvertPass::CellContent_End(int, int) {}

void frameConvertPass::Marker_End() {}

void frameConvertPass::BookComponent_FileName(const bString&) {}

void frameConvertPass::BookComponent_DeriveType(MIFKeyword) {}

void frameConvertPass::XRefFormat_End(const bString&, const bString&) {}

void frameConvertPass::XRef_XRefName(const bString&) {}

void frameConvertPass::XRef_XRefSrcText(const bString&) {}

void frameConvertPass::XRef_XRefSrcFile(const bString&) {}

void frameConvertPass::XRef_End() {}

void frameConvertPass::XRefEnd() {}

void frameConvertPass::Notes_Begin2() {}

void frameConvertPass::FNote_Begin(int) {}

void frameConvertPass::FNote_End() {}

void frameConvertPass::Tbl_TblTag2() {}

void frameConvertPass::Tbl_TblColumnWidth(const bFloat&) {}

void frameConvertPass::Element_Attribute(const bString&, const bString&) {}

void frameConvertPass::Element_Unique(int) {}

void frameConvertPass::ElementDef_End(const bString&, const bHashbStringbString&, const bString&) {}

void frameConvertPass::ElementBegin_End() {}

void frameConvertPass::ElementEnd_Begin(MIFToken) {}

void frameConvertPass::ObjectAttribute_End(const bString&, const bString&) {}

void frameConvertPass::RubiComposite_End(const bString&, const bString&) {}
