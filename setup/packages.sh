# The Debian 12 packages of pagesmith, in one place: test.sh and run.sh source this file, so
# their lists cannot drift apart. Sourcing defines three arrays and two functions; it runs
# nothing.
#
#   build  what `cmake --build` needs for the program, its language modules and the tools (lld
#          links faster than the default linker)
#   test   what the tests, the benchmarks and the fuzz build need beyond that: a window
#          manager and the X server's test extension for the tests of what a user's desktop
#          shows and clicks, pandoc, the conversion benchmark's outside anchor, and chromium,
#          which pictures a page of the sample template's check over the corpus; clang-format-14
#          checks that every C++ file is laid out as .clang-format says
#   run    what starting the installed program needs beyond the build: the browser stand-ins
#          hand pages to xdg-open, the default editor is "xterm -e vi", the windows need fonts
#          for Latin and Japanese text, a start without a desktop runs on Xvfb, images are
#          rasterised with Ghostscript's own resources, and the toolkit's own dialogs read in the
#          interface language

# shellcheck disable=SC2034  # the arrays are read by the scripts that source this file
build=(
  cmake ninja-build g++ pkg-config lld
  flex python3
  qt6-base-dev libx11-dev libxmu-dev
  libgs-dev libgd-dev
)
# shellcheck disable=SC2034
test=(
  ccache
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev clang-format-14
  locales tzdata
  perl libencode-perl
  libxml2-dev libre2-dev
  tidy pandoc chromium
  openbox libxtst-dev
)
# shellcheck disable=SC2034
run=(
  xdg-utils
  xterm vim-tiny
  fonts-dejavu-core fonts-ipafont-gothic
  xvfb xauth
  ghostscript
  qt6-translations-l10n
)

# Prints the named packages that are not installed, blank-separated on one line (nothing when
# all are).
setup_missing() {
  local package
  local -a missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "${missing[*]}"
  fi
}

# Installs the named packages that are missing; needs root. Returns apt-get's status.
setup_install_missing() {
  local -a missing
  read -r -a missing <<<"$(setup_missing "$@")"
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
}
