"""Reading a resource script into a table.

The script is UTF-8 text, one statement a line. Its first line names the table's encoding:

    encoding ascii | latin1 | euc-jp

A line whose first character other than blanks is "#" is a comment. Texts are written in double
quotes with the escapes \\n, \\t, \\r, \\\\ and \\"; numbers are decimal or 0x hexadecimal.
Resource ids are 1 to 65535 and name one record across every kind. Statements:

    string ID "TEXT"                  lines that hold only texts continue it
    list ID                           a string list; each text below is an entry
        "ENTRY" ...
    end
    menu ID                           entries in order; popup opens a drop-down, which an
        popup "LABEL"                 end closes; the last end ends the menu
            item COMMAND "LABEL"
            separator
        end
    end
    dialog ID X Y W H "TITLE"         dialog units
        style STYLE                   names of the kit's style bits and numbers joined by |
        font "FACE" POINTS
        menubar ID                    a menu shown in the dialog (none when left out)
        control CLASS ID "TEXT" X Y W H STYLE [ownstyle]
    end                               CLASS: button, edit, static, listbox, scrollbar,
                                      combobox, or a kit control class in quotes ("zTabCtrl")
    accelerators ID
        key "C" COMMAND [ctrl] [alt] [shift]        the character C
        virtkey "VK_NAME" COMMAND [ctrl] [alt] [shift]
        keycode CODE COMMAND [ctrl] [alt] [shift]
    end
    bitmap ID WIDTH HEIGHT BITS       pictures: see DRAWING below
    icon ID WIDTH HEIGHT              with "sizes N..." and "depths N..." lines: the icon file
                                      holds the drawing at each size and depth
    cursor ID WIDTH HEIGHT hotspot X Y
    KIND ID same OTHER                the record of OTHER, of the same kind, under a second id
    include "FILE"                    the statements of FILE (relative to this script)

A record statement may name its id right after the number, for the program's code:

    string 2024 kMsgCannotCreateProject "TEXT"
    dialog 528 kDlgPreferences 20 20 344 218 "TITLE"
    bitmap 505 kBmpWizardPage2Corner same 503

A name is a C identifier other than "same", given to one id only. The compiler writes the
names of a table as constants into a header (rescomp.py --ids), which the program includes in
place of bare numbers. A language module needs no names: its ids are the reference's, which
the check of structure keeps in step; a name it does give must be the reference's.

A text may name a value given on the compiler's command line (--define NAME=VALUE) as ${NAME}:
the installation settings that the texts name, such as the maker's web site, come from the build.

A control marked ownstyle in a language module's script may differ in style from the reference
table's control of that id and class (the check of structure leaves its style alone).

DRAWING: "colour K #rrggbb" (or "colour K none", transparent, for icons and cursors) gives the
one-character key K a colour; "fill K", "rect K X Y W H" and "frame K X Y W H" paint; "gradient
X Y W H #from #to STEPS horizontal|vertical" paints bands of colours; "pixels X Y", then rows of
keys, then "end", places a pixel map. A picture's palette holds its colours in the order they
were introduced. A bitmap must be painted whole; icons and cursors start transparent.
"""

import os
import re

from .diagnostics import CompileError, Where
from .pictures import Canvas, PictureError, TRANSPARENT, bitmap_file, icon_file
from .records import AccelRow, Dialog, DialogItem, MenuEntry, Picture, Record, Table, Text
from .texts import ENCODINGS, encode, placeholders

TOP_LEVEL = ("string", "list", "menu", "dialog", "accelerators", "bitmap", "icon", "cursor",
             "include", "encoding")
# Includes nest this deep at most; deeper is taken for a cycle.
LARGEST_INCLUDE_DEPTH = 16

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"'}
_NUMBER = re.compile(r"-?(?:0x[0-9a-fA-F]+|\d+)$")
_COLOUR = re.compile(r"#([0-9a-fA-F]{6})$")
_VIRTUAL_KEY = re.compile(r"VK_[A-Z0-9_]+$")
_DEFINED = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")
_LABEL = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
# The statements whose id may be named.
_RECORD_STATEMENTS = ("string", "list", "menu", "dialog", "accelerators", "bitmap", "icon",
                      "cursor")


