#!/usr/bin/env bash
# Runs the abort-poll benchmark and prints its report: bench/abort_poll/run.sh BIN_DIR
# Fails when the poll runs at less than half the rate of the toolkit's bare pass.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
QT_QPA_PLATFORM=offscreen exec "$1/bench_abort_poll" --min-ratio 0.5
