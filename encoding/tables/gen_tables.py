#!/usr/bin/env python3
"""Derives the encoding tables of the encoding library and writes them as compact C++ data.

Run once by hand when a table changes; the build compiles the checked-in output and never runs
this script.  Usage: gen_tables.py [output-folder]   (default: the folder of this script)

Sources: glibc's iconv (through ctypes) for MACINTOSH, CP932, EUC-JP, GB2312, CP949, and for BIG5
and EUC-TW in the hanzi segment tables; Python's own "big5" codec for the Big5 row (it follows the
Unicode Consortium's BIG5.TXT where glibc's BIG5 follows code page 950); perl's Encode
(AdobeSymbol, AdobeZdingbat) for the Symbol and Dingbats rows.

Output, one file per row that has tables (rowNN.inc) plus hanzi_segments.inc:
  kRowNNDecode[]         runs {first code, count, count characters}, ended by a zero count; a
                         code below 0x100 is a single byte, a larger one a byte pair (high first)
  kRowNNEncodeChanges[]  runs in the same form, keyed by UTF-16 unit, holding the byte codes
                         that differ from the plain inverse of the decoding table (0: the
                         character is not encodable)
The plain inverse takes the decoding entries in ascending code order and keeps the first code
found for a character, so of two codes for one character the lower one encodes it unless a
change says otherwise.

Choices made where the rules leave one open:
  - Row 0 and row 24: U+00AF, which both 0x7F and 0xF8 decode to, encodes as 0xF8, its Mac OS
    Roman position.
  - Row 15 keeps the fixed examples (0x20-0x54 -> U+F020-U+F054, 0x55-0x58 -> U+F0FB-U+F0FE,
    0x59-0x6F -> U+F055-U+F06B, 0x70 -> U+F07D, 0x7F -> U+F080, 0xFE -> U+F0FF) and gives the
    remaining bytes 0x71-0x7E and 0x80-0xFD the remaining codes of U+F06C-U+F0FA in ascending
    order; U+F0FA stays unused.
  - Row 13 keeps perl's single decoding per byte, apart from the fixed 0xD2-0xD4 and 0x6D, which
    perl gives as the micro sign U+00B5: the Greek letters stand at their own Unicode values, so
    0x6D is U+03BC; the micro sign still encodes as 0x6D.
  - Hanzi segments: an index with no counterpart in the other code continues the offset of the
    segment before it.
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys

# ---------------------------------------------------------------------------------------------
# Sources


class Iconv:
    """One glibc iconv conversion applied to short byte strings, each converted on its own."""

    _libc = None

    def __init__(self, to_code, from_code):
        if Iconv._libc is None:
            libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
            libc.iconv_open.restype = ctypes.c_void_p
            libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
            libc.iconv.restype = ctypes.c_size_t
            libc.iconv.argtypes = [ctypes.c_void_p,
                                   ctypes.POINTER(ctypes.c_char_p),
                                   ctypes.POINTER(ctypes.c_size_t),
                                   ctypes.POINTER(ctypes.c_char_p),
                                   ctypes.POINTER(ctypes.c_size_t)]
            Iconv._libc = libc
        self.cd = Iconv._libc.iconv_open(to_code.encode(), from_code.encode())
        if self.cd == ctypes.c_void_p(-1).value:
            sys.exit("gen_tables.py: iconv cannot convert %s to %s" % (from_code, to_code))

    def __call__(self, data):
        libc = Iconv._libc
        failed = ctypes.c_size_t(-1).value
        libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        in_ptr = ctypes.cast(inbuf, ctypes.c_char_p)
        in_left = ctypes.c_size_t(len(data))
        out_ptr = ctypes.cast(outbuf, ctypes.c_char_p)
        out_left = ctypes.c_size_t(64)
        if libc.iconv(self.cd, ctypes.byref(in_ptr), ctypes.byref(in_left),
                      ctypes.byref(out_ptr), ctypes.byref(out_left)) == failed:
            return None
        if in_left.value != 0:
            return None
        if libc.iconv(self.cd, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left)) == failed:
            return None
        return outbuf.raw[:64 - out_left.value]


def iconv_decoder(name):
    """Returns a function from a byte string to one BMP character, or None."""
    conv = Iconv("UTF-32LE", name)

    def decode(data):
        out = conv(data)
        if out is None or len(out) != 4:
            return None
        unit = int.from_bytes(out, "little")
        return unit if 0 < unit <= 0xFFFF else None

    return decode


def iconv_encoder(name):
    """Returns a function from a character to its byte string, or None."""
    conv = Iconv(name, "UTF-32LE")
    return lambda unit: conv(unit.to_bytes(4, "little"))


def pair_scan(decode, firsts, seconds):
    table = {}
    for first in firsts:
        for second in seconds:
            unit = decode(bytes([first, second]))
            if unit is not None:
                table[first << 8 | second] = unit
    return table


def perl_font(name):
    """Decodes every byte 0x20-0xFF with perl's Encode; replacement characters are dropped."""
    script = ('use Encode; binmode STDOUT;'
              'for my $b (0x20..0xFF) {'
              ' my $s = decode("%s", chr($b), Encode::FB_DEFAULT);'
              ' printf("%%d %%d\\n", $b, length($s) == 1 ? ord($s) : 0xFFFD); }' % name)
    out = subprocess.run(["perl", "-e", script], check=True, capture_output=True, text=True).stdout
    table = {}
    for line in out.splitlines():
        byte, unit = (int(x) for x in line.split())
        if unit != 0xFFFD:
            table[byte] = unit
    return table


