// MIF's device-independent paths ("<r>", "<u>", "<c>name" codes) as files.
#pragma once

#include "bString.h"
#include "files/bFile.h"

// Sets `out` to the file that the path `text` names and returns `out`. The text is taken as MIF
// holds it, escapes and all ("<c\>name" as well as "<c>name"); a relative path is resolved
// against `base` (against its folder when `base` is not a folder). The content type is left
// empty.
//
// Names become file names in the file system's encoding. In a MIF file of version 8 or later
// (`mif8`) literal bytes are UTF-8 and stay as they are, and a "\xNN " escape gives the UTF-8 of
// its FrameRoman character. In an older file every escaped character and every literal byte
// above 0x7F is FrameRoman and is converted to the codeset of the process locale; one that has
// no code there keeps its escape form ("\xNN ").
bFile& frameConvertDIString(const bString& text, bFile& out, const bFile& base, bool mif8);

// The bytes of a file name that MIF text holds outside the path notation (the file of a
// hypertext command), by the same rule: escapes decoded, in the file system's encoding.
bString frameConvertMifFileName(const bString& text, bool mif8);

// A path text of `notation` as a MIF string holds it ("<r\>" first for an absolute path, MIF's
// string escapes), for writing a path back into a MIF file. In a file of version 8 or later
// (`mif8`) every byte above 0x7F is written as itself, since there a "\xNN " escape would mean
// a FrameRoman character and a UTF-8 name escaped byte by byte would name another file.
bString frameMifStringPath(int notation, const bString& path, bool mif8);
