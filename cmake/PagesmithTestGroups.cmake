# Test registration in groups.
#
# pagesmith_test_groups(TARGET LABELS label... [NAME name] [FILTER gtest-filter] [SIZE n]
#                       [TIMEOUT seconds-per-case] [CORPUS] [LABEL_MATCH regex label]...
#                       [PROPERTIES property value...])
# registers the cases of the GoogleTest program TARGET with CTest, one CTest test per case as
# before, but runs them in groups of up to SIZE cases (default 25), one program start per group:
# under the sanitizers a start costs seconds of processor time, more than most cases. Each group
# is a fixture set-up test NAME/runN (cmake/run_test_group.py) that files every case's result;
# each case's own test (cmake/report_test_case.sh) then passes, fails or skips with the case's
# own output, and runs the case alone when the group did not reach it. `ctest -R Case` runs the
# case's group first, as CTest runs a required fixture.
#
# The cases are listed when CTest starts, and again only when the program changes. LABELS label
# every case; with CORPUS, a case whose suite name ends in CorpusTest is labelled corpus instead;
# LABEL_MATCH adds a label to the cases whose full name matches the regular expression. A group
# holds cases of one set of labels only. PROPERTIES apply to the groups and to the cases alike
# (ENVIRONMENT, RESOURCE_LOCK); TIMEOUT bounds each case, and a group by its cases' sum.
set(PAGESMITH_TEST_GROUPS_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(PAGESMITH_PYTHON python3 REQUIRED)

function(pagesmith_test_groups target)
  cmake_parse_arguments(ARG "CORPUS" "NAME;FILTER;SIZE;TIMEOUT" "LABELS;LABEL_MATCH;PROPERTIES"
                        ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${target})
  endif()
  if(NOT ARG_SIZE)
    set(ARG_SIZE 25)
  endif()
  set(quoted "")
  foreach(item IN LISTS ARG_PROPERTIES)
    string(APPEND quoted " [==[${item}]==]")
  endforeach()
  set(matches "")
  foreach(item IN LISTS ARG_LABEL_MATCH)
    string(APPEND matches " [==[${item}]==]")
  endforeach()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"include([==[${PAGESMITH_TEST_GROUPS_DIR}/PagesmithTestGroupsCTest.cmake]==])
pagesmith_ctest_groups(
  NAME [==[${ARG_NAME}]==]
  PROGRAM [==[$<TARGET_FILE:${target}>]==]
  WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
  LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_tests.cmake]==]
  RESULTS [==[${CMAKE_BINARY_DIR}/test-results/${ARG_NAME}]==]
  PYTHON [==[${PAGESMITH_PYTHON}]==]
  RUNNER [==[${PAGESMITH_TEST_GROUPS_DIR}/run_test_group.py]==]
  REPORT [==[${PAGESMITH_TEST_GROUPS_DIR}/report_test_case.sh]==]
  FILTER [==[${ARG_FILTER}]==]
  SIZE ${ARG_SIZE}
  TIMEOUT [==[${ARG_TIMEOUT}]==]
  CORPUS ${ARG_CORPUS}
  LABELS ${ARG_LABELS}
  LABEL_MATCH${matches}
  PROPERTIES${quoted})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