# ---------------------------------------------------------------------------------------------
# Rows

OVERLAY_A = {0x08: 0x0009, 0x09: 0x2028, 0x0A: 0x2029, 0x0B: 0x2029, 0x10: 0x2007,
             0x11: 0x00A0, 0x12: 0x2009, 0x13: 0x2002, 0x14: 0x2003, 0x15: 0x2011}
OVERLAY_B = {**OVERLAY_A, **{0x09: 0x0009, 0x0A: 0x2028, 0x0B: 0x2029}}
OVERLAY_A_REVERSE = {0x2028: 0x09, 0x2029: 0x0A, 0x00A0: 0x11, 0x2002: 0x13, 0x2003: 0x14,
                     0x2007: 0x10, 0x2009: 0x12, 0x2011: 0x15}
ASCII = {b: b for b in range(0x20, 0x7F)}
SPACES = (0x00A0, 0x2002, 0x2003, 0x2007, 0x2009)
DASHES = (0x2011, 0x2013, 0x2014)


def to(units, code):
    return {unit: code for unit in units}


def inverse(decode):
    encode = {}
    for code in sorted(decode):
        encode.setdefault(decode[code], code)
    return encode


def frame_roman_high():
    decode = iconv_decoder("MACINTOSH")
    table = {b: decode(bytes([b])) for b in range(0x80, 0x100)}
    table.update({0xAD: 0x00A6, 0xB0: 0x00D7, 0xB2: 0x00F0, 0xB3: 0x0160, 0xB6: 0x00B9,
                  0xB7: 0x00B2, 0xB8: 0x00B3, 0xB9: 0x00BC, 0xBA: 0x00BD, 0xBD: 0x00BE,
                  0xC3: 0x00D0, 0xC5: 0x00DD, 0xC6: 0x00FD, 0xCA: 0x00FE, 0xD7: 0x00DE,
                  0xDB: 0x00A4, 0xF0: 0x0161, 0xFF: 0x0267})
    table[0x7F] = 0x00AF
    return table


FRAME_ROMAN_ENCODE = {0x00AF: 0xF8, 0x00B0: 0xFB, 0x017D: 0xFA, 0x017E: 0xFE}


def row_frame_roman():
    decode = {**OVERLAY_A, **ASCII}
    decode.update(frame_roman_high())
    return decode, {**inverse(decode), **FRAME_ROMAN_ENCODE}


def row_mac_roman():
    decode = {b: b for b in range(0x01, 0x20)}
    decode.update(ASCII)
    decode.update(frame_roman_high())
    encode = {**inverse(decode), **FRAME_ROMAN_ENCODE}
    encode.update(OVERLAY_A_REVERSE)
    return decode, encode


