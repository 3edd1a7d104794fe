#!/usr/bin/env bash
# Runs the image-making benchmark on the fixtures beside this script: bench/image_make/run.sh BIN_DIR
# Fails when the program takes more than 1.05 times as long as bare Ghostscript for any case.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$1/bench_image_make" --max-ratio 1.05 "$here"
