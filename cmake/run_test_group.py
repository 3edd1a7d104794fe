#!/usr/bin/env python3
"""Runs a group of GoogleTest cases in one process and files each case's result apart.

Usage: run_test_group.py RESULTS_DIR PROGRAM CASE...

Starting a test program costs far more than most of its cases (under the sanitizers a start is
seconds of processor time), so CTest runs each group of cases once, through this script, and
then one small report per case (report_test_case.sh) that shows the case's own output and
passes, fails or skips as the case did. RESULTS_DIR/NAME.ok, .skipped or .failed hold the output
of case NAME ('/' written as '%'), from its "[ RUN      ]" line to its result line.

A case during which the program ended (a crash, an abort, a sanitizer report) is filed as failed
with the rest of the output; the cases it did not reach have no result, and their reports run
each alone. A program that fails although no case did (a leak found at exit, a failing global
set-up) fails the group itself, with its whole output.
"""

import os
import re
import subprocess
import sys

RESULT = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+) \(\d+ ms\)$")
RUN = re.compile(r"^\[ RUN +\] (\S+)$")
STATUS = {"OK": "ok", "FAILED": "failed", "SKIPPED": "skipped"}


def result_base(results, case):
    return os.path.join(results, case.replace("/", "%"))


def file_result(results, case, status, lines):
    with open(result_base(results, case) + "." + status, "w", encoding="utf-8",
              errors="replace") as out:
        out.writelines(lines)


def main(argv):
    if len(argv) < 4:
        print("usage: run_test_group.py RESULTS_DIR PROGRAM CASE...", file=sys.stderr)
        return 2
    results, program, cases = argv[1], argv[2], argv[3:]
    os.makedirs(results, exist_ok=True)
    # A result left by an earlier run must not stand for this one.
    for case in cases:
        for status in STATUS.values():
            try:
                os.remove(result_base(results, case) + "." + status)
            except FileNotFoundError:
                pass

    # The program's standard error joins its output, so that what a case writes there (a
    # sanitizer report, a child program's message) is filed with the case.
    proc = subprocess.Popen([program, "--gtest_filter=" + ":".join(cases)],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    everything = []
    current = None
    current_lines = []
    filed = {}
    for raw in proc.stdout:
        line = raw.decode("utf-8", errors="replace")
        everything.append(line)
        bare = line.rstrip("\n")
        if current is None:
            started = RUN.match(bare)
            if started:
                current = started.group(1)
                current_lines = [line]
            continue
        current_lines.append(line)
        ended = RESULT.match(bare)
        if ended and ended.group(2) == current:
            status = STATUS[ended.group(1)]
            file_result(results, current, status, current_lines)
            filed[current] = status
            current = None
    status = proc.wait()

    if current is not None:
        current_lines.append(
            "\nthe test program ended during this case (exit status %d)\n" % status)
        file_result(results, current, "failed", current_lines)
        filed[current] = "failed"

    counts = {s: sum(1 for v in filed.values() if v == s) for s in STATUS.values()}
    missing = [c for c in cases if c not in filed]
    print("%d cases: %d passed, %d failed, %d skipped, %d not reached (exit status %d)" %
          (len(cases), counts["ok"], counts["failed"], counts["skipped"], len(missing), status))
    if status != 0 and counts["failed"] == 0:
        sys.stdout.writelines(everything)
        print("\nthe test program failed though none of its cases did")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
