# Writes the launcher at install time, when the installation root (--prefix) is known. The root
# goes into a single-quoted shell word: a quote in it is closed, escaped and reopened.
string(REPLACE "'" "'\\''" PAGESMITH_INSTALL_ROOT "${CMAKE_INSTALL_PREFIX}")
configure_file("${PAGESMITH_LAUNCHER_SOURCE}" "${PAGESMITH_LAUNCHER}" @ONLY)
