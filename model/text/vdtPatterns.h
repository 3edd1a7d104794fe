// The fixed expressions that the model and the macro processor share. Each function builds its
// bRegExp from a fixed pattern text on the first call and returns that same object afterwards;
// the objects live until the process ends. The first call is not guarded: the system runs its
// code on one thread.
#pragma once

#include "bRegExp.h"

// A dot. Output file naming.
const bRegExp& vdtDotTemplate();
// The text before the first dot, at the start. Output file naming.
const bRegExp& vdtLeadingNotDotTemplate();
// The text after the last dot, at the end. Output file naming.
const bRegExp& vdtEndingNotDotTemplate();
// A tab. The display strings of the style mapping tables.
const bRegExp& vdtTabTemplate();
// LF, CR LF or CR; at one position CR LF wins over CR as the longer match.
const bRegExp& vdtAnyLineEndingTemplate();
// LF.
const bRegExp& vdtNormalLineEndingTemplate();
// A backslash, the letter u and four hexadecimal digits: a Unicode entry of a character map.
const bRegExp& vdtUnicodeMappingTemplate();
// A run of blanks, line feeds and tabs.
const bRegExp& vdtWhiteSpaceTemplate();
// The start of a macro call ("$" or "@", a name and one of ";", "[" or "("), a lone "$" or
// "@", or a backslash.
const bRegExp& vdtMacroTemplate();
// One character other than a letter, digit or underscore.
const bRegExp& vdtNotURLParamCharTemplate();
// A number in a style name: a digit 1 to 9 and any digits. The level families of paragraph
// styles.
const bRegExp& vdtLevelNumberTemplate();
