#!/usr/bin/env bash
# Sets up a Debian 12 machine for the build, builds everything with the sanitizers and runs every
# test. Usage: ./test.sh [--regenerate-expected]
# With --regenerate-expected it builds, then runs only the end-to-end tests (label e2e), each
# writing its normalised report over its fixture's expected.txt instead of comparing, and lists
# the expected files that changed, for review with git diff; nothing else runs.
# Root is needed only to install missing packages and generate missing locales; once those are
# in place any user can run it. Tests over the real MIF corpus (label corpus) read the folder
# that the CMake cache variable PAGESMITH_CORPUS_DIR names (default ../shared/corpus/mif beside
# the checkout) and are skipped, with a message, when it is missing.
#
# Each configuration is built once, for what it is for: the sanitizer build (build/) for the
# tests, the Release build (build-release/) for the programs and the benchmarks, the clang build
# (build-fuzz/) for the fuzz targets. At the end, also after a failure, the script prints the
# wall time of each phase and the ten slowest tests, so that the time CI takes stays in view.
set -euo pipefail
cd "$(dirname "$0")"

regenerate=0
case "${1:-}" in
  "") ;;
  --regenerate-expected) regenerate=1 ;;
  *) echo "usage: ./test.sh [--regenerate-expected]" >&2; exit 2 ;;
esac

