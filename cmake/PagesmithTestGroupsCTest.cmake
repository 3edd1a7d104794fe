# Run by CTest when it starts (see PagesmithTestGroups.cmake): lists a test program's cases,
# when the program is newer than the list, writes the groups' and the cases' tests into
# LIST_FILE, and includes it.

function(pagesmith_ctest_groups_quote out text)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

function(pagesmith_ctest_groups_write)
  cmake_parse_arguments(G "" "NAME;PROGRAM;WORKING_DIRECTORY;LIST_FILE;RESULTS;PYTHON;RUNNER;REPORT;FILTER;SIZE;TIMEOUT;CORPUS"
                        "LABELS;LABEL_MATCH;PROPERTIES" ${ARGN})
  set(list_args --gtest_list_tests)
  if(G_FILTER)
    list(APPEND list_args "--gtest_filter=${G_FILTER}")
  endif()
  execute_process(COMMAND "${G_PROGRAM}" ${list_args}
                  WORKING_DIRECTORY "${G_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
                  TIMEOUT 300)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${G_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
  endif()
  # Comments on typed and parameterised cases ("  # GetParam() = ...") may hold any character.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  set(properties "")
  foreach(item IN LISTS G_PROPERTIES)
    pagesmith_ctest_groups_quote(item "${item}")
    string(APPEND properties " ${item}")
  endforeach()
  set(case_timeout ${G_TIMEOUT})
  if(NOT case_timeout)
    set(case_timeout 600)
  endif()

  set(script "")
  set(group 0)
  set(group_cases "")
  set(group_labels "")
  set(suite "")
  # Each case is read with the labels it takes; a group ends at SIZE cases or where the labels
  # change. The line after the last case flushes the last group.
  list(APPEND lines "<end>")
  foreach(line IN LISTS lines)
    set(case "")
    if(line STREQUAL "<end>")
      set(labels "<end>")
    elseif(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      continue()
    elseif(line MATCHES "^  ([^ ]+)$")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
        continue()
      endif()
      set(case "${suite}.${name}")
      set(labels ${G_LABELS})
      if(G_CORPUS AND suite MATCHES "CorpusTest$")
        set(labels corpus)
      endif()
      set(rules ${G_LABEL_MATCH})
      while(rules)
        list(POP_FRONT rules regex label)
        if(case MATCHES "${regex}")
          list(APPEND labels ${label})
        endif()
      endwhile()
    else()
      continue()
    endif()

    list(LENGTH group_cases count)
    if(count GREATER 0 AND (NOT labels STREQUAL group_labels OR count EQUAL G_SIZE))
      math(EXPR group "${group} + 1")
      set(setup "${G_NAME}/run${group}")
      set(fixture "${G_NAME}_run${group}")
      math(EXPR timeout "${case_timeout} * ${count}")
      if(timeout GREATER 1200)
        set(timeout 1200)
      endif()
      string(REPLACE ";" " " arguments "${group_cases}")
      string(APPEND script
        "add_test([==[${setup}]==] [==[${G_PYTHON}]==] [==[${G_RUNNER}]==] [==[${G_RESULTS}]==] "
        "[==[${G_PROGRAM}]==] ${arguments})\n"
        "set_tests_properties([==[${setup}]==] PROPERTIES FIXTURES_SETUP ${fixture} "
        "LABELS \"${group_labels}\" WORKING_DIRECTORY [==[${G_WORKING_DIRECTORY}]==] "
        "TIMEOUT ${timeout}${properties})\n")
      foreach(member IN LISTS group_cases)
        string(REPLACE "/" "%" base "${member}")
        string(APPEND script
          "add_test([==[${member}]==] sh [==[${G_REPORT}]==] [==[${G_RESULTS}/${base}]==] "
          "[==[${member}]==] [==[${G_PROGRAM}]==])\n"
          "set_tests_properties([==[${member}]==] PROPERTIES FIXTURES_REQUIRED ${fixture} "
          "LABELS \"${group_labels}\" WORKING_DIRECTORY [==[${G_WORKING_DIRECTORY}]==] "
          "TIMEOUT ${case_timeout} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]${properties})\n")
      endforeach()
      set(group_cases "")
    endif()
    if(case)
      list(APPEND group_cases "${case}")
      set(group_labels "${labels}")
    endif()
  endforeach()
  file(WRITE "${G_LIST_FILE}" "${script}")
endfunction()

function(pagesmith_ctest_groups)
  cmake_parse_arguments(G "" "NAME;PROGRAM;LIST_FILE" "" ${ARGN})
  if(NOT EXISTS "${G_PROGRAM}")
    # As for a program that was not built: the run fails and says which.
    add_test("${G_NAME}_NOT_BUILT" "${G_NAME}_NOT_BUILT")
    return()
  endif()
  # Listed again when the program, its registration or this script changed.
  if(NOT EXISTS "${G_LIST_FILE}" OR "${G_PROGRAM}" IS_NEWER_THAN "${G_LIST_FILE}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${G_LIST_FILE}"
     OR "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${G_LIST_FILE}")
    pagesmith_ctest_groups_write(${ARGN})
  endif()
  include("${G_LIST_FILE}")
endfunction()
