/*
 * Holds one constant table of encoding names and lends it out by pointer, so callers read it in
 * place and must not free it.
 */
#include "FMUEncodingNames.h"

namespace {

const FMUEncodingName kNames[] = {
    {FMUEncFrameRoman, "FrameRoman", ""},
    {FMUEncShiftJIS, "JISX0208.ShiftJIS", ""},
    {FMUEncBig5, "BIG5", ""},
    {FMUEncGB2312, "GB2312-80.EUC", ""},
    {FMUEncKSC5601, "KSC5601-1992", ""},
    {FMUEncEUCJP, "", ""},
    {FMUEncCNSEUC, "", ""},
    {FMUEncISOLatin1, "", "ISO-8859-1"},
    {FMUEncShiftJISCharset, "", "SHIFT_JIS"},
    {FMUEncBig5Charset, "", "Big5"},
    {FMUEncGB2312Charset, "", "GB2312"},
    {FMUEncEUCKRCharset, "", "EUC-KR"},
    {FMUEncUTF8, "", "UTF-8"},
    {FMUEncMacRoman, "", "x-mac-roman"},
};

}  // namespace

// count must not be null; the sizeof quotient follows the table, so a new entry needs no change
// here.
const FMUEncodingName* FMUEncodingNames(int* count) {
    *count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return kNames;
}
