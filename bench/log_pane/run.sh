#!/usr/bin/env bash
# Runs the log-pane benchmark and prints its report: bench/log_pane/run.sh BIN_DIR
# Fails when inserting runs at less than half the rate of measuring the same lines alone, or
# when a screenful of a 100,000-line log repaints more than twice as slowly as one of 1,000.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
QT_QPA_PLATFORM=offscreen exec "$1/bench_log_pane" --min-insert-ratio 0.5 --max-repaint-ratio 2
