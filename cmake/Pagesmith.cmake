# Shared build helpers.
#
# pagesmith_library(NAME [SUBDIRS DIR...] LINKS...) builds one library target from the sources
# of a folder and of the sub-folders named (tests/ and fuzz/ excluded), with the folder on the
# include path of its users: a header in a sub-folder is included by its folder ("paths/bPath.h").
function(pagesmith_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;SUBDIRS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.c)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# pagesmith_tests(NAME LABEL LINKS... [PROPERTIES...]) builds one GoogleTest program from tests/*.cpp of the
# current folder and registers its cases with CTest under the label. Suites whose name ends in
# CorpusTest read the real MIF corpus: they are labelled corpus instead, and skip themselves when
# the corpus folder is missing (testsupport/CorpusDir.h).
function(pagesmith_tests name label)
  if(NOT PAGESMITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport)
  target_compile_definitions(${name} PRIVATE
    PAGESMITH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PAGESMITH_BINARY_DIR="${PROJECT_BINARY_DIR}"
    PAGESMITH_CORPUS_DIR="${PAGESMITH_CORPUS_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-*CorpusTest.*"
    PROPERTIES LABELS ${label} ENVIRONMENT "LC_ALL=C" ${ARG_PROPERTIES})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "*CorpusTest.*"
    PROPERTIES LABELS corpus ENVIRONMENT "LC_ALL=C" ${ARG_PROPERTIES})
endfunction()

# pagesmith_fuzzers(LINKS...) builds one libFuzzer target fuzz_NAME from each fuzz/NAME.cpp of
# the current folder (clang fuzz builds only) and adds it to the fuzz_targets target. The
# foundation's fuzz/ folder, with the shared body of the object-stream targets, is on the
# include path.
function(pagesmith_fuzzers)
  if(NOT PAGESMITH_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${fuzzers})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINKS})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/foundation/fuzz)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets fuzz_${name})
  endforeach()
endfunction()
