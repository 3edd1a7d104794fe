"""The structural comparison of a language module's table with its reference table.

The program reaches every record by id and binds menus, dialogs and messages by the numbers
and placeholders in them, whichever table is in force; a module may differ from the reference
only in its texts, geometry and fonts. What must be the same: the set of ids of each kind; each
menu's entries (kinds and commands, in order); each dialog's style, menu bar and controls
(their number, and each control's class, id and style, in any order: a module may list them in
another tab order); each string list's number of entries; each string's printf placeholders in
order (the program fills them, and a missing or swapped one would read the wrong argument); and
each accelerator table entirely; and the name of an id, where the module gives one. A control
marked ownstyle keeps only its class and id in step.
Pictures are not compared.
"""

from collections import Counter

from .records import KIND_NAMES


def compare(module, reference, constants, diagnostics):
    checks = {
        "string": _compare_string,
        "list": _compare_list,
        "menu": _compare_menu,
        "dialog": _compare_dialog,
        "accelerators": _compare_accelerators,
    }
    for kind in KIND_NAMES:
        ours = {record.id: record for record in module.of_kind(kind)}
        theirs = {record.id: record for record in reference.of_kind(kind)}
        for missing in sorted(theirs.keys() - ours.keys()):
            diagnostics.error(module.end, f"lacks {kind} {missing} of the reference "
                              f"({theirs[missing].where})")
        for extra in sorted(ours.keys() - theirs.keys()):
            diagnostics.error(ours[extra].where, f"{kind} {extra} is not in the reference "
                              f"{reference.end.file}")
        check = checks.get(kind)
        if check is None:
            continue
        for common in sorted(ours.keys() & theirs.keys()):
            ours_record, theirs_record = ours[common], theirs[common]
            if ours_record.label is not None and ours_record.label != theirs_record.label:
                diagnostics.error(ours_record.where, f"{kind} {common} is named "
                                  f"{ours_record.label} where the reference names it "
                                  f"{theirs_record.label or 'nothing'} ({theirs_record.where})")
            check(module.body(ours_record), reference.body(theirs_record),
                  _Report(diagnostics, ours_record, theirs_record), constants)


class _Report:
    """Errors about one record, placed at the module's line and naming the reference's."""

    def __init__(self, diagnostics, ours, theirs):
        self.diagnostics = diagnostics
        self.ours = ours
        self.theirs = theirs

    def __call__(self, message, where=None):
        self.diagnostics.error(where or self.ours.where,
                               f"{self.ours.kind} {self.ours.id}: {message} (reference: "
                               f"{self.theirs.where})")


def _placeholder_list(found):
    return " ".join(found) if found else "no placeholder"


def _compare_string(ours, theirs, report, constants):
    if ours.placeholders != theirs.placeholders:
        report(f"{_placeholder_list(ours.placeholders)} where the reference has "
               f"{_placeholder_list(theirs.placeholders)}")


def _compare_list(ours, theirs, report, constants):
    if len(ours) != len(theirs):
        report(f"{len(ours)} entries where the reference has {len(theirs)}")


def _menu_entry(entry):
    if entry.kind == "item":
        return f"item {entry.command}"
    return entry.kind


def _compare_menu(ours, theirs, report, constants):
    for index, (mine, other) in enumerate(zip(ours, theirs), 1):
        if (mine.kind, mine.command) != (other.kind, other.command):
            report(f"entry {index} is {_menu_entry(mine)} where the reference has "
                   f"{_menu_entry(other)}", mine.where)
            return
    if len(ours) != len(theirs):
        report(f"{len(ours)} entries where the reference has {len(theirs)}")


def _control(structure, constants):
    class_code, class_name, control_id, style = structure
    if class_name is not None:
        shown = f'"{class_name}"'
    else:
        shown = constants.class_constants.get(class_code, f"0x{class_code:x}")
        shown = shown[len("ZI_CLASS_"):].lower() if shown.startswith("ZI_CLASS_") else shown
    return f"control {shown} {control_id} style 0x{style:08x}"


def _compare_dialog(ours, theirs, report, constants):
    if ours.style != theirs.style:
        report(f"style 0x{ours.style:08x} where the reference has 0x{theirs.style:08x}")
    if ours.menu != theirs.menu:
        report(f"menu bar {ours.menu} where the reference has {theirs.menu}")
    if len(ours.items) != len(theirs.items):
        report(f"{len(ours.items)} controls where the reference has {len(theirs.items)}")
    # Controls match in any order: first exactly, then those of their own style by class and id.
    left = Counter(item.structure() for item in theirs.items)
    unmatched = []
    for item in ours.items:
        if not item.own_style and left[item.structure()] > 0:
            left[item.structure()] -= 1
        else:
            unmatched.append(item)
    for item in unmatched:
        counterpart = None
        if item.own_style:
            counterpart = next((key for key, count in left.items() if count > 0
                                and key[:3] == item.structure()[:3]), None)
        if counterpart is None:
            report(f"{_control(item.structure(), constants)} is not in the reference",
                   item.where)
        else:
            left[counterpart] -= 1
    for structure, count in sorted(left.items(), key=lambda pair: pair[0][2]):
        for _ in range(count):
            report(f"lacks the reference's {_control(structure, constants)}")


def _accel_row(row):
    name = "end" if row.key_name is None else row.key_name.decode("latin1")
    return f"{row.key_kind} {name!r} command {row.command} modifiers {row.modifiers}"


def _compare_accelerators(ours, theirs, report, constants):
    for mine, other in zip(ours, theirs):
        if (mine.key_code, mine.command, mine.key_name, mine.key_kind, mine.modifiers) != \
                (other.key_code, other.command, other.key_name, other.key_kind, other.modifiers):
            report(f"row {_accel_row(mine)} where the reference has {_accel_row(other)}; an "
                   "accelerator table is the same in every table", mine.where)
            return
    if len(ours) != len(theirs):
        report(f"{len(ours)} rows where the reference has {len(theirs)}")
