#!/usr/bin/env bash
# run.sh's start without a desktop, on this build tree, as CI runs it: it installs into a root
# of its own, makes the sample, lists it as the only recent project of a new user, pictures the
# main window and the project launcher and ends the program; run again after the user changed
# the sample project, it leaves that project as it was. Also xshot's report of a window that
# never shows.
#
#   run_headless.sh SOURCE_DIR BUILD_DIR HOME_SHIM
#
# HOME_SHIM, preloaded, gives the user's password entry the test's home, so the option store is
# the test's. Exit status 77 (skipped) when the packages run.sh needs are not all installed.
set -euo pipefail
source_dir=$1
build_dir=$2
shim=$3

source "$source_dir/setup/packages.sh"
missing=$(setup_missing "${build[@]}" "${run[@]}")
if [ -n "$missing" ]; then
  echo "skipped: run.sh would install $missing first"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
export PAGESMITH_TEST_HOME=$scratch/home
export LD_PRELOAD=$shim
# The shim is loaded ahead of the sanitizer's runtime in a sanitizer build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export LANG=C
unset LC_ALL
root=$scratch/root
project=$root/projects/Sample/Sample.vdt
screenshot=$source_dir/build-run/screenshot.png

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

start() {
  rm -f "$screenshot"
  local output status=0
  output=$(env -u DISPLAY "$source_dir/run.sh" --headless --build "$build_dir" --root "$root" \
    2>"$scratch/errors") || status=$?
  echo "$output"
  if ((status != 0)); then
    cat "$scratch/errors" >&2
    fail "run.sh ended with status $status"
  fi
  [ "$(tail -n 1 <<<"$output")" = "pagesmith started: build-run/screenshot.png" ] ||
    fail "run.sh did not report the start"
  [ "$(head -c 8 "$screenshot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "no PNG picture at $screenshot"
}

start
mkdir -p "$build_dir/screenshots"
cp "$screenshot" "$build_dir/screenshots/run-headless.png"
[ -f "$project" ] || fail "no sample project at $project"
recent=$("$build_dir/bin/optstore" get recentlyset)
[ "$recent" = "$project" ] || fail "the recent projects are \"$recent\", not the sample project"

# The user changes the sample project and saves it; a second start keeps it, byte for byte.
printf 'the user saved this' >>"$project"
cp "$project" "$scratch/saved.vdt"
start
cmp "$project" "$scratch/saved.vdt" || fail "the sample project was written again"

if [ -n "${DISPLAY:-}" ]; then
  status=0
  output=$("$build_dir/bin/xshot" --wait "No such window" --timeout 2) || status=$?
  [ "$status" = 1 ] || fail "xshot ended with status $status for a missing window"
  [ "$output" = 'missing "No such window"' ] || fail "xshot printed \"$output\""
fi
echo "passed"