class Token:
    def __init__(self, text, quoted):
        self.text = text
        self.quoted = quoted

    def is_word(self, word=None):
        return not self.quoted and (word is None or self.text == word)


def tokenize(line, where):
    tokens = []
    i = 0
    while i < len(line):
        char = line[i]
        if char.isspace():
            i += 1
        elif char == '"':
            i, text = _literal(line, i + 1, where)
            tokens.append(Token(text, True))
        else:
            start = i
            while i < len(line) and not line[i].isspace() and line[i] != '"':
                i += 1
            tokens.append(Token(line[start:i], False))
    return tokens


def _literal(line, i, where):
    out = []
    while i < len(line):
        char = line[i]
        if char == '"':
            return i + 1, "".join(out)
        if char == "\\":
            if i + 1 >= len(line) or line[i + 1] not in _ESCAPES:
                raise CompileError(where, "unknown escape in a text (\\n, \\t, \\r, \\\\ and \\\" "
                                   "are known)")
            out.append(_ESCAPES[line[i + 1]])
            i += 2
            continue
        if ord(char) < 0x20 or ord(char) == 0x7F:
            raise CompileError(where, f"a control character (U+{ord(char):04X}) in a text: write "
                               "it as an escape")
        out.append(char)
        i += 1
    raise CompileError(where, "a text without its closing quote")


class Lines:
    """The statement lines of a script and the files it includes, each with its place."""

    def __init__(self, diagnostics):
        self.diagnostics = diagnostics
        self.stack = []  # [path, list of (where, tokens), next index]
        self.files = []
        self.last = None

    def push(self, path, included_at=None):
        if len(self.stack) >= LARGEST_INCLUDE_DEPTH:
            raise CompileError(included_at, f"includes nest deeper than {LARGEST_INCLUDE_DEPTH}")
        if os.path.exists(path) and any(os.path.samefile(path, open_path)
                                        for open_path, _, _ in self.stack):
            raise CompileError(included_at, f"{path} includes itself")
        try:
            with open(path, "rb") as script:
                raw = script.read().split(b"\n")
        except OSError as error:
            if included_at is None:
                raise
            raise CompileError(included_at, f"cannot read {path}: {error.strerror}") from None
        self.files.append(path)
        lines = []
        for number, data in enumerate(raw, 1):
            where = Where(path, number)
            try:
                text = data.decode("utf-8").rstrip("\r")
                if text.strip().startswith("#") or not text.strip():
                    continue
                lines.append((where, tokenize(text, where)))
            except UnicodeDecodeError:
                self.diagnostics.error(where, "the line is not UTF-8")
            except CompileError as error:
                self.diagnostics.error(error.where, error.message)
        self.last = Where(path, len(raw) - 1 if raw and raw[-1] == b"" else len(raw))
        self.stack.append([path, lines, 0])

    def peek(self):
        while self.stack:
            path, lines, index = self.stack[-1]
            if index < len(lines):
                return lines[index]
            self.stack.pop()
        return None

    def next(self):
        line = self.peek()
        if line is not None:
            self.stack[-1][2] += 1
        return line


