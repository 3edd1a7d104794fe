# Sourced by the run.sh of a benchmark over the MIF corpus, with the run.sh's arguments: checks
# that it was given the folder of the built programs, and sets `files` to the *.mif files of the
# corpus, the folder PAGESMITH_CORPUS_DIR names (default ../shared/corpus/mif beside the
# checkout). Without that folder it says so and ends the run.sh with success.
if (($# != 1)); then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
corpus="${PAGESMITH_CORPUS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/../shared/corpus/mif}"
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
