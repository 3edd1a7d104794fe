#!/usr/bin/env bash
# Runs the whole-read benchmark on the corpus, then its memory measurement:
# bench/mif_read/run.sh BIN_DIR
# Fails when the whole read runs slower than a sixth of a plain read (read() alone) of the same
# files, or when reading a 128 MB document needs 16 MiB more than reading one of 1 MB. Without the
# corpus the benchmark says so and passes (see ../corpus_files.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../corpus_files.sh"
status=0
"$1/bench_mif_read" --min-ratio 0.1667 "${files[@]}" || status=1
"$1/bench_mif_read" --memory || status=1
exit "$status"
