#!/usr/bin/env python3
"""The resource compiler: reads one resource script and writes its table as a C translation
unit, the records in the kit's layout and the table's lookup zAppFindResource.

Usage: rescomp.py --records HEADER [--reference SCRIPT] [--depfile FILE] [--define NAME=VALUE]...
                  [--ids IDS] SCRIPT OUTPUT

HEADER is the kit's record header (zResourceRecords.h), from which the kinds, the constants and
the style names are read. With --reference the table is a language module's and must have the
reference table's structure (rescompiler/reference.py says what must match). --depfile writes
the files read, for the build to rerun the compiler when any of them changes. Each --define
gives the value that ${NAME} stands for in the scripts' texts. --ids writes the names the
script gives its ids as a C++ header (rescompiler/ids.py), touching it only when its text
changes, so that a change of a text alone rebuilds none of the code that includes it. The
script's language is described in rescompiler/script.py.

Errors are printed as "FILE:LINE: message", every one found; any error leaves no output and
exits with status 1.
"""

import argparse
import os
import re
import sys

# The compiler runs from the source tree at build time: it leaves no byte code there.
sys.dont_write_bytecode = True

from rescompiler.diagnostics import Diagnostics  # noqa: E402
from rescompiler.emit import write  # noqa: E402
from rescompiler.ids import write_ids  # noqa: E402
from rescompiler.records import Constants  # noqa: E402
from rescompiler.reference import compare  # noqa: E402
from rescompiler.script import ScriptReader  # noqa: E402


def _depfile_path(path):
    return path.replace("\\", "\\\\").replace(" ", "\\ ").replace("#", "\\#")


def _defines(pairs):
    """The --define values by name. A value holds no "%": a text that names it may be a printf
    format, whose placeholders the program fills and the modules must keep in step."""
    defines = {}
    for pair in pairs:
        name, equals, value = pair.partition("=")
        if not equals or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            raise ValueError(f"--define {pair}: expected NAME=VALUE")
        if "%" in value:
            raise ValueError(f"--define {pair}: a value holds no %")
        defines[name] = value
    return defines


def _write(path, text):
    """Writes through a temporary file renamed into place, so that an interrupted build never
    leaves half a table behind."""
    temporary = f"{path}.tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)


def _write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as current:
            if current.read() == text:
                return
    except OSError:
        pass
    _write(path, text)


def main(argv):
    parser = argparse.ArgumentParser(description="Compiles a resource script into a C table.")
    parser.add_argument("--records", required=True)
    parser.add_argument("--reference")
    parser.add_argument("--depfile")
    parser.add_argument("--define", action="append", default=[])
    parser.add_argument("--ids")
    parser.add_argument("script")
    parser.add_argument("output")
    args = parser.parse_args(argv)

    try:
        defines = _defines(args.define)
    except ValueError as error:
        print(f"rescomp.py: {error}", file=sys.stderr)
        return 1
    constants = Constants(args.records)
    diagnostics = Diagnostics()
    reader = ScriptReader(constants, diagnostics, defines)
    try:
        table = reader.read(args.script)
        files = list(reader.files)
        if args.reference:
            reference = reader.read(args.reference)
            files += reader.files
            if not diagnostics:
                compare(table, reference, constants, diagnostics)
    except OSError as error:
        print(f"rescomp.py: cannot read {error.filename}: {error.strerror}", file=sys.stderr)
        return 1
    if diagnostics:
        print("\n".join(diagnostics.lines()), file=sys.stderr)
        return 1
    _write(args.output, write(table, constants, os.path.basename(args.script)))
    if args.ids:
        _write_if_changed(args.ids, write_ids(table, os.path.basename(args.script)))
    if args.depfile:
        _write(args.depfile, f"{_depfile_path(args.output)}: "
                          + " ".join(_depfile_path(os.path.abspath(f)) for f in
                                     [args.records, *files]) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
