"""Writing the names a table gives its ids as a C++ header.

The program's code names every menu, dialog, string, picture and command id it uses through
this header, so that a number is written once, beside its record in the script, and a name that
the script no longer gives fails the program's compile instead of reaching a missing record.
A command shares its id with its description string: the string's name is the command's.
"""


def write_ids(table, script_name):
    lines = [f"// The names of the resource ids of {script_name}, written by the resource compiler",
             "// from the names the script gives its records. Edit the script, not this file.",
             "#pragma once", "", "namespace resid {", ""]
    for record in sorted(table.labels.values(), key=lambda record: record.id):
        lines.append(f"inline constexpr int {record.label} = {record.id};  // {record.kind}")
    lines += ["", "}  // namespace resid", ""]
    return "\n".join(lines)