def row_latin1():
    decode = {b: b for b in range(0x01, 0x20)}
    decode[0x0A] = 0x2028
    decode.update(ASCII)
    decode.update({b: b for b in range(0x80, 0x100)})
    encode = inverse(decode)
    encode.update({0x000A: 0x0A, 0x02DA: 0xB0, 0x2018: 0x27, 0x2019: 0x27, 0x201C: 0x22,
                   0x201D: 0x22})
    encode.update(to((0x2002, 0x2003, 0x2007, 0x2009), 0x20))
    encode.update(to(DASHES, 0x2D))
    return decode, encode


def row_minimal(euro):
    decode = {0x09: 0x0009, 0x0A: 0x2028, 0x20: 0x0020, 0x2D: 0x002D}
    encode = inverse(decode)
    encode.update(to(SPACES, 0x20))
    encode.update(to(DASHES, 0x2D))
    encode.update(to((0x00B0, 0x02DA, 0x2018, 0x2019), 0x27))
    encode.update(to((0x201C, 0x201D), 0x22))
    if euro:
        encode[0x20AC] = euro
    return decode, encode


def row_euc_jp():
    decode = {**OVERLAY_B, **ASCII}
    decode.update({0x5C: 0x00A5, 0x7E: 0x203E})
    decode.update(pair_scan(iconv_decoder("EUC-JP"), range(0x8E, 0xF5), range(0xA1, 0xFF)))
    encode = inverse(decode)
    encode[0x0009] = 0x09
    encode.update(to(SPACES, 0x20))
    encode.update(to(DASHES, 0x2D))
    encode.update({0x02DA: 0xA1EB, 0x2028: 0x0A, 0x2029: 0x0A})
    return decode, encode


def row_jis7(euc_jp_encode):
    decode = {**OVERLAY_B, **ASCII}
    decode.update({0x5C: 0x00A5, 0x7E: 0x203E, 0x1B24: 0x3000})
    encode = inverse(decode)
    encode[0x0009] = 0x09
    encode.update({unit: 0x1B24 for unit, code in euc_jp_encode.items() if code > 0xFF})
    return decode, encode


def row_shift_jis():
    decode = {**OVERLAY_A, **{b: b for b in range(0x20, 0x7E)}}
    decode[0x7E] = 0x203E
    single = iconv_decoder("CP932")
    decode.update({b: single(bytes([b])) for b in range(0xA1, 0xE0)})
    pairs = pair_scan(single, range(0x81, 0xFD), range(0x40, 0xFD))
    decode.update({code: unit for code, unit in pairs.items() if not 0xF040 <= code <= 0xF9FC})
    decode[0x81CA] = 0x00AC
    encode = inverse(decode)
    encoder = iconv_encoder("CP932")
    for unit in range(0x0001, 0x10000):
        if 0xD800 <= unit <= 0xDFFF:
            continue
        data = encoder(unit)
        if data is not None and 1 <= len(data) <= 2:
            encode[unit] = int.from_bytes(data, "big")
    for unit in (0x2028, 0x2029) + SPACES + (0x2011,):
        encode.pop(unit, None)
    encode[0xFFE2] = 0x81CA
    return decode, encode


BIG5_SECONDS = list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))


def row_big5():
    decode = {**OVERLAY_A, **ASCII}

    def python_big5(data):
        try:
            text = data.decode("big5")
        except UnicodeDecodeError:
            return None
        return ord(text) if len(text) == 1 and ord(text) <= 0xFFFF else None

    decode.update(pair_scan(python_big5, range(0xA1, 0xFA), BIG5_SECONDS))
    decode.update(to((0xA15A, 0xA1C3, 0xA1C5, 0xA1FE, 0xA240, 0xA2CC, 0xA2CE), 0xFFFD))
    encode = inverse(decode)
    encode.update(to(SPACES, 0x20))
    encode.update({0x2011: 0x2D, 0x02DA: 0xA258, 0xFFFD: 0xA15A})
    for unit in (0x02CD, 0x2574, 0xFFE3):
        encode.pop(unit, None)
    return decode, encode


def row_gb2312():
    decode = {**OVERLAY_A, **ASCII}
    decode.update(pair_scan(iconv_decoder("GB2312"), range(0xA1, 0xF8), range(0xA1, 0xFF)))
    encode = inverse(decode)
    encode.update(to(SPACES, 0x20))
    encode.update(to(DASHES, 0x2D))
    encode[0x02DA] = 0xA1E3
    return decode, encode