# The phases' wall times, printed when the script ends however it ends.
started=$SECONDS
phase_name=
phase_start=$SECONDS
phase_lines=()
end_phase() {
  if [ -n "$phase_name" ]; then
    phase_lines+=("$(printf '%-24s %6d s' "$phase_name" $((SECONDS - phase_start)))")
    phase_name=
  fi
}
phase() {
  end_phase
  phase_name=$1
  phase_start=$SECONDS
  echo "=== $1"
}
report_times() {
  local status=$?
  set +e
  end_phase
  echo "wall time by phase:"
  if ((${#phase_lines[@]})); then
    printf '  %s\n' "${phase_lines[@]}"
  fi
  printf '  %-24s %6d s\n' total $((SECONDS - started))
  if [ -f build/ctest.log ]; then
    echo "the ten slowest tests:"
    sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' \
      build/ctest.log | sort -rn | awk 'NR <= 10 {printf "  %8.2f s  %s\n", $1, $2}'
  fi
  # The script ends with its own status, not that of this report.
  exit "$status"
}
trap report_times EXIT

phase set-up
# The package lists and their installer are shared with run.sh.
source setup/packages.sh
read -r -a missing <<<"$(setup_missing "${build[@]}" "${test[@]}" "${run[@]}")"
if ((${#missing[@]})); then
  if ((EUID != 0)); then
    echo "missing packages: ${missing[*]}; run ./test.sh as root once to install them" >&2
    exit 1
  fi
  setup_install_missing "${missing[@]}"
fi

# Locales that the tests of locale-dependent behaviour switch to.
have_locale() { locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-' | grep -qx "$1"; }
have_locale en_us.utf8 || localedef -i en_US -f UTF-8 en_US.UTF-8
have_locale de_de.iso88591 || localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1
have_locale ja_jp.eucjp || localedef -i ja_JP -f EUC-JP ja_JP.EUC-JP
have_locale tr_tr.utf8 || localedef -i tr_TR -f UTF-8 tr_TR.UTF-8

jobs=$(nproc)
# ccache (when the build finds it) keys its objects on paths relative to the checkout, so that
# another clone of the same sources finds them.
export CCACHE_BASEDIR="$PWD"

phase format
# Every C++ file of the repository is laid out as .clang-format says (include order too), so that
# a change shows only what it changes. A file that differs fails the run, named.
unformatted=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*\[-Wclang-format-violations\]$/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "not formatted as .clang-format says (clang-format-14 -i FILE mends each):" >&2
  printf '  %s\n' $unformatted >&2
  exit 1
fi

phase "sanitizer build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAGESMITH_SANITIZE=ON -DPAGESMITH_WERROR=ON
cmake --build build -j "$jobs"
if ((regenerate)); then
  (cd build && PAGESMITH_REGENERATE_EXPECTED=1 xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
    ctest -L e2e --output-on-failure --timeout 600 -j "$jobs")
  git status --short -- engine/tests/e2e
  exit 0
fi

phase tests
# The tests labelled x11 run on an Xvfb display of their own; -noreset keeps root-window
# properties after the client that wrote them has gone. A test that hangs fails after ten
# minutes (the slowest takes under one) instead of holding up the run.
(cd build && ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
  ctest --output-on-failure --timeout 600 -j "$jobs" | tee ctest.log)
if [ -d build/artefacts/sample ]; then
  echo "the sample template's pages over the corpus, their check and a screenshot:" \
    "build/artefacts/sample/"
fi
corpus_dir=$(sed -n 's/^PAGESMITH_CORPUS_DIR:PATH=//p' build/CMakeCache.txt)
if [ ! -d "$corpus_dir" ]; then
  echo "corpus folder $corpus_dir not found: these corpus tests were skipped:"
  (cd build && ctest -N -L corpus | sed -n 's/^ *Test *#[0-9]*: /  /p')
fi

# A Release build of the programs and the benchmarks: an optimiser-only warning must not hide,
# and the benchmarks each report their throughput against a baseline measured in the same run.
# A missed bar is reported, not gated: timings depend on what else the machine does.
phase "release build"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGESMITH_WERROR=ON \
  -DPAGESMITH_TESTS=OFF -DPAGESMITH_BENCH=ON
cmake --build build-release -j "$jobs"
phase benchmarks
for run in bench/*/run.sh; do
  PAGESMITH_CORPUS_DIR="$corpus_dir" bash "$run" "$PWD/build-release/bin" ||
    echo "benchmark $run: below its bar in this run"
done

# Every fuzz target of every folder (build-fuzz/bin/fuzz_*), from a separate clang build of the
# targets and the libraries they need, each for a short while with its folder's seeds
# (FOLDER/fuzz/seeds/NAME, also below standins/). An input that runs longer than the time bound
# fails the run as a crash would.
phase "fuzz build"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DPAGESMITH_WERROR=ON \
  -DPAGESMITH_TESTS=OFF -DPAGESMITH_FUZZ=ON
# Undefined behaviour must stop a fuzz run: every compile of the fuzz build says so.
compiles=$(grep -c '"command"' build-fuzz/compile_commands.json)
fatal=$(grep -c -- '-fno-sanitize-recover=undefined' build-fuzz/compile_commands.json || true)
if [ "$compiles" -ne "$fatal" ]; then
  echo "the fuzz build lets undefined behaviour go on in $((compiles - fatal)) of $compiles compiles" >&2
  exit 1
fi
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
phase fuzzing
mkdir -p build-fuzz/artifacts
# The targets run side by side, as many at once as there are processors; their results are
# reported in name order once all have ended. The phase has a budget of wall time,
# PAGESMITH_FUZZ_BUDGET seconds (default 180), shared out among the targets: each runs from 10 to
# 30 seconds, the longer the more processors there are.
targets=(build-fuzz/bin/fuzz_*)
budget=${PAGESMITH_FUZZ_BUDGET:-180}
fuzz_seconds=$((budget * jobs / ${#targets[@]}))
fuzz_seconds=$((fuzz_seconds < 10 ? 10 : fuzz_seconds > 30 ? 30 : fuzz_seconds))
echo "each fuzz target runs for $fuzz_seconds s"
fuzz_one() {
  local target=$1 name dir status=0
  local -a seeds=()
  name=$(basename "$target")
  mkdir -p "build-fuzz/corpus/$name"
  for dir in */fuzz/seeds/"${name#fuzz_}" standins/*/fuzz/seeds/"${name#fuzz_}"; do
    if [ -d "$dir" ]; then seeds+=("$dir"); fi
  done
  # ASan holds freed memory back (the quarantine) so that a use after free is caught: at its
  # default of 256 MB nearly every allocation takes memory that no cache holds any more, which
  # costs the slower targets a third of their runs. 32 MB still holds what several inputs free
  # (the largest inputs of any target allocate about 6 MB).
  # ASan records the stack of every allocation and every free, 30 frames deep by default, for
  # the report of a bad access or a leak. The targets that copy and destroy large object graphs
  # make thousands of small objects for every input: unwinding and storing their stacks takes
  # about a seventh of their time at 30 frames, a twentieth at 8. The nearest 8 frames still
  # show which object was made or freed and by whom; the full stacks are had by running the
  # target again on the input it wrote, without these options (the failure message says so).
  # Entropic scheduling (libFuzzer's default) updates per-feature counts after every run; with
  # the tens of thousands of features of the large targets that is 10 to 35% of their time,
  # and what it buys, a better choice among a large corpus, pays off only over runs far longer
  # than these.
  ASAN_OPTIONS=quarantine_size_mb=32:malloc_context_size=8 "$target" -entropic=0 \
    -max_total_time="$fuzz_seconds" \
    -timeout=10 -artifact_prefix="build-fuzz/artifacts/$name-" \
    "build-fuzz/corpus/$name" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/$name.status"
}
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  rm -f "build-fuzz/$(basename "$target").status"
  fuzz_one "$target" &
  running=$((running + 1))
done
wait
fuzz_failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  log="build-fuzz/$name.log"
  status=$(cat "build-fuzz/$name.status" 2>/dev/null || echo "no status")
  # The rate of the whole run, as libFuzzer's last status line gives it.
  rate=$(grep -o 'exec/s: [0-9]*' "$log" | tail -n 1 | cut -d ' ' -f 2 || true)
  echo "$name: ${rate:-?} exec/s"
  grep -E "^Done|ERROR|SUMMARY|timeout" "$log" || true
  if [ "$status" != 0 ]; then
    echo "$name failed (exit status $status); the input that did it and the end of its log:" >&2
    grep -E "Test unit written to|^artifact_prefix" "$log" >&2 || true
    tail -n 40 "$log" >&2
    echo "(the report's allocation and free stacks are cut to 8 frames; for full ones run" \
      "build-fuzz/bin/$name with that input as its argument)" >&2
    fuzz_failed=1
  fi
done
if ((fuzz_failed)); then exit 1; fi
echo "fuzzing: no crash"
