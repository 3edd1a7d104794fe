#!/usr/bin/env python3
"""Runs the resource compiler once per line of a table, in one process: a start of the
interpreter costs more than a compile of a small script, and the refusal tests compile dozens.

Usage: rescomp_table.py COMPILER TABLE
COMPILER is rescomp.py; each line of TABLE holds one compile's arguments, separated by tabs.
For each line, in order, it prints what the compiler wrote to its standard output and error,
then a line "@@ status N" with the status the compiler would have exited with.
"""

import contextlib
import importlib.util
import io
import sys

sys.dont_write_bytecode = True


def main(argv):
    compiler_path, table_path = argv[1], argv[2]
    sys.path.insert(0, compiler_path.rsplit("/", 1)[0])
    spec = importlib.util.spec_from_file_location("rescomp", compiler_path)
    compiler = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(compiler)
    with open(table_path, encoding="utf-8") as table:
        rows = [line.rstrip("\n").split("\t") for line in table if line.strip()]
    for arguments in rows:
        output = io.StringIO()
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(output):
            try:
                status = compiler.main(arguments)
            except SystemExit as exit_:  # argparse's usage errors
                status = exit_.code if isinstance(exit_.code, int) else 1
        sys.stdout.write(output.getvalue())
        sys.stdout.write(f"@@ status {status}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
