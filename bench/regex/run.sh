#!/usr/bin/env bash
# Runs the regular-expression benchmark briefly and prints its report: bench/regex/run.sh BIN_DIR
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
exec "$1/bench_regex" --rounds 3
