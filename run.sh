#!/usr/bin/env bash
# Sets up, builds, installs and starts pagesmith with a sample project.
#
#   ./run.sh [--setup] [--headless] [--build DIR] [--root DIR]
#
# 1. Set-up: the packages that building and starting need (setup/packages.sh). As root the
#    missing ones are installed; as another user the missing ones are named and nothing else
#    happens. --setup stops after this step.
# 2. Build: a Release build without tests in build-run/; --build DIR uses an existing build tree
#    as it is (a sanitizer build runs with the GUI kit's LeakSanitizer suppressions).
# 3. Install into the root: --root DIR, by default build-run/install.
# 4. Sample: the sample template and project in the root, made when missing; a sample project
#    that exists is its user's and is never written. The sample project is listed in the user's
#    recent projects only when that list is empty.
# 5. With a display (DISPLAY set, no --headless): the program in the foreground; its exit
#    status is this script's.
# 6. Without one: the program on a virtual display of its own, pictured once its main window
#    and project launcher show (build-run/screenshot.png) and closed again.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: ./run.sh [--setup] [--headless] [--build DIR] [--root DIR]" >&2
  exit 2
}

setup_only=0
headless=0
build_dir=
root=build-run/install
while (($#)); do
  case $1 in
    --setup) setup_only=1 ;;
    --headless) headless=1 ;;
    --build | --root)
      (($# >= 2)) || usage
      if [ "$1" = --build ]; then build_dir=$2; else root=$2; fi
      shift
      ;;
    *) usage ;;
  esac
  shift
done

# 1. Set-up.
source setup/packages.sh
read -r -a missing <<<"$(setup_missing "${build[@]}" "${run[@]}")"
if ((${#missing[@]})); then
  if ((EUID != 0)); then
    echo "missing: ${missing[*]}"
    echo "run: sudo ./run.sh --setup"
    exit 1
  fi
  if ! setup_install_missing "${missing[@]}"; then
    echo "set-up failed: the packages ${missing[*]} could not be installed" >&2
    exit 1
  fi
fi
if ((setup_only)); then
  exit 0
fi

# 2. Build.
if [ -z "$build_dir" ]; then
  build_dir=build-run
  # ccache (when the build finds it) keys its objects on paths relative to the checkout.
  export CCACHE_BASEDIR="$PWD"
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGESMITH_TESTS=OFF
  cmake --build "$build_dir"
fi
tools=$build_dir/bin
for program in pagesmith mksample optstore guiprobe xshot; do
  if [ ! -x "$tools/$program" ]; then
    echo "no $program in $tools: build the tree first" >&2
    exit 1
  fi
done
if grep -q '^PAGESMITH_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  # The libraries the toolkit loads keep memory until the process ends; the program's own
  # leaks are still reported.
  export LSAN_OPTIONS="suppressions=$PWD/standins/guikit/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi

# 3. Install.
mkdir -p "$root"
root=$(cd "$root" && pwd)
cmake --install "$build_dir" --prefix "$root" >/dev/null

# The root is the installation of the run, for the program and for the tools here: the option
# store's defaults name folders under it, and a store written here keeps them.
export ZUVEZIZUDEZ=$root

# 4. The sample.
project=$root/projects/Sample/Sample.vdt
if [ ! -f "$root/templates/Sample/Sample.vdt" ] || [ ! -e "$project" ]; then
  "$tools/mksample" samples/sample.desc "$root" samples/docs/welcome.mif \
    samples/docs/generating.mif >/dev/null
fi
if [ -z "$("$tools/optstore" get recentlyset)" ]; then
  "$tools/optstore" set recentlyset "$project"
fi

# 5. With a display: the user's desktop.
if ((!headless)) && [ -n "${DISPLAY:-}" ]; then
  exec "$root/bin/pagesmith"
fi

# 6. Without one: a virtual display, the program in the background and xshot beside it. The
# launcher's title is the one of the interface language the program will choose.
main_title="Velmora Rezivizer Ivadadoz Uziziza"
language=$("$tools/optstore" get langpref)
launcher_title=$("$tools/guiprobe" --install "$root" --lang "$language" caption 531 2>/dev/null) ||
  true
if [ -z "$launcher_title" ]; then
  echo "the project launcher's title could not be read from the installation in $root" >&2
  exit 1
fi
mkdir -p build-run
screenshot=build-run/screenshot.png
rm -f "$screenshot"
status_file=$(mktemp)
trap 'rm -f "$status_file"' EXIT
export root main_title launcher_title screenshot status_file tools
# Inside the virtual display's session: the program's status goes to the status file, xshot's
# is the session's.
headless_session() {
  "$root/bin/pagesmith" &
  local program=$! shot=0 status=0
  "$tools/xshot" --wait "$main_title" "$launcher_title" --timeout 60 --out "$screenshot" \
    --close "$launcher_title" "$main_title" || shot=$?
  if ((shot != 0)); then
    kill "$program" 2>/dev/null || true
  fi
  # After the close the program must end within 30 seconds.
  for _ in $(seq 300); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program" 2>/dev/null; then
    kill "$program" 2>/dev/null || true
    wait "$program" || true
    echo time-out >"$status_file"
  else
    wait "$program" || status=$?
    echo "$status" >"$status_file"
  fi
  return "$shot"
}
shot=0
# xvfb-run is a POSIX shell script, which drops exported functions: the function travels as text.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f headless_session); headless_session" ||
  shot=$?
program_status=$(cat "$status_file")
if ((shot != 0)); then
  echo "pagesmith's windows did not show as expected (the program's status: $program_status)" >&2
  exit 1
fi
if [ "$program_status" = time-out ]; then
  echo "pagesmith did not end within 30 s of its windows being closed" >&2
  exit 1
fi
if [ "$program_status" != 0 ]; then
  echo "pagesmith ended with status $program_status" >&2
  exit 1
fi
echo "pagesmith started: $screenshot"
