// The statement hooks not built yet. They are empty until the conversion of tables, frames,
// markers, footnotes and elements is built on them; the paragraph and text hooks are in
// frameConvertPassText.cpp and frameConvertPassConditions.cpp.
#include "convert/frameConvertPass.h"

void frameConvertPass::ParaLine_AFrame(int) {}

void frameConvertPass::ParaLine_ATbl1(int) {}

void frameConvertPass::ParaLine_FNote(int) {}

void frameConvertPass::Frame_Unique(int, int) {}

void frameConvertPass::Frame_End(int, bool, MIFKeyword, MIFKeyword) {}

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

void frameConvertPass::ImportObject_ShapeRect(int, const bFloat&, const bFloat&) {}

void frameConvertPass::ImportObject_ImportObFileDI(const bString&, int, int) {}

void frameConvertPass::ImportObject_BitMapDpi(int, int) {}

void frameConvertPass::ImportObject_RasterDpi(int, const bFloat&) {}

void frameConvertPass::ImportObject_ImportObFile(const bString&, int) {}

void frameConvertPass::ImportImageDump_Begin() {}

void frameConvertPass::ImportImageDump_Data(const bString&) {}

void frameConvertPass::ImportImageDump_End() {}

void frameConvertPass::RAZImportPSFile(const bString&, int) {}

void frameConvertPass::BookComponent_FileName(const bString&) {}

void frameConvertPass::BookComponent_DeriveType(MIFKeyword) {}

void frameConvertPass::Notes_Begin2() {}

void frameConvertPass::FNote_Begin(int) {}

void frameConvertPass::FNote_End() {}

void frameConvertPass::Tbl_TblTag2() {}

void frameConvertPass::ShapeRect(int, const bFloat&, const bFloat&) {}

void frameConvertPass::Tbl_TblColumnWidth(const bFloat&) {}

void frameConvertPass::Element_Attribute(const bString&, const bString&) {}

void frameConvertPass::Element_Unique(int) {}

void frameConvertPass::TextRect_ShapeRect(int, const bFloat&, const bFloat&, const bFloat&,
                                          const bFloat&) {}

void frameConvertPass::ElementDef_End(const bString&, const bHashbStringbString&, const bString&) {}

void frameConvertPass::ElementBegin_End() {}

void frameConvertPass::ElementEnd_Begin(MIFToken) {}

void frameConvertPass::ObjectAttribute_End(const bString&, const bString&) {}

void frameConvertPass::RubiComposite_End(const bString&, const bString&) {}
