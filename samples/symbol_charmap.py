#!/usr/bin/env python3
"""Writes the "Symbol" character-map set of the template descriptions from the Symbol font's
encoding table of the encoding library (encoding/tables/row13.inc), so that its entries are
derived, never typed.

FrameMaker writes text in the Symbol font by the font's own codes: "<=" (code 0xA3) reaches a
Unicode set as U+00A3, which a browser would show as a pound sign. The set maps each code from
0x20 to 0xFE that the table gives a character to that character; the codes the font leaves
empty (0x7F-0x9F and 0xF0) keep their code points. The value is the character as ASCII or,
beyond ASCII, as an HTML character reference (template text is read in the display encoding,
not always UTF-8); the blank is written \\x20 and the page's markup characters &, < and > as
their entities.

Usage: symbol_charmap.py [DESC...]
Without arguments prints the lines. With arguments replaces, in each description, the lines
from the set's "charmap Symbol" line to the line after its "map font" statement (the block's
comment lines before it included) by fresh ones.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "encoding", "tables", "row13.inc")

COMMENT = """\
# The Symbol font's characters. FrameMaker writes the font's own codes, which arrive as the code
# points U+0020 to U+00FE; each maps to the character the Symbol encoding gives that code.
# Written by samples/symbol_charmap.py from the encoding library's table; do not edit.
"""
FIRST = "charmap Symbol UTF-8 unicode"
LAST = "map font Symbol=Symbol"
ESCAPES = {0x20: "\\x20", 0x26: "&amp;", 0x3C: "&lt;", 0x3E: "&gt;", 0x5C: "\\\\"}


def decoding():
    """The table's single-byte decoding: code to UTF-16 unit."""
    text = open(TABLE, encoding="ascii").read()
    body = re.search(r"kRow13Decode\[\] = \{(.*?)\};", text, re.S).group(1)
    numbers = [int(n, 16) for n in re.findall(r"0x[0-9A-Fa-f]+", body)]
    decode = {}
    at = 0
    while at + 1 < len(numbers) and numbers[at + 1] != 0:
        first, count = numbers[at], numbers[at + 1]
        for offset, unit in enumerate(numbers[at + 2 : at + 2 + count]):
            if unit != 0:
                decode[first + offset] = unit
        at += 2 + count
    return decode


def value(unit):
    if unit in ESCAPES:
        return ESCAPES[unit]
    # Template text is read in the display encoding, which need not be UTF-8: a character beyond
    # ASCII is written as the page's character reference.
    return chr(unit) if unit < 0x7F else "&#x%04X;" % unit


def block():
    decode = decoding()
    lines = [FIRST]
    for code in range(0x20, 0xFF):
        if code in decode:
            lines.append("entry normal \\\\u%04x %s" % (code, value(decode[code])))
    lines.append(LAST)
    return COMMENT + "\n".join(lines) + "\n"


def rewrite(path):
    text = open(path, encoding="utf-8").read()
    start = text.find(COMMENT.splitlines()[0])
    if start < 0:
        start = text.find(FIRST)
    end = text.find(LAST)
    if start < 0 or end < 0:
        sys.exit("%s: no Symbol set to replace" % path)
    end += len(LAST) + 1
    with open(path, "w", encoding="utf-8") as out:
        out.write(text[:start] + block() + text[end:])


def main():
    if len(sys.argv) == 1:
        sys.stdout.write(block())
    for path in sys.argv[1:]:
        rewrite(path)


if __name__ == "__main__":
    main()
