"""The records of a table as the compiler holds them, and the constants of the kit's record
header.

The kit's header is the one description of the layout: the compiler reads the kinds, the menu
entry and accelerator kinds, the modifier bits, the control classes and the style bits from it,
so that a script's names and the C it writes mean what the kit reads.
"""

import re
from dataclasses import dataclass, field

# The script's keyword of each kind and the header's name for its number.
KIND_NAMES = {
    "cursor": "zResKindCursor",
    "bitmap": "zResKindBitmap",
    "icon": "zResKindIcon",
    "menu": "zResKindMenu",
    "dialog": "zResKindDialog",
    "string": "zResKindString",
    "accelerators": "zResKindAccelerator",
    "list": "zResKindUser",
}

# The C name part of each kind's records, as in zAppResFileMenu566.
RECORD_NAMES = {
    "cursor": "Cursor",
    "bitmap": "Bitmap",
    "icon": "Icon",
    "menu": "Menu",
    "dialog": "Dialog",
    "accelerators": "Accel",
    "list": "User",
}

_DEFINE = re.compile(r"^#define\s+([A-Z][A-Z0-9_]*)\s+(0x[0-9a-fA-F]+|\d+)u?\s*$")
_ENUM_MEMBER = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(0x[0-9a-fA-F]+|-?\d+)\b")


class Constants:
    """The numbers the kit's record header names."""

    def __init__(self, path):
        self.values = {}
        self.styles = {}  # the #define'd style bits a dialog or control may name
        with open(path, encoding="utf-8") as header:
            for line in header:
                define = _DEFINE.match(line.strip())
                if define:
                    self.styles[define.group(1)] = int(define.group(2), 0)
                    continue
                for name, value in _ENUM_MEMBER.findall(line):
                    self.values[name] = int(value, 0)
        needed = [*KIND_NAMES.values(), "ZI_RES_FIRST_ID", "ZI_RES_LAST_ID"]
        missing = [name for name in needed if name not in self.values]
        if missing:
            raise ValueError(f"{path}: the record header names no {', '.join(missing)}")
        self.kinds = {word: self.values[name] for word, name in KIND_NAMES.items()}
        # Resource ids are 16-bit numbers above 0, as in the resource scripts of Windows; in
        # that range a tool can list a table's ids by asking the lookup for each one.
        self.first_id = self.values["ZI_RES_FIRST_ID"]
        self.last_id = self.values["ZI_RES_LAST_ID"]
        # Control classes by their script names: ZI_CLASS_BUTTON is "button".
        self.classes = {name[len("ZI_CLASS_"):].lower(): value
                        for name, value in self.values.items() if name.startswith("ZI_CLASS_")}
        self.class_constants = {value: name for name, value in self.values.items()
                                if name.startswith("ZI_CLASS_")}

    def __getitem__(self, name):
        return self.values[name]


@dataclass
class MenuEntry:
    kind: str  # "item", "separator", "popup", "popup-end" or "end"
    command: int
    text: bytes  # None on separators and end marks
    where: object


@dataclass
class DialogItem:
    class_code: int  # 0 when class_name names a kit control class
    class_name: str
    id: int
    text: bytes
    style: int
    x: int
    y: int
    width: int
    height: int
    own_style: bool  # the style differs from the reference table's on purpose
    where: object

    def structure(self):
        return (self.class_code, self.class_name, self.id, self.style)


@dataclass
class Dialog:
    x: int
    y: int
    width: int
    height: int
    title: bytes
    style: int = None
    face: bytes = None
    point_size: int = 0
    menu: int = -1
    items: list = field(default_factory=list)


@dataclass
class AccelRow:
    key_code: int
    command: int
    key_name: bytes  # None on the end row
    key_kind: str  # "char", "code", "virtkey" or "end"
    modifiers: int
    where: object


@dataclass
class Text:
    """A string record: its bytes in the table's encoding and its printf placeholders."""

    data: bytes
    placeholders: tuple


@dataclass
class Picture:
    data: bytes


@dataclass
class Record:
    kind: str  # the script's keyword of the kind
    id: int
    where: object
    body: object = None  # Text, list of bytes, menu entries, Dialog, accelerator rows, Picture
    same_as: int = None  # the id whose record this one shares
    label: str = None  # the name the program's code gives the id, if the script names it

    def name(self):
        return f"zAppResFile{RECORD_NAMES[self.kind]}{self.id}"


@dataclass
class Table:
    encoding: str
    records: dict = field(default_factory=dict)  # (kind, id) -> Record
    by_id: dict = field(default_factory=dict)  # id -> Record, across kinds
    labels: dict = field(default_factory=dict)  # label -> Record
    end: object = None  # the last line of the script

    def of_kind(self, kind):
        return sorted((r for (k, _), r in self.records.items() if k == kind), key=lambda r: r.id)

    def body(self, record):
        """The record's own body, or that of the record it shares."""
        if record.same_as is None:
            return record.body
        return self.records[(record.kind, record.same_as)].body
