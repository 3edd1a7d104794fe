#!/usr/bin/env bash
# Runs the MIF scanner benchmark on the corpus: bench/mif_scan/run.sh BIN_DIR
# Fails when the scanner reads slower than a quarter of a plain read (read() alone) of the same
# files. Without the corpus the benchmark says so and passes (see ../corpus_files.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../corpus_files.sh"
exec "$1/bench_mif_scan" --min-ratio 0.25 "${files[@]}"