def row_ksc5601():
    decode = {**OVERLAY_A, **ASCII}
    decode.update(pair_scan(iconv_decoder("CP949"), range(0xA1, 0xFE), range(0xA1, 0xFF)))
    decode[0xA4D4] = 0x3164
    decode.pop(0xA2E6, None)
    decode.pop(0xA2E7, None)
    encode = inverse(decode)
    encode.update(to(SPACES, 0x20))
    encode.update(to(DASHES, 0x2D))
    return decode, encode


def font_encode(decode):
    encode = inverse(decode)
    encode.update(to(SPACES, 0x20))
    encode[0x2011] = 0x2D
    return encode


def row_symbol():
    decode = dict(OVERLAY_A)
    decode.update(perl_font("AdobeSymbol"))
    decode.update({0x6D: 0x03BC, 0xD2: 0x00AE, 0xD3: 0x00A9, 0xD4: 0x2122})
    for byte in list(range(0x7F, 0xA0)) + [0xF0, 0xFF]:
        decode.pop(byte, None)
    encode = font_encode(decode)
    encode[0x00B5] = 0x6D
    return decode, encode


def row_dingbats():
    decode = dict(OVERLAY_A)
    decode.update(perl_font("AdobeZdingbat"))
    for byte in [0x3F, 0x7F, 0xF0, 0xFF] + list(range(0x8E, 0xA1)):
        decode.pop(byte, None)
    return decode, font_encode(decode)


def row_private_dingbats():
    decode = dict(OVERLAY_A)
    fixed = {0x70: 0xF07D, 0x7F: 0xF080, 0xFE: 0xF0FF}
    fixed.update({b: 0xF000 + b for b in range(0x20, 0x55)})
    fixed.update({b: 0xF0FB + b - 0x55 for b in range(0x55, 0x59)})
    fixed.update({b: 0xF055 + b - 0x59 for b in range(0x59, 0x70)})
    rest_bytes = [b for b in range(0x20, 0xFF) if b not in fixed]
    rest_units = [u for u in range(0xF020, 0xF100) if u not in fixed.values()]
    fixed.update(zip(rest_bytes, rest_units))
    decode.update(fixed)
    return decode, font_encode(decode)


# ---------------------------------------------------------------------------------------------
# Hanzi segment tables between Big5 and CNS 11643 (planes 1 and 2)

HANZI_END = 13054


def big5_hanzi_index(data):
    if len(data) != 2:
        return None
    first, second = data
    value = first * 157 + second - 64 - (34 if second > 0xA0 else 0)
    if 0xA4 <= first <= 0xC6 and 0 <= value - 25748 <= 5400:
        return value - 25748
    if 0xC7 <= first <= 0xFE and 5401 <= value - 26156 <= 13052:
        return value - 26156
    return None


def cns_hanzi_index(data):
    if len(data) == 2 and 0xC4 <= data[0] <= 0xFD:
        index = data[0] * 94 + data[1] - 161 - 18424
        return index if 0 <= index <= 5400 else None
    if len(data) == 4 and data[0] == 0x8E and data[1] == 0xA2:
        index = data[2] * 94 + data[3] - 9894
        return index if 5401 <= index <= 13050 else None
    return None


def big5_hanzi_codes():
    for first in range(0xA4, 0xFA):
        for second in BIG5_SECONDS:
            data = bytes([first, second])
            index = big5_hanzi_index(data)
            if index is not None:
                yield index, data


def cns_hanzi_codes():
    for index in range(0, 13051):
        if index <= 5400:
            row, cell = divmod(index + 18424, 94)
            yield index, bytes([row, cell + 0xA1])
        else:
            row, cell = divmod(index + 9733, 94)
            yield index, bytes([0x8E, 0xA2, row, cell + 0xA1])


def correspondence(codes, from_name, to_name, to_index):
    decode = Iconv("UTF-32LE", from_name)
    encode = Iconv(to_name, "UTF-32LE")
    table = {}
    for index, data in codes:
        unit = decode(data)
        target = encode(unit) if unit else None
        other = to_index(target) if target else None
        if other is not None:
            table[index] = other
    return table


