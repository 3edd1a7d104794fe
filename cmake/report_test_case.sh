#!/bin/sh
# Usage: report_test_case.sh RESULT_BASE CASE PROGRAM
# Shows the result that run_test_group.py filed for one case and ends as the case did; the
# result is used once, so a later run never reports a stale one. Without a result (the group
# did not run, or its program ended before this case) the case runs alone.
base=$1
case=$2
program=$3
for status in ok skipped failed; do
  if [ -f "$base.$status" ]; then
    cat "$base.$status"
    rm -f "$base.$status"
    [ "$status" != failed ]
    exit
  fi
done
exec "$program" "--gtest_filter=$case"
