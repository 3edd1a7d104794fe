#!/usr/bin/env bash
# Runs the hashed-read benchmark and prints its report: bench/hashed_read/run.sh BIN_DIR
# Fails when doubling the keys of one bucket slows reading by more than 1.5 times what doubling
# spread keys does (a scan of the bucket for every key would make it about 2).
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
exec "$1/bench_hashed_read" --max-growth 1.5