def segments(table):
    """Segments {offset, limit}: indexes below limit and at or above the previous limit add
    offset."""
    result = []
    offset = 0
    for index in range(HANZI_END):
        if index in table:
            if index > 0 and table[index] - index != offset:
                result.append((offset, index))
            offset = table[index] - index
    result.append((offset, HANZI_END))
    return result


def coarse(segs):
    starts = []
    for block in range((HANZI_END + 1023) // 1024):
        first = block * 1024
        starts.append(next(i for i, (_, limit) in enumerate(segs) if first < limit))
    return starts


# ---------------------------------------------------------------------------------------------
# Output

HEADER = "// Generated by encoding/tables/gen_tables.py; do not edit.\n"


def runs(mapping):
    """{first, count, values...} runs over consecutive keys, ended by a zero count."""
    out = []
    keys = sorted(mapping)
    i = 0
    while i < len(keys):
        j = i
        while j + 1 < len(keys) and keys[j + 1] == keys[j] + 1 and j + 1 - i < 0xFFFF:
            j += 1
        out.append(keys[i])
        out.append(j - i + 1)
        out.extend(mapping[k] for k in keys[i:j + 1])
        i = j + 1
    out.extend([0, 0])
    return out


def array(name, ctype, values, per_line=12, width=4):
    lines = ["static const %s %s[] = {" % (ctype, name)]
    for i in range(0, len(values), per_line):
        chunk = values[i:i + per_line]
        if width:
            lines.append("    " + " ".join("0x%0*X," % (width, v) for v in chunk))
        else:
            lines.append("    " + " ".join("%d," % v for v in chunk))
    lines.append("};")
    return "\n".join(lines) + "\n"


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as handle:
        handle.write(text)


def write_row(folder, row, title, decode, encode):
    naive = inverse(decode)
    changes = {}
    for unit in set(naive) | set(encode):
        if encode.get(unit, 0) != naive.get(unit, 0):
            changes[unit] = encode.get(unit, 0)
    for mapping in (decode, encode):
        assert all(0 < k <= 0xFFFF and 0 <= v <= 0xFFFF for k, v in mapping.items())
    text = HEADER + "// %s.\n\n" % title
    text += array("kRow%02dDecode" % row, "unsigned short", runs(decode)) + "\n"
    text += array("kRow%02dEncodeChanges" % row, "unsigned short", runs(changes))
    write(folder, "row%02d.inc" % row, text)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    euc_jp = row_euc_jp()
    rows = [
        (0, "FrameRoman", row_frame_roman()),
        (1, "ISO-8859-1", row_latin1()),
        (2, "Minimal single-byte set", row_minimal(None)),
        (3, "Minimal single-byte set with the euro at 0xF5", row_minimal(0xF5)),
        (4, "Minimal single-byte set with the euro at 0xDB", row_minimal(0xDB)),
        (5, "7-bit JIS placeholder", row_jis7(euc_jp[1])),
        (6, "Shift-JIS", row_shift_jis()),
        (7, "EUC-JP", euc_jp),
        (8, "Big5", row_big5()),
        (10, "GB 2312 in EUC form", row_gb2312()),
        (12, "KS C 5601 in EUC form", row_ksc5601()),
        (13, "Symbol font", row_symbol()),
        (14, "Zapf Dingbats font", row_dingbats()),
        (15, "Dingbat font in the private use area", row_private_dingbats()),
        (24, "Mac Roman as FrameRoman's byte set", row_mac_roman()),
    ]
    for row, title, (decode, encode) in rows:
        write_row(folder, row, title, decode, encode)

    to_cns = correspondence(big5_hanzi_codes(), "BIG5", "EUC-TW", cns_hanzi_index)
    to_big5 = correspondence(cns_hanzi_codes(), "EUC-TW", "BIG5", big5_hanzi_index)
    text = HEADER + "// Hanzi index segments {offset, limit} and the first segment of every block of\n"
    text += "// 1024 indexes.\n\n"
    for name, table in (("Cns2Big5", to_big5), ("Big52Cns", to_cns)):
        segs = segments(table)
        text += array("kHanzi%sSegments" % name, "short",
                      [v for seg in segs for v in seg], per_line=10, width=0)
        text += array("kHanzi%sStart" % name, "unsigned char", coarse(segs), per_line=14,
                      width=0) + "\n"
    write(folder, "hanzi_segments.inc", text.rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
