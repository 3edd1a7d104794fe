# pagesmith_gui_tests(NAME LABEL DIR [LINKS...] [PROPERTIES...]) builds one GoogleTest program
# from DIR/*.cpp on the GUI kit's test main and registers its cases with CTest under LABEL:
# `gui` runs on Qt's offscreen platform, `x11` on the X display in DISPLAY (test.sh starts
# Xvfb). The platform and the kit's LeakSanitizer suppressions (leaks inside the libraries the
# toolkit loads) are compiled into the program, so it runs the same when started by hand.
function(pagesmith_gui_tests name label dir)
  if(NOT PAGESMITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PAGESMITH_GUI_TEST_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} guikit_testsupport GTest::gtest GTest::gmock)
  if(label STREQUAL "x11")
    set(platform xcb)
  else()
    set(platform offscreen)
  endif()
  target_compile_definitions(${name} PRIVATE
    PAGESMITH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PAGESMITH_BINARY_DIR="${PROJECT_BINARY_DIR}"
    PAGESMITH_GUI_TEST_PLATFORM="${platform}"
    PAGESMITH_GUI_LSAN_SUPPRESSIONS="${PAGESMITH_GUI_LSAN_SUPPRESSIONS}")
  pagesmith_test_groups(${name} LABELS ${label}
                        PROPERTIES ENVIRONMENT "LC_ALL=C" ${ARG_PROPERTIES})
endfunction()