class ScriptReader:
    def __init__(self, constants, diagnostics, defines=None):
        self.constants = constants
        self.diagnostics = diagnostics
        self.defines = defines or {}
        self.table = None
        self.lines = None
        self.files = []  # the files the last script read, includes too
        self.label = None  # the name of the id of the statement being read
        self.statements = {
            "string": self._string,
            "list": self._list,
            "menu": self._menu,
            "dialog": self._dialog,
            "accelerators": self._accelerators,
            "bitmap": self._bitmap,
            "icon": self._icon,
            "cursor": self._cursor,
            "include": self._include,
        }

    def read(self, path):
        """The table of the script at `path`; errors go to the diagnostics."""
        self.lines = Lines(self.diagnostics)
        self.lines.push(path)
        main_end = self.lines.last
        self.table = Table(encoding=self._encoding(path))
        while (line := self.lines.next()) is not None:
            where, tokens = line
            try:
                tokens = self._take_label(tokens)
                handler = self.statements.get(tokens[0].text) if tokens[0].is_word() else None
                if handler is None:
                    if tokens[0].is_word("encoding"):
                        raise CompileError(where, "only the script's first line names the "
                                           "encoding")
                    raise CompileError(where, f"unknown statement {_shown(tokens[0])}")
                if len(tokens) == 4 and tokens[2].is_word("same") and tokens[0].text != "include":
                    self._same(where, tokens)
                else:
                    handler(where, tokens)
            except CompileError as error:
                self.diagnostics.error(error.where, error.message)
            self.label = None
        self._resolve_shared()
        self.table.end = main_end
        self.files = self.lines.files
        return self.table

    # -- the parts of a statement

    def _take_label(self, tokens):
        """The statement's tokens without the name of its id, which is kept for the record."""
        if len(tokens) >= 3 and tokens[0].is_word() and tokens[0].text in _RECORD_STATEMENTS \
                and tokens[2].is_word() and tokens[2].text != "same" \
                and _LABEL.match(tokens[2].text):
            self.label = tokens[2].text
            return tokens[:2] + tokens[3:]
        return tokens

    def _encoding(self, path):
        line = self.lines.peek()
        where = Where(path, 1)
        if line is None or line[0] != where or len(line[1]) != 2 \
                or not line[1][0].is_word("encoding") or line[1][1].text not in ENCODINGS:
            self.diagnostics.error(where, "the first line must name the table's encoding: "
                                   f"encoding {' | '.join(ENCODINGS)}")
            return "ascii"
        self.lines.next()
        return line[1][1].text

    def _number(self, token, where, what):
        if token.quoted or not _NUMBER.match(token.text):
            raise CompileError(where, f"{what} must be a number, not {_shown(token)}")
        value = int(token.text, 0)
        if not -2**31 <= value < 2**31:
            raise CompileError(where, f"{what} {token.text} does not fit in 32 bits")
        return value

    def _id(self, token, where):
        value = self._number(token, where, "a resource id")
        first, last = self.constants.first_id, self.constants.last_id
        if not first <= value <= last:
            raise CompileError(where, f"a resource id is {first} to {last}, not {value}")
        return value

    def _text(self, token, where, what="a text"):
        if not token.quoted:
            raise CompileError(where, f"{what} must be in double quotes, not {token.text}")
        return self._encoded(self._substituted(token.text, where), where)

    def _substituted(self, text, where):
        """The text with each ${NAME} replaced by the value given for NAME."""
        def value(match):
            name = match.group(1)
            if name not in self.defines:
                raise CompileError(where, f"no value is given for ${{{name}}}: compile with "
                                   f"--define {name}=VALUE")
            return self.defines[name]

        return _DEFINED.sub(value, text)

    def _encoded(self, text, where):
        try:
            return encode(text, self.table.encoding)
        except ValueError as error:
            raise CompileError(where, str(error)) from None

    def _count(self, tokens, where, usage, low, high=None):
        if not low <= len(tokens) <= (high if high is not None else low):
            raise CompileError(where, f"expected: {usage}")

    def _style(self, tokens, where):
        words = "".join(token.text for token in tokens if not token.quoted)
        if not tokens or any(token.quoted for token in tokens):
            raise CompileError(where, "a style is names and numbers joined by |")
        value = 0
        for term in words.split("|"):
            if term in self.constants.styles:
                value |= self.constants.styles[term]
            elif _NUMBER.match(term) and not term.startswith("-"):
                value |= int(term, 0)
            else:
                raise CompileError(where, f"unknown style {term or '(empty)'}")
        if value >= 2**32:
            raise CompileError(where, "a style does not fit in 32 bits")
        return value

    def _block(self, opener, what, handle, end=lambda where: True):
        """Reads the lines of a block up to its end mark, giving each to `handle`. `end` is
        called at each "end" line and says whether it closes this block. A block that meets a
        statement of the top level, or the end of the script, lacks its end mark."""
        while True:
            line = self.lines.peek()
            starts_statement = line is not None and line[1][0].is_word() and \
                line[1][0].text in TOP_LEVEL
            if line is None or starts_statement:
                raise CompileError(opener, f"{what} has no end mark")
            self.lines.next()
            where, tokens = line
            try:
                if len(tokens) == 1 and tokens[0].is_word("end"):
                    if end(where):
                        return
                    continue
                handle(where, tokens)
            except CompileError as error:
                self.diagnostics.error(error.where, error.message)

    def _add(self, record):
        key = (record.kind, record.id)
        if key in self.table.records:
            first = self.table.records[key].where
            raise CompileError(record.where, f"{record.kind} {record.id} is defined twice "
                               f"(first at {first})")
        other = self.table.by_id.get(record.id)
        if other is not None:
            raise CompileError(record.where, f"id {record.id} is already {other.kind} {other.id} "
                               f"({other.where}): an id names one record across every kind")
        if self.label is not None:
            named = self.table.labels.get(self.label)
            if named is not None:
                raise CompileError(record.where, f"the name {self.label} is already that of "
                                   f"{named.kind} {named.id} ({named.where})")
            record.label = self.label
            self.table.labels[self.label] = record
        self.table.records[key] = record
        self.table.by_id[record.id] = record

    # -- statements

    def _same(self, where, tokens):
        record = Record(tokens[0].text, self._id(tokens[1], where), where)
        record.same_as = self._id(tokens[3], where)
        self._add(record)

    def _resolve_shared(self):
        for record in self.table.records.values():
            if record.same_as is None:
                continue
            target = self.table.records.get((record.kind, record.same_as))
            if target is None:
                self.diagnostics.error(record.where, f"{record.kind} {record.same_as}, which "
                                       f"{record.kind} {record.id} shares, is not in the table")
            elif target.same_as is not None:
                self.diagnostics.error(record.where, f"{record.kind} {record.same_as} shares a "
                                       "record itself: name the record it shares")

    def _include(self, where, tokens):
        self._count(tokens, where, 'include "FILE"', 2)
        if not tokens[1].quoted:
            raise CompileError(where, 'expected: include "FILE"')
        path = os.path.join(os.path.dirname(where.file), tokens[1].text)
        self.lines.push(path, where)
        if self.lines.peek() is not None and self.lines.peek()[1][0].is_word("encoding"):
            raise CompileError(self.lines.next()[0], "an included file takes the encoding of "
                               "the script that includes it")

    def _string(self, where, tokens):
        if len(tokens) < 3 or any(not token.quoted for token in tokens[2:]):
            raise CompileError(where, 'expected: string ID "TEXT"')
        record = Record("string", self._id(tokens[1], where), where)
        parts = [token.text for token in tokens[2:]]
        while (line := self.lines.peek()) is not None and line[1][0].quoted:
            self.lines.next()
            if any(not token.quoted for token in line[1]):
                raise CompileError(line[0], "a line that continues a string holds only texts")
            parts += [token.text for token in line[1]]
        text = self._substituted("".join(parts), where)
        record.body = Text(self._encoded(text, where), placeholders(text))
        self._add(record)

    def _list(self, where, tokens):
        self._count(tokens, where, "list ID", 2)
        record = Record("list", self._id(tokens[1], where), where, body=[])

        def entry(line_where, line_tokens):
            for token in line_tokens:
                text = self._text(token, line_where, "a list entry")
                if not text:
                    raise CompileError(line_where, "an empty entry would end the list")
                record.body.append(text)

        self._block(where, f"list {record.id}", entry)
        self._add(record)

    def _menu(self, where, tokens):
        self._count(tokens, where, "menu ID", 2)
        record = Record("menu", self._id(tokens[1], where), where, body=[])
        entries = record.body
        open_popups = []

        def entry(line_where, line_tokens):
            head = line_tokens[0].text if line_tokens[0].is_word() else None
            if head == "item":
                self._count(line_tokens, line_where, 'item COMMAND "LABEL"', 3)
                entries.append(MenuEntry("item", self._number(line_tokens[1], line_where,
                                                              "a command"),
                                         self._text(line_tokens[2], line_where), line_where))
            elif head == "separator":
                self._count(line_tokens, line_where, "separator", 1)
                entries.append(MenuEntry("separator", 0, None, line_where))
            elif head == "popup":
                self._count(line_tokens, line_where, 'popup "LABEL"', 2)
                entries.append(MenuEntry("popup", -1, self._text(line_tokens[1], line_where),
                                         line_where))
                open_popups.append(line_where)
            else:
                raise CompileError(line_where, "a menu holds popup, item, separator and end")

        def end(line_where):
            if open_popups:
                open_popups.pop()
                entries.append(MenuEntry("popup-end", 0, None, line_where))
                return False
            entries.append(MenuEntry("end", 0, None, line_where))
            return True

        self._block(where, f"menu {record.id}", entry, end)
        self._add(record)

    def _dialog(self, where, tokens):
        self._count(tokens, where, 'dialog ID X Y W H "TITLE"', 7)
        numbers = [self._number(token, where, "a position or size") for token in tokens[2:6]]
        record = Record("dialog", self._id(tokens[1], where), where,
                        body=Dialog(*numbers, title=self._text(tokens[6], where, "the title")))
        dialog = record.body

        def clause(line_where, line_tokens):
            head = line_tokens[0].text if line_tokens[0].is_word() else None
            if head == "style":
                dialog.style = self._style(line_tokens[1:], line_where)
            elif head == "font":
                self._count(line_tokens, line_where, 'font "FACE" POINTS', 3)
                dialog.face = self._text(line_tokens[1], line_where, "the face")
                dialog.point_size = self._number(line_tokens[2], line_where, "the point size")
            elif head == "menubar":
                self._count(line_tokens, line_where, "menubar ID", 2)
                dialog.menu = self._id(line_tokens[1], line_where)
            elif head == "control":
                dialog.items.append(self._control(line_where, line_tokens))
            else:
                raise CompileError(line_where, "a dialog holds style, font, menubar, control "
                                   "and end")

        self._block(where, f"dialog {record.id}", clause)
        if dialog.style is None or dialog.face is None:
            raise CompileError(where, f"dialog {record.id} needs its style and font")
        self._add(record)

    def _control(self, where, tokens):
        usage = 'control CLASS ID "TEXT" X Y W H STYLE [ownstyle]'
        if len(tokens) < 9:
            raise CompileError(where, f"expected: {usage}")
        own_style = tokens[-1].is_word("ownstyle")
        style_tokens = tokens[8:-1] if own_style else tokens[8:]
        if tokens[1].quoted:
            class_code, class_name = 0, tokens[1].text
            if not class_name:
                raise CompileError(where, "a control class name is not empty")
        elif tokens[1].text in self.constants.classes:
            class_code, class_name = self.constants.classes[tokens[1].text], None
        else:
            raise CompileError(where, f"unknown control class {tokens[1].text}: "
                               f"{', '.join(self.constants.classes)} or a kit class in quotes")
        control_id = self._number(tokens[2], where, "a control id")
        if not -1 <= control_id <= self.constants.last_id:
            raise CompileError(where, f"a control id is -1 to {self.constants.last_id}")
        text = self._text(tokens[3], where)
        x, y, width, height = (self._number(token, where, "a position or size")
                               for token in tokens[4:8])
        return DialogItem(class_code, class_name, control_id, text,
                          self._style(style_tokens, where), x, y, width, height, own_style, where)

    def _accelerators(self, where, tokens):
        self._count(tokens, where, "accelerators ID", 2)
        record = Record("accelerators", self._id(tokens[1], where), where, body=[])
        modifier_bits = {"ctrl": self.constants["ZI_ACCEL_CONTROL"],
                         "alt": self.constants["ZI_ACCEL_ALT"],
                         "shift": self.constants["ZI_ACCEL_SHIFT"]}

        def row(line_where, line_tokens):
            head = line_tokens[0].text if line_tokens[0].is_word() else None
            if head not in ("key", "virtkey", "keycode") or len(line_tokens) < 3:
                raise CompileError(line_where, "a row is key, virtkey or keycode, then the key "
                                   "and the command, then ctrl, alt or shift")
            code, name = 0, b""
            if head == "keycode":
                code = self._number(line_tokens[1], line_where, "a key code")
            else:
                name = self._text(line_tokens[1], line_where, "a key name")
                if head == "key" and len(name) != 1:
                    raise CompileError(line_where, "a key is one character")
                if head == "virtkey" and not _VIRTUAL_KEY.match(line_tokens[1].text):
                    raise CompileError(line_where, "a virtual key is VK_ and a name (VK_F1)")
            modifiers = self.constants["ZI_ACCEL_BASE"]
            for token in line_tokens[3:]:
                if not token.is_word() or token.text not in modifier_bits:
                    raise CompileError(line_where, f"unknown modifier {_shown(token)}")
                modifiers |= modifier_bits[token.text]
            kind = {"key": "char", "keycode": "code", "virtkey": "virtkey"}[head]
            record.body.append(AccelRow(code, self._number(line_tokens[2], line_where,
                                                           "a command"),
                                        name, kind, modifiers, line_where))

        def end(line_where):
            record.body.append(AccelRow(0, 0, None, "end", 0, line_where))
            return True

        self._block(where, f"accelerators {record.id}", row, end)
        self._add(record)

    # -- pictures

    def _picture(self, where, record, canvas, extra=None):
        """Reads the drawing of a picture block onto `canvas`; `extra` handles the lines
        particular to one kind of picture and says whether it took the line."""
        keys = {}

        def colour_of(token, line_where):
            if token.quoted or token.text not in keys:
                raise CompileError(line_where, f"no colour has the key {_shown(token)}")
            return keys[token.text]

        def area(line_tokens, line_where):
            return [self._number(token, line_where, "a position or size")
                    for token in line_tokens]

        def colour_value(token, line_where):
            match = _COLOUR.match(token.text) if not token.quoted else None
            if match is None:
                raise CompileError(line_where, f"a colour is #rrggbb, not {_shown(token)}")
            value = int(match.group(1), 16)
            return (value >> 16, (value >> 8) & 0xFF, value & 0xFF)

        def step(line_where, line_tokens):
            head = line_tokens[0].text if line_tokens[0].is_word() else None
            try:
                if extra is not None and extra(head, line_where, line_tokens):
                    return
                if head == "colour":
                    self._count(line_tokens, line_where, "colour KEY #rrggbb|none", 3)
                    key = line_tokens[1].text
                    if line_tokens[1].quoted or len(key) != 1 or key in '#"':
                        raise CompileError(line_where, "a colour key is one character, not # "
                                           "or a quote")
                    value = TRANSPARENT if line_tokens[2].is_word("none") else \
                        colour_value(line_tokens[2], line_where)
                    keys[key] = value
                    canvas.add_colour(value)
                elif head == "fill":
                    self._count(line_tokens, line_where, "fill KEY", 2)
                    canvas.rect(colour_of(line_tokens[1], line_where), 0, 0, canvas.width,
                                canvas.height)
                elif head in ("rect", "frame"):
                    self._count(line_tokens, line_where, f"{head} KEY X Y W H", 6)
                    paint = canvas.rect if head == "rect" else canvas.frame
                    paint(colour_of(line_tokens[1], line_where),
                          *area(line_tokens[2:], line_where))
                elif head == "gradient":
                    usage = "gradient X Y W H #from #to STEPS horizontal|vertical"
                    self._count(line_tokens, line_where, usage, 9)
                    if line_tokens[8].text not in ("horizontal", "vertical"):
                        raise CompileError(line_where, f"expected: {usage}")
                    canvas.gradient(*area(line_tokens[1:5], line_where),
                                    colour_value(line_tokens[5], line_where),
                                    colour_value(line_tokens[6], line_where),
                                    self._number(line_tokens[7], line_where, "the steps"),
                                    line_tokens[8].text)
                elif head == "pixels":
                    self._count(line_tokens, line_where, "pixels X Y", 3)
                    self._pixels(line_where, area(line_tokens[1:], line_where), canvas,
                                 colour_of)
                else:
                    raise CompileError(line_where, "a picture holds colour, fill, rect, frame, "
                                       "gradient, pixels and end")
            except PictureError as error:
                raise CompileError(line_where, str(error)) from None

        self._block(where, f"{record.kind} {record.id}", step)

    def _pixels(self, where, position, canvas, colour_of):
        rows = []

        def row(line_where, line_tokens):
            if len(line_tokens) != 1 or line_tokens[0].quoted:
                raise CompileError(line_where, "a pixel row is one word of colour keys")
            rows.append([colour_of(Token(key, False), line_where)
                         for key in line_tokens[0].text])

        self._block(where, "the pixel map", row)
        if not rows:
            raise CompileError(where, "the pixel map has no rows")
        canvas.put(*position, rows)

    def _size(self, tokens, where, usage, count):
        self._count(tokens, where, usage, count)
        return [self._number(token, where, "a size") for token in tokens[2:count]]

    def _bitmap(self, where, tokens):
        width, height, bits = self._size(tokens, where, "bitmap ID WIDTH HEIGHT BITS", 5)
        record = Record("bitmap", self._id(tokens[1], where), where)
        canvas = self._canvas(where, width, height)
        self._picture(where, record, canvas)
        try:
            record.body = Picture(bitmap_file(canvas, bits))
        except PictureError as error:
            raise CompileError(where, str(error)) from None
        self._add(record)

    def _icon(self, where, tokens):
        width, height = self._size(tokens, where, "icon ID WIDTH HEIGHT", 4)
        record = Record("icon", self._id(tokens[1], where), where)
        canvas = self._canvas(where, width, height)
        layout = {"sizes": [width] if width == height else None, "depths": [32]}

        def sizes_and_depths(head, line_where, line_tokens):
            if head not in layout:
                return False
            if len(line_tokens) < 2:
                raise CompileError(line_where, f"expected: {head} N...")
            layout[head] = [self._number(token, line_where, head[:-1])
                            for token in line_tokens[1:]]
            return True

        self._picture(where, record, canvas, sizes_and_depths)
        if layout["sizes"] is None:
            raise CompileError(where, "an icon that is not square names its sizes")
        if any(not 0 < size <= 256 for size in layout["sizes"]):
            raise CompileError(where, "an icon's sizes are 1 to 256")
        try:
            images = [(canvas.scaled(size, size), bits)
                      for size in layout["sizes"] for bits in layout["depths"]]
            record.body = Picture(icon_file(images))
        except PictureError as error:
            raise CompileError(where, str(error)) from None
        self._add(record)

    def _cursor(self, where, tokens):
        usage = "cursor ID WIDTH HEIGHT hotspot X Y"
        if len(tokens) != 7 or not tokens[4].is_word("hotspot"):
            raise CompileError(where, f"expected: {usage}")
        width, height = self._size(tokens[:4], where, usage, 4)
        spot = [self._number(token, where, "the hot spot") for token in tokens[5:7]]
        record = Record("cursor", self._id(tokens[1], where), where)
        canvas = self._canvas(where, width, height)
        self._picture(where, record, canvas)
        if not (0 <= spot[0] < width and 0 <= spot[1] < height):
            raise CompileError(where, "the hot spot is outside the cursor")
        try:
            record.body = Picture(icon_file([(canvas, 1)], cursor_hot_spot=tuple(spot)))
        except PictureError as error:
            raise CompileError(where, str(error)) from None
        self._add(record)

    def _canvas(self, where, width, height):
        try:
            return Canvas(width, height, TRANSPARENT)
        except PictureError as error:
            raise CompileError(where, str(error)) from None


def _shown(token):
    return f'"{token.text}"' if token.quoted else token.text
