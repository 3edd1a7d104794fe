#!/usr/bin/env bash
# Runs the MIF scanner benchmark on the corpus: bench/mif_scan/run.sh BIN_DIR
# Fails when the scanner reads slower than 0.24 of a plain read of the same files. The corpus
# is the folder PAGESMITH_CORPUS_DIR names (default ../shared/corpus/mif beside the checkout);
# without it the benchmark says so and passes.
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
exec "$1/bench_mif_scan" --min-ratio 0.24 "${files[@]}"
