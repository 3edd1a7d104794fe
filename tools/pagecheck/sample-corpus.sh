#!/usr/bin/env bash
# Publishes every corpus document with the sample template as a new user would, through
# `pagegen --link` with the FrameMaker stand-in printing the frames, and checks the pages with
# pagecheck.py: tools/pagecheck/sample-corpus.sh BIN_DIR OUT_DIR
#
# BIN_DIR holds pagegen, mifread, fmhost and fa.pagelink. The stand-in runs in a scratch FMHOME
# as FrameMaker would (fmhost as $FMHOME/bin/maker, fa.pagelink registered as its client), on
# the X display in DISPLAY or, when that is unset, on an Xvfb display of its own. OUT_DIR
# receives the pages with their images and stylesheet, pagegen's report (pagegen.txt), the
# check's report (report.txt) and, when chromium is installed, a screenshot of Test03.html
# (Test03.png). Prints the check's summary; exit status 0 when every check passes, 1 when one
# fails, 77 when the corpus is missing (PAGESMITH_CORPUS_DIR, default ../shared/corpus/mif
# beside the checkout).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
if [ $# -ne 2 ]; then
  echo "usage: sample-corpus.sh BIN_DIR OUT_DIR" >&2
  exit 2
fi
bin="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
corpus="${PAGESMITH_CORPUS_DIR:-$root/../shared/corpus/mif}"
shopt -s nullglob
documents=("$corpus"/*.mif)
if [ ! -d "$corpus" ] || ((${#documents[@]} == 0)); then
  echo "corpus folder $corpus not found: skipped"
  exit 77
fi
for tool in pagegen mifread fmhost fa.pagelink; do
  [ -x "$bin/$tool" ] || { echo "$bin/$tool is not built" >&2; exit 1; }
done
for tool in tidy python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
# A display of its own when there is none: the whole script again under xvfb-run.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" "$@"
fi

scratch="$(mktemp -d)"
fmhome="$scratch/fmhome"
cleanup() {
  # The session outlives pagegen as FrameMaker outlives the program: end it.
  if [ -S "$fmhome/fmhost.ctl" ]; then
    "$bin/fmhost" ctl "$fmhome/fmhost.ctl" quit >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$fmhome/bin"
ln -s "$bin/fmhost" "$fmhome/bin/maker"
echo "DODAZpagesmith $bin/fa.pagelink" >"$fmhome/fmhost.clients"

# The pages of the last run only.
find "$out" -mindepth 1 -delete
(cd "$scratch" && FMHOME="$fmhome" TMPDIR="$scratch" "$bin/pagegen" --link --keep \
  --start-wait 30000 "$root/samples/sample.desc" "${documents[@]}") \
  >"$out/pagegen.txt" 2>"$scratch/pagegen.err" || {
  cat "$scratch/pagegen.err" >&2
  exit 1
}
project="$(tail -n 1 "$scratch/pagegen.err")"
cp -R "$project/out/." "$out/"

status=0
python3 "$here/pagecheck.py" --mifread "$bin/mifread" --pages "$out" \
  --warnings "$here/tidy-warnings.txt" --report "$out/report.txt" "${documents[@]}" || status=1
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$chromium" ] && [ -f "$out/Test03.html" ]; then
  "$chromium" --headless --no-sandbox --screenshot="$out/Test03.png" --window-size=1200,1600 \
    "file://$out/Test03.html" >/dev/null 2>&1 || true
fi
if [ -f "$out/Test03.png" ]; then
  echo "screenshot $out/Test03.png"
else
  echo "screenshot none: chromium is not installed"
fi
exit "$status"
