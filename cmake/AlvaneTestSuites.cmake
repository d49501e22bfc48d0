# alvane_test_suites(TARGET [WORKING_DIRECTORY dir] [ENVIRONMENT var=value]): registers the
# GoogleTest program TARGET with CTest as one test a suite (named after the suite), listed from the
# program after each link. A program started once a test spends most of a quick test's time
# starting Qt, its fonts and plug-ins; once a suite, a suite's tests share that start and the
# tests' names still say where a failure is. A suite passes when none of its tests fails; a test
# that skips says so in the output, and scripts/test.sh lists the skipped ones.
set(ALVANE_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/AlvaneTestSuitesAdd.cmake)

function(alvane_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY;ENVIRONMENT" "")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${list_file}"
    COMMAND "${CMAKE_COMMAND}" -D "EXE=$<TARGET_FILE:${target}>" -D "OUT=${list_file}"
            -D "TARGET=${target}" -D "WD=${arg_WORKING_DIRECTORY}" -D "ENV=${arg_ENVIRONMENT}"
            -D "SUITES_DIR=${CMAKE_BINARY_DIR}/test-suites"
            -P "${ALVANE_TEST_SUITES_SCRIPT}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
