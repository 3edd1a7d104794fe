#!/usr/bin/env bash
# Runs the conversion benchmark on the corpus: bench/convert/run.sh BIN_DIR
# Fails when Generate All runs slower than a tenth of the baseline (a plain read plus a MIF scan
# of the same files), when the conversion's peak memory grows by more than 0.1 byte per byte of
# document text or by more than 64 bytes per paragraph between a chapter and the same chapter
# repeated sixteen times, or when pagegen takes more than half of pandoc's wall time or more than a
# quarter of its peak memory over the same paragraphs (pandoc is needed for that, and the
# benchmark says "pandoc not installed" without it); then checks the generated pages with tidy,
# printing "tidy: ok" or the first error, and checks them against their documents with
# tools/pagecheck when mifread is built in BIN_DIR. It fails too when no page was made: a
# benchmark that made nothing measured nothing. Without the corpus the benchmark says so and
# passes (see ../corpus_files.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../corpus_files.sh"
pages="$(mktemp -d)"
trap 'rm -rf "$pages"' EXIT
status=0
"$1/bench_convert" --min-ratio 0.1 --max-growth 0.1 --template "$here/web.desc" \
  --pages "$pages" "${files[@]}" || status=1
shopt -s globstar nullglob
made=("$pages"/**/*.html)
if ((${#made[@]} == 0)); then
  echo "pages: none made"
  exit 1
fi
if ! command -v tidy >/dev/null; then
  echo "tidy: not installed"
  exit "$status"
fi
first=""
for page in "${made[@]}"; do
  # tidy's status: 0 clean, 1 warnings only, 2 errors.
  code=0
  report="$(tidy -errors -q "$page" 2>&1 >/dev/null)" || code=$?
  if ((code >= 2)); then
    first="${page#"$pages"/}: $(printf '%s\n' "$report" | head -n 1)"
    break
  fi
done
if [ -z "$first" ]; then
  echo "tidy: ok"
else
  echo "tidy: $first"
  status=1
fi
# The pages against their documents (tools/pagecheck): the template's links must all land, and no
# page may have a tidy error. Frames need FrameMaker to print them, which this template does
# without, so a frame's image may be missing.
if [ -x "$1/mifread" ] && command -v python3 >/dev/null; then
  summary="$(python3 "$here/../../tools/pagecheck/pagecheck.py" --mifread "$1/mifread" \
    --pages "$pages" --warnings "$here/../../tools/pagecheck/tidy-warnings.txt" \
    --report "$pages/pagecheck.txt" "${files[@]}")" || true
  printf '%s\n' "$summary" | sed 's/^/pagecheck: /'
  for line in "tidy errors 0" "fragments broken 0"; do
    if ! grep -qx "$line" <<<"$summary"; then
      sed 's/^/pagecheck: /' "$pages/pagecheck.txt"
      status=1
      break
    fi
  done
fi
exit "$status"
