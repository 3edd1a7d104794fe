"""Writing a table as one C translation unit: its records in the kit's layout and its lookup.

Records are static constant data named by kind and id (zAppResFileMenu566, zAppResFileDialog528
with its items zAppResFileDlgItems528, zAppResFileBitmap501); strings are anonymous text
constants. The lookup, zAppFindResource, selects the kind and finds the id by binary search in
that kind's sorted array: it keeps no state, allocates nothing and calls no library, so a
language module needs no runtime at all. It is the one symbol a table shows; a module's link
keeps every other one hidden.
"""

from .records import KIND_NAMES
from .texts import c_literal

_MENU_KINDS = {"item": "ZI_MENU_ITEM", "separator": "ZI_MENU_SEPARATOR", "popup": "ZI_MENU_POPUP",
               "popup-end": "ZI_MENU_POPUP_END", "end": "ZI_MENU_END"}
_ACCEL_KINDS = {"char": "ZI_ACCEL_CHAR", "code": "ZI_ACCEL_CODE", "virtkey": "ZI_ACCEL_VIRTKEY",
                "end": "ZI_ACCEL_END"}
# The lookup's array of each kind.
_ARRAYS = {"cursor": "zAppResCursors", "bitmap": "zAppResBitmaps", "icon": "zAppResIcons",
           "menu": "zAppResMenus", "dialog": "zAppResDialogs", "string": "zAppResStrings",
           "accelerators": "zAppResAccels", "list": "zAppResUsers"}

_LOOKUP = """
typedef struct zAppResEntry {
    int id;
    const void* record;
} zAppResEntry;

#define zAppResCount(entries) ((int)(sizeof(entries) / sizeof((entries)[0])))

static char* zAppResSearch(const zAppResEntry* entries, int count, int id) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (entries[middle].id < id) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < count && entries[low].id == id ? (char*)entries[low].record : NULL;
}
"""


def _text(data):
    return "NULL" if data is None else c_literal(data)


def _bytes(name, data):
    lines = [f"static const unsigned char {name}[{len(data)}] = {{"]
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join(f"0x{byte:02x}" for byte in data[start:start + 16]) + ",")
    lines.append("};")
    return lines


def _menu(record):
    lines = [f"static const ziSmenuItem {record.name()}[] = {{"]
    for entry in record.body:
        lines.append(f"    {{.command = {entry.command}, .text = {_text(entry.text)}, "
                     f".kind = {_MENU_KINDS[entry.kind]}, .state = 0}},")
    lines.append("};")
    return lines


def _class_code(item, constants):
    return constants.class_constants[item.class_code] if item.class_code else "0"


def _dialog(record, constants):
    dialog = record.body
    lines = []
    items = "NULL"
    if dialog.items:
        items = f"zAppResFileDlgItems{record.id}"
        lines.append(f"static const ziSdialogItem {items}[] = {{")
        for item in dialog.items:
            class_name = "NULL" if item.class_name is None else \
                c_literal(item.class_name.encode("utf-8"))
            lines.append(f"    {{.classCode = {_class_code(item, constants)}, "
                         f".className = {class_name}, .id = {item.id}, "
                         f".text = {c_literal(item.text)}, .style = 0x{item.style:08x}u, "
                         f".x = {item.x}, .y = {item.y}, .width = {item.width}, "
                         f".height = {item.height}}},")
        lines.append("    {.classCode = 0, .className = NULL, .id = 0, .text = NULL, .style = 0, "
                     ".x = 0, .y = 0, .width = 0, .height = 0},")
        lines.append("};")
    lines += [f"static const ziSdialog {record.name()} = {{",
              f"    .items = {items},",
              f"    .id = {record.id},",
              f"    .style = 0x{dialog.style:08x}u,",
              f"    .x = {dialog.x},",
              f"    .y = {dialog.y},",
              f"    .width = {dialog.width},",
              f"    .height = {dialog.height},",
              f"    .title = {c_literal(dialog.title)},",
              f"    .face = {c_literal(dialog.face)},",
              f"    .pointSize = {dialog.point_size},",
              f"    .menu = {dialog.menu},",
              "    .reserved = 0,",
              "};"]
    return lines


def _accelerators(record):
    lines = [f"static const ziSaccelLine {record.name()}[] = {{"]
    for row in record.body:
        lines.append(f"    {{.keyCode = {row.key_code}, .command = {row.command}, "
                     f".keyName = {_text(row.key_name)}, .keyKind = {_ACCEL_KINDS[row.key_kind]}, "
                     f".modifiers = {row.modifiers}}},")
    lines.append("};")
    return lines


def _string_list(record):
    # Each entry with its NUL, and the array's own closing NUL makes the empty text that ends
    # the list; an empty list is its end alone.
    parts = [c_literal(entry + b"\0") for entry in record.body] or [c_literal(b"\0")]
    return [f"static const char {record.name()}[] =", *(f"    {part}" for part in parts[:-1]),
            f"    {parts[-1]};"]


def write(table, constants, script_name):
    lines = [f"/* The resource table of {script_name}, written by rescomp.py: edit the script, not",
             " * this file. */",
             "#include <stddef.h>",
             "",
             '#include "zResourceRecords.h"',
             "",
             "char* zAppFindResource(int id, int kind);",
             ""]
    writers = {
        "menu": _menu,
        "dialog": lambda record: _dialog(record, constants),
        "accelerators": _accelerators,
        "list": _string_list,
        "bitmap": lambda record: _bytes(record.name(), record.body.data),
        "icon": lambda record: _bytes(record.name(), record.body.data),
        "cursor": lambda record: _bytes(record.name(), record.body.data),
    }
    for kind in KIND_NAMES:
        writer = writers.get(kind)
        if writer is None:
            continue
        for record in table.of_kind(kind):
            if record.same_as is None:
                lines += [f"/* {kind} {record.id} */", *writer(record), ""]
    lines += _LOOKUP.strip("\n").split("\n")
    lines.append("")
    cases = []
    # A string that others share is named, so that every id of it finds the one record.
    shared_texts = {record.same_as for record in table.of_kind("string") if record.same_as}
    for text_id in sorted(shared_texts):
        text = table.records[("string", text_id)].body.data
        lines += [f"static const char zAppResText{text_id}[] = {c_literal(text)};", ""]
    for kind in KIND_NAMES:
        records = table.of_kind(kind)
        if not records:
            continue
        array = _ARRAYS[kind]
        lines.append(f"static const zAppResEntry {array}[] = {{")
        for record in records:
            owner = record.same_as if record.same_as is not None else record.id
            if kind == "string":
                target = f"zAppResText{owner}" if owner in shared_texts else \
                    c_literal(record.body.data)
            else:
                target = table.records[(kind, owner)].name()
                # A dialog is one structure; every other record is an array.
                target = f"&{target}" if kind == "dialog" else target
            lines.append(f"    {{{record.id}, {target}}},")
        lines += ["};", ""]
        cases.append(f"        case {KIND_NAMES[kind]}:\n"
                     f"            return zAppResSearch({array}, zAppResCount({array}), id);")
    lines += ['__attribute__((visibility("default"))) char* zAppFindResource(int id, int kind) {',
              "    switch (kind) {",
              *cases,
              "        default:",
              "            return NULL;",
              "    }",
              "}",
              ""]
    return "\n".join(lines)
