"""Texts: a script's UTF-8 text in the table's encoding, and its printf placeholders.

A table's texts are bytes in the display encoding of its language: plain ASCII for English,
ISO-8859-1 for German and French, EUC-JP for Japanese. The ISO-8859-1 tables also hold the
characters that Windows-1252 places at 0x80-0x9F (the German tables write the en dash as 0x96),
which the kit's display codec reads back as those characters.
"""

import re

ENCODINGS = ("ascii", "latin1", "euc-jp")


def _describe(char):
    return f"'{char}' (U+{ord(char):04X})"


def _encode_ascii(text):
    for char in text:
        if ord(char) > 0x7F:
            raise ValueError(f"{_describe(char)} is not ASCII, and this table is ascii")
    return text.encode("ascii")


def _encode_latin1(text):
    out = bytearray()
    for char in text:
        code = ord(char)
        if code < 0x80 or 0xA0 <= code <= 0xFF:
            out.append(code)
            continue
        # The C1 controls share their bytes with the Windows-1252 characters: a table holds the
        # characters, never the controls.
        try:
            byte = char.encode("cp1252")
        except UnicodeEncodeError:
            byte = b""
        if len(byte) != 1 or not 0x80 <= byte[0] <= 0x9F or 0x80 <= code <= 0x9F:
            raise ValueError(f"{_describe(char)} cannot be written in latin1")
        out += byte
    return bytes(out)


def _encode_euc_jp(text):
    try:
        data = text.encode("euc_jp")
    except UnicodeEncodeError as error:
        raise ValueError(f"{_describe(text[error.start])} cannot be written in euc-jp") from None
    # A character that EUC-JP holds only as another one (a look-alike sharing its code) would
    # come back changed from the display codec: refuse it rather than show the other.
    back = data.decode("euc_jp")
    if back != text:
        for char, read in zip(text, back):
            if char != read:
                raise ValueError(f"{_describe(char)} reads back from euc-jp as {_describe(read)}")
        raise ValueError("the text does not read back the same from euc-jp")
    return data


_ENCODERS = {"ascii": _encode_ascii, "latin1": _encode_latin1, "euc-jp": _encode_euc_jp}


def encode(text, encoding):
    """The text's bytes in the encoding; ValueError names a character it cannot hold."""
    return _ENCODERS[encoding](text)


# A printf conversion as the program's formatting reads it: flags, width, precision, length and
# the conversion letter. "%%" is a literal percent sign.
_CONVERSION = re.compile(
    r"%(?:%|[-+ #0]*(?:\*|\d+)?(?:\.(?:\*|\d+)?)?(?:hh|h|ll|l|L|j|z|t)?[diouxXeEfFgGaAcspn])")


def placeholders(text):
    """The printf placeholders of a text in order. A percent sign that begins no conversion
    counts as a placeholder of its own, so that a stray one cannot slip past the comparison."""
    found = []
    position = 0
    while True:
        start = text.find("%", position)
        if start < 0:
            return tuple(found)
        match = _CONVERSION.match(text, start)
        if match is None:
            found.append(text[start:start + 2])
            position = start + 2
            continue
        if match.group() != "%%":
            found.append(match.group())
        position = match.end()


def c_literal(data):
    """A C string literal holding exactly these bytes. Bytes outside printable ASCII are octal
    escapes of three digits, which no following digit can extend."""
    out = ['"']
    for byte in data:
        char = chr(byte)
        if char in '\\"?':
            out.append("\\" + char)
        elif 0x20 <= byte <= 0x7E:
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)
