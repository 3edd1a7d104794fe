// Whether a document or book is given as MIF. The system reads nothing but MIF: a file whose
// content already is MIF (a MIF document or a MIF book) is made into the project's MIF without
// FrameMaker, and FrameMaker is never asked to change it; any other file is FrameMaker's to save
// as MIF.
#pragma once

class bFile;
class bString;

// Whether the content type is that of a MIF document ("application/vnd.mif") or a MIF book
// ("application/vnd.mifbook").
bool frameIsMifType(const bString& type);

// Whether the file, its content type read afresh (the application's extension table, else the
// file's first bytes), is a MIF document or a MIF book. A file that does not exist is not.
bool frameIsGivenAsMif(const bFile& file);
