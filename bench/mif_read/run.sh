#!/usr/bin/env bash
# Runs the whole-read benchmark on the corpus, then its memory measurement:
# bench/mif_read/run.sh BIN_DIR
# Fails when the whole read runs slower than a sixth of a plain read of the same files, or when
# reading a 128 MB document needs 16 MiB more than reading one of 1 MB. The corpus is the folder
# PAGESMITH_CORPUS_DIR names (default ../shared/corpus/mif beside the checkout); without it the
# benchmark says so and passes.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
corpus="${PAGESMITH_CORPUS_DIR:-$root/../shared/corpus/mif}"
if [ ! -d "$corpus" ]; then
  echo "$0: skipped, corpus folder $corpus not found (set PAGESMITH_CORPUS_DIR)"
  exit 0
fi
shopt -s nullglob
files=("$corpus"/*.mif)
if ((${#files[@]} == 0)); then
  echo "$0: no MIF files in $corpus" >&2
  exit 1
fi
status=0
"$1/bench_mif_read" --min-ratio 0.1667 "${files[@]}" || status=1
"$1/bench_mif_read" --memory || status=1
exit "$status"
