# Run after a test program links (cmake/AlvaneTestSuites.cmake): lists the program's suites and
# writes OUT, the CTest file that adds one test a suite. Takes EXE, OUT, TARGET, WD, ENV and
# SUITES_DIR, where each program leaves its suites' names so that no two programs name one suite
# alike (CTest would hold them as one test).
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "QT_QPA_PLATFORM=offscreen" "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WD}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} could not list its tests (${result}):\n${listing}\n${errors}")
endif()
# A suite's line ends in its dot (a typed or value-parameterised suite adds a comment after it);
# the tests' lines are indented, and what a program prints before the list has no final dot.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WD}]==]")
    if(ENV)
      string(APPEND script " ENVIRONMENT [==[${ENV}]==]")
    endif()
    string(APPEND script ")\n")
    math(EXPR count "${count} + 1")
    string(APPEND suites "${suite}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TARGET} lists no test suite:\n${listing}")
endif()
file(GLOB others "${SUITES_DIR}/*.txt")
list(REMOVE_ITEM others "${SUITES_DIR}/${TARGET}.txt")
string(REPLACE "\n" ";" mine "${suites}")
foreach(other IN LISTS others)
  file(STRINGS "${other}" theirs)
  foreach(suite IN LISTS mine)
    if(suite AND suite IN_LIST theirs)
      get_filename_component(program "${other}" NAME_WE)
      message(FATAL_ERROR "${TARGET} and ${program} both have a test suite ${suite}: rename one")
    endif()
  endforeach()
endforeach()
file(WRITE "${SUITES_DIR}/${TARGET}.txt" "${suites}")
file(WRITE "${OUT}.new" "${script}")
file(RENAME "${OUT}.new" "${OUT}")
