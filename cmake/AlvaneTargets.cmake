# Helpers every deliverable folder uses, so that flags, precompiled headers and tests stay alike.
include(AlvaneTestSuites)

set(ALVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# CI turns warnings into errors for the project's own code; Qt's and GoogleTest's headers are system
# headers, whose warnings never show.
option(ALVANE_WERROR "Make warnings in the project's own code errors (the test command turns it on)" OFF)
if(ALVANE_WERROR)
  list(APPEND ALVANE_WARNINGS -Werror)
endif()
# Narrow literals are Shift-JIS in the binary, as the system stores its text.
set(ALVANE_CHARSET -finput-charset=UTF-8 -fexec-charset=CP932)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang has no -fexec-charset=CP932: only for the libFuzzer build, whose narrow literals stay
  # UTF-8 on both sides of every reader and writer (fuzz/README.md).
  set(ALVANE_CHARSET "")
endif()

set(ALVANE_PCH_CORE <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <map> <memory> <string> <utility> <vector>)

# Most of a cold build is the same Qt and project headers parsed again for every source file:
# compiled in batches, a target parses them once per batch. A batch never holds two files that
# define the same file-local name, so every file still compiles as it does on its own; after adding
# a clashing helper to a file, configure again (or rename it) and the batches follow.
option(ALVANE_UNITY "Compile each target's sources in batches (unity build)" ON)
set(ALVANE_UNITY_BATCH 16 CACHE STRING "Most source files in one batch of the unity build")
if(ALVANE_UNITY)
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "python3 not found: every source file is compiled on its own")
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes a batched file for a header and warns of every test fixture in an anonymous
    # namespace, which is where a file's own fixtures belong.
    list(APPEND ALVANE_WARNINGS -Wno-subobject-linkage)
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/cmake/AlvaneUnityGroups.py)
endif()

# Registered by alvane_common; sorted into batches once, when every folder has added its sources.
function(alvane_unity_register target)
  set_property(GLOBAL APPEND PROPERTY ALVANE_UNITY_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY ALVANE_UNITY_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(alvane_unity_all)
  get_property(targets GLOBAL PROPERTY ALVANE_UNITY_TARGETS)
  set(list_text "")
  foreach(target IN LISTS targets)
    get_target_property(alone ${target} ALVANE_NO_UNITY)
    if(alone)
      continue()
    endif()
    get_target_property(dir ${target} ALVANE_UNITY_DIR)
    get_target_property(srcs ${target} SOURCES)
    foreach(src IN LISTS srcs)
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
      get_source_file_property(skip ${abs} DIRECTORY ${dir} SKIP_PRECOMPILE_HEADERS)
      if(abs MATCHES "\\.cpp$" AND NOT skip)
        string(APPEND list_text "${target}\t${abs}\n")
      endif()
    endforeach()
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/unity_sources.txt)
  file(WRITE ${list_file} "${list_text}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/AlvaneUnityGroups.py
                          ${ALVANE_UNITY_BATCH} ${list_file}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(WARNING "unity batches not sorted; every file compiles on its own")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  set(batched)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^\t]+)\t([0-9]+)\t(.*)$")
      get_target_property(dir ${CMAKE_MATCH_1} ALVANE_UNITY_DIR)
      set_source_files_properties(${CMAKE_MATCH_3} DIRECTORY ${dir}
                                  PROPERTIES UNITY_GROUP "${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
      list(APPEND batched ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES batched)
  foreach(target IN LISTS batched)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
endfunction()

if(ALVANE_UNITY AND Python3_Interpreter_FOUND)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL alvane_unity_all)
endif()

# Precompiled headers are shared: a target names the header sets it wants (alvane_pch_add), and at
# the end of configuring every target with the same sets and kind reuses one header built by a stub
# target of its own. A header per target cost a few CPU seconds and 50 to 130 MB each, more than a
# hundred times over, for the same text; the stubs carry the flags their users get (the same
# warnings, character sets, Qt's -fPIC and gtest's definitions), so GCC accepts the reused header.
# With GCC the Qt headers in it follow the Qt modules a target links, directly or through its
# libraries: parsing the widget headers again in every batch of a target that reaches them was the
# largest part of most batches, tests above all. GCC takes a header only where every definition it
# was made with is defined alike, so a target gets the headers of exactly its modules; a target
# without the widgets gets no widget header. Test programs also get Qt's test header, whose
# definitions of the calling folder's paths the top folder leaves out (nothing here asks for them).
set(ALVANE_PCH_SET_core ${ALVANE_PCH_CORE})
set(ALVANE_PCH_SET_gtest <gtest/gtest.h>)
set(ALVANE_PCH_SET_qtcore <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QObject>
    <QPointer> <QProcess> <QString> <QStringList> <QTemporaryDir> <QTimer> <QUrl> <QVector>)
set(ALVANE_PCH_SET_qtgui <QCursor> <QGuiApplication> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>)
set(ALVANE_PCH_SET_qtwidgets <QAbstractButton> <QAction> <QApplication> <QComboBox> <QDialog>
    <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(ALVANE_PCH_SET_qttest <QTest>)
set(ALVANE_QT_MODULE_core Qt6::Core)
set(ALVANE_QT_MODULE_gui Qt6::Gui)
set(ALVANE_QT_MODULE_widgets Qt6::Widgets)
set(ALVANE_QT_MODULE_test Qt6::Test)

function(alvane_pch_add target set)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Clang refuses a header built with other definitions than the target's (the fuzz builds):
    # there each target keeps a header of its own, unless it compiles one file (a fuzz target),
    # for which building the header costs more than parsing its text once.
    get_target_property(srcs ${target} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    list(LENGTH srcs count)
    get_target_property(moc ${target} AUTOMOC)
    if(count LESS 2 AND NOT moc)
      return()
    endif()
    target_precompile_headers(${target} PRIVATE ${ALVANE_PCH_SET_${set}})
    return()
  endif()
  get_property(registered TARGET ${target} PROPERTY ALVANE_PCH_SETS SET)
  if(NOT registered)
    set_property(GLOBAL APPEND PROPERTY ALVANE_PCH_TARGETS ${target})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY ALVANE_PCH_SETS ${set})
endfunction()

# The test programs' own code is not optimised: it runs once per test, while at -O2 its large
# batches of test bodies cost twice as much to compile. The libraries they test keep the build's
# optimisation, so what is tested is what ships. A test program is an executable built into the
# tests folder; its precompiled header is built with the same level.
set(ALVANE_TEST_OPT "-O0" CACHE STRING "Optimisation of the test programs' own code (empty: the build's)")
set(ALVANE_TEST_OPT_USED "")
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(ALVANE_TEST_OPT_USED ${ALVANE_TEST_OPT})
endif()

function(alvane_is_test_program target out_var)
  get_target_property(type ${target} TYPE)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(type STREQUAL "EXECUTABLE" AND dir STREQUAL "${CMAKE_BINARY_DIR}/tests")
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(alvane_pch_all)
  get_property(targets GLOBAL PROPERTY ALVANE_PCH_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sets ${target} ALVANE_PCH_SETS)
    get_target_property(type ${target} TYPE)
    set(kind lib)
    alvane_is_test_program(${target} is_test)
    if(type STREQUAL "EXECUTABLE")
      set(kind exe)
      if(is_test AND ALVANE_TEST_OPT_USED)
        set(kind test)
        target_compile_options(${target} PRIVATE ${ALVANE_TEST_OPT_USED})
      endif()
    endif()
    list(REMOVE_ITEM sets qt widgets)
    list(REMOVE_DUPLICATES sets)
    alvane_qt_modules(${target} modules)
    foreach(module IN ITEMS Core Gui Widgets)
      if(module IN_LIST modules)
        string(TOLOWER ${module} lower)
        list(APPEND sets qt${lower})
      endif()
    endforeach()
    if(is_test AND "Test" IN_LIST modules)
      list(APPEND sets qttest)
    endif()
    list(JOIN sets "_" key)
    set(donor AlvanePch_${key}_${kind})
    if(NOT TARGET ${donor})
      set(stub ${CMAKE_BINARY_DIR}/alvane_pch/${donor}.cpp)
      if(kind STREQUAL "exe" OR kind STREQUAL "test")
        file(WRITE ${stub} "int main() { return 0; }\n")
        add_executable(${donor} ${stub})
        set_target_properties(${donor} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/alvane_pch)
        if(kind STREQUAL "test")
          target_compile_options(${donor} PRIVATE ${ALVANE_TEST_OPT_USED})
        endif()
      else()
        file(WRITE ${stub} "")
        add_library(${donor} OBJECT ${stub})
      endif()
      target_compile_options(${donor} PRIVATE ${ALVANE_WARNINGS} ${ALVANE_CHARSET})
      set(headers)
      foreach(set IN LISTS sets)
        list(APPEND headers ${ALVANE_PCH_SET_${set}})
        if(set MATCHES "^qt(core|gui|widgets|test)$")
          target_link_libraries(${donor} PRIVATE ${ALVANE_QT_MODULE_${CMAKE_MATCH_1}})
        elseif(set STREQUAL "gtest")
          target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock Threads::Threads)
        endif()
      endforeach()
      target_precompile_headers(${donor} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL alvane_pch_all)

# Every project header compiles on its own: a header that leans on what the precompiled header or
# an earlier file of a unity batch brought in breaks the build of whoever includes it first. With
# ALVANE_HEADER_CHECK each target's headers (its own and those of its tests/ folder) are compiled
# alone, each from a one-line source, with the target's flags but no project precompiled header
# and no batches; ninja and ccache keep it incremental. The headers are only read and checked
# (-fsyntax-only, through cmake/AlvaneSyntaxOnly.sh): no code is written, which nothing links.
# Parsing Qt again for each header that reaches it would be the larger part of a cold two-core
# build, so such a header is compiled after a precompiled header made only of Qt headers it names
# itself, directly or through the project headers it includes (cmake/AlvaneHeaderOwners.py picks
# it): what those bring, the header brings on its own, so no include it lacks is supplied. A
# header that reaches no Qt header is compiled with nothing before it at all.
# ALVANE_HEADER_CHECK_SCOPE=changed (the test command's) checks only the headers a change since
# its base can have broken (cmake/AlvaneHeaderScope.py), chosen at each configure; "all" every one.
option(ALVANE_HEADER_CHECK "Compile every project header on its own as part of the build" OFF)
set(ALVANE_HEADER_CHECK_SCOPE all CACHE STRING "Headers the header check compiles: all, or changed (since the base)")
set_property(CACHE ALVANE_HEADER_CHECK_SCOPE PROPERTY STRINGS all changed)

function(alvane_header_check_register target)
  set_property(GLOBAL APPEND PROPERTY ALVANE_HEADER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY ALVANE_HEADER_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(alvane_header_check_all)
  get_property(targets GLOBAL PROPERTY ALVANE_HEADER_TARGETS)
  set(list_text "")
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} ALVANE_HEADER_DIR)
    get_target_property(srcs ${target} SOURCES)
    get_target_property(type ${target} TYPE)
    get_target_property(incs ${target} INCLUDE_DIRECTORIES)
    if(NOT incs)
      set(incs "")
    endif()
    set(abs_srcs)
    foreach(src IN LISTS srcs)
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
      if(abs MATCHES "^${CMAKE_SOURCE_DIR}/")
        list(APPEND abs_srcs ${abs})
      endif()
    endforeach()
    set(kind lib)
    if(type STREQUAL "EXECUTABLE")
      set(kind exe)
    endif()
    alvane_qt_level(${target} level)
    string(APPEND list_text "${target}\t${kind}\t${abs_srcs}\t${incs}\t${level}\n")
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/alvane_headers/targets.txt)
  file(WRITE ${list_file} "${list_text}")
  set(qt_dirs)
  foreach(module IN ITEMS Core Gui Widgets)
    string(TOLOWER ${module} lower)
    get_target_property(module_dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(d IN LISTS module_dirs)
      if(d MATCHES "/Qt${module}$")
        list(APPEND qt_dirs "${lower}=${d}")
      endif()
    endforeach()
  endforeach()
  # The changed scope compares how each header's check is compiled with how it was at the base,
  # configuring both trees with these settings (the compiler, the build type, the flags and the
  # project's options) when a build file changed.
  set(settings_text "-G\n${CMAKE_GENERATOR}\n")
  get_cmake_property(cache_vars CACHE_VARIABLES)
  foreach(var IN LISTS cache_vars)
    get_property(type CACHE ${var} PROPERTY TYPE)
    if(type STREQUAL "INTERNAL" OR type STREQUAL "STATIC")
      continue()
    endif()
    if(var MATCHES "^(ALVANE_|CMAKE_BUILD_TYPE$|CMAKE_(C|CXX)_(COMPILER|FLAGS)(_[A-Z]+)?$)"
       AND NOT var MATCHES "^ALVANE_HEADER_CHECK")
      string(APPEND settings_text "-D${var}=${${var}}\n")
    endif()
  endforeach()
  set(settings_file ${CMAKE_BINARY_DIR}/alvane_headers/settings.txt)
  file(WRITE ${settings_file} "${settings_text}")
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/AlvaneHeaderOwners.py ${list_file}
                          "${qt_dirs}" ${ALVANE_HEADER_CHECK_SCOPE} ${settings_file}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the header check could not place the headers")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  set(owners)
  foreach(line IN LISTS lines)
    if(line MATCHES "^PCH\t([0-9]+)\t([0-3])\t([^\t]+)\t(.*)$")
      # Kept before string(REGEX), which sets the match variables again.
      set(id ${CMAKE_MATCH_1})
      set(headers ${CMAKE_MATCH_3})
      set(pch_level_${id} ${CMAKE_MATCH_2})
      set(pch_owner_${id} ${CMAKE_MATCH_4})
      if(pch_owner_${id} STREQUAL "-")
        string(REGEX REPLACE "([^,]+)" "<\\1>" headers "${headers}")
        string(REPLACE "," ";" pch_headers_${id} "${headers}")
      else()
        set(pch_headers_${id} ${headers})
      endif()
    elseif(line MATCHES "^SCOPE\t(.*)$")
      message(STATUS "header check: ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^\t]+)\t([^\t]+)\t(qt|plain)\t([0-9]+|-)\t(.*)$")
      set(target ${CMAKE_MATCH_1})
      set(header ${CMAKE_MATCH_2})
      set(header_kind ${CMAKE_MATCH_3})
      set(pch ${CMAKE_MATCH_4})
      set(why "${CMAKE_MATCH_5}")
      if(NOT pch STREQUAL "-")
        set(header_kind qt${pch})
      endif()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
      set(stub ${CMAKE_BINARY_DIR}/alvane_headers/${rel}.cpp)
      # The reason a header of the changed scope is checked, which the launcher tells on a failure.
      set(text "#include \"${header}\"\n")
      if(why)
        string(APPEND text "// checked: ${why}\n")
      endif()
      set(old "")
      if(EXISTS ${stub})
        file(READ ${stub} old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${stub} "${text}")
      endif()
      list(APPEND owners ${target})
      list(APPEND kinds_${target} ${header_kind})
      list(APPEND stubs_${header_kind}_${target} ${stub})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES owners)
  # GCC takes a precompiled header only with the Qt modules' definitions it was made with: each
  # offered set is made once per module level of the targets that use it.
  set(qt_module_0 "")
  set(qt_module_1 Qt6::Core)
  set(qt_module_2 Qt6::Gui)
  set(qt_module_3 Qt6::Widgets)
  foreach(target IN LISTS owners)
    alvane_header_check_target(${target} ${target}_HeaderCheck "${stubs_plain_${target}}" "")
    alvane_header_check_target(${target} ${target}_HeaderCheckQt "${stubs_qt_${target}}" "")
    set(kinds ${kinds_${target}})
    list(REMOVE_DUPLICATES kinds)
    list(FILTER kinds INCLUDE REGEX "^qt[0-9]+$")
    if(NOT kinds)
      continue()
    endif()
    alvane_qt_level(${target} level)
    foreach(kind IN LISTS kinds)
      string(SUBSTRING ${kind} 2 -1 id)
      if(level LESS pch_level_${id})
        # Cannot happen while the owner links what its headers name; compiled alone it says so.
        alvane_header_check_target(${target} ${target}_HeaderCheck${kind} "${stubs_${kind}_${target}}" "")
        continue()
      endif()
      set(qt_pch AlvaneHeaderCheckPch${id}L${level})
      if(NOT TARGET ${qt_pch})
        file(WRITE ${CMAKE_BINARY_DIR}/alvane_headers/${qt_pch}.cpp "")
        add_library(${qt_pch} OBJECT ${CMAKE_BINARY_DIR}/alvane_headers/${qt_pch}.cpp)
        if(level GREATER 0)
          target_link_libraries(${qt_pch} PRIVATE ${qt_module_${level}})
        endif()
        if(NOT pch_owner_${id} STREQUAL "-")
          # A project header, compiled as its own header check compiles it.
          set(owner ${pch_owner_${id}})
          target_include_directories(${qt_pch} PRIVATE $<TARGET_PROPERTY:${owner},INCLUDE_DIRECTORIES>)
          target_compile_definitions(${qt_pch} PRIVATE $<TARGET_PROPERTY:${owner},COMPILE_DEFINITIONS>)
        endif()
        target_compile_options(${qt_pch} PRIVATE ${ALVANE_CHARSET} -O0 -g0 -w)
        set_target_properties(${qt_pch} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
          # An anchor is the first of its users to be checked: its failure says what to fix too.
          set_property(TARGET ${qt_pch} PROPERTY CXX_COMPILER_LAUNCHER
                       ${CMAKE_SOURCE_DIR}/cmake/AlvaneSyntaxOnly.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
        endif()
        target_precompile_headers(${qt_pch} PRIVATE ${pch_headers_${id}})
      endif()
      alvane_header_check_target(${target} ${target}_HeaderCheck${kind} "${stubs_${kind}_${target}}" ${qt_pch})
    endforeach()
  endforeach()
endfunction()

# The highest Qt module TARGET links, directly or through its libraries: 0 none, 1 Core, 2 Gui,
# 3 Widgets.
function(alvane_qt_level target out_var)
  alvane_qt_modules(${target} modules)
  set(level 0)
  foreach(module IN ITEMS Core Gui Widgets)
    if(module IN_LIST modules)
      math(EXPR level "${level} + 1")
    endif()
  endforeach()
  set(${out_var} ${level} PARENT_SCOPE)
endfunction()

# The Qt modules of Core, Gui, Widgets and Test that TARGET links, directly or through its
# libraries; the OpenGL ones count as what they build on.
function(alvane_qt_modules target out_var)
  set(modules)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo item)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Widgets|OpenGLWidgets)$")
      list(APPEND modules Core Gui Widgets)
    elseif(item MATCHES "^Qt6::(Gui|OpenGL)$")
      list(APPEND modules Core Gui)
    elseif(item MATCHES "^Qt6::(Core|Test)$")
      list(APPEND modules Core ${CMAKE_MATCH_1})
    endif()
    get_target_property(type ${item} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${item} LINK_LIBRARIES)
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
    get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND todo ${libs})
    endif()
  endwhile()
  if(modules)
    list(REMOVE_DUPLICATES modules)
  endif()
  set(${out_var} "${modules}" PARENT_SCOPE)
endfunction()

# One object library compiling STUBS with TARGET's settings, after the precompiled header of PCH
# when one is given.
function(alvane_header_check_target target check stubs pch)
  if(NOT stubs)
    return()
  endif()
  add_library(${check} OBJECT ${stubs})
  # The target's settings with those its libraries hand on. The verdict is whether the header
  # compiles: its warnings are the build's business (and Qt's folders come out of the expression
  # as ordinary ones, whose warnings are not ours).
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS> -O0 -g0 -w)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set_property(TARGET ${check} PROPERTY CXX_COMPILER_LAUNCHER
                 ${CMAKE_SOURCE_DIR}/cmake/AlvaneSyntaxOnly.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  if(pch)
    target_precompile_headers(${check} REUSE_FROM ${pch})
  else()
    set_target_properties(${check} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
  add_dependencies(alvane_header_check ${check})
endfunction()

if(ALVANE_HEADER_CHECK)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/cmake/AlvaneHeaderOwners.py ${CMAKE_SOURCE_DIR}/cmake/AlvaneHeaderScope.py
               ${CMAKE_SOURCE_DIR}/cmake/AlvaneChanges.py)
  add_custom_target(alvane_header_check)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL alvane_header_check_all)
endif()

function(alvane_common target)
  target_compile_options(${target} PRIVATE ${ALVANE_WARNINGS} ${ALVANE_CHARSET})
  alvane_pch_add(${target} core)
  if(ALVANE_HEADER_CHECK)
    alvane_header_check_register(${target})
  endif()
  if(ALVANE_UNITY AND Python3_Interpreter_FOUND)
    alvane_unity_register(${target})
  endif()
endfunction()

# alvane_library(NAME [SOURCES...]) : a shared library from the folder's *.cpp unless sources are given.
function(alvane_library name)
  set(srcs ${ARGN})
  if(NOT srcs)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT srcs)
    # A deliverable whose folder has no code yet still links, so the folders after it build.
    set(srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  alvane_common(${name})
endfunction()

# alvane_tests(NAME LIBS...) : one GoogleTest executable from tests/*.cpp, registered with CTest.
function(alvane_tests name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock Qt6::Test Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    ALVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    ALVANE_BIN_DIR="${ALVANE_BIN_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  alvane_common(${name})
  alvane_pch_add(${name} gtest)
  alvane_test_suites(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Qt headers that the files of a Qt-heavy deliverable mostly include; alvane_qt_pch(TARGET [WIDGETS])
# adds them (and with WIDGETS the widget headers) to the target's precompiled header. Headless
# deliverables leave it out, so no widget header reaches them.
set(ALVANE_PCH_QT <QByteArray> <QCoreApplication> <QDir> <QFile> <QImage> <QObject> <QString> <QVector>)
set(ALVANE_PCH_WIDGETS <QApplication> <QDialog> <QWidget>)
set(ALVANE_PCH_SET_qt ${ALVANE_PCH_QT})
set(ALVANE_PCH_SET_widgets ${ALVANE_PCH_WIDGETS})

function(alvane_qt_pch target)
  if(NOT TARGET ${target})
    return()
  endif()
  alvane_pch_add(${target} qt)
  if("WIDGETS" IN_LIST ARGN)
    alvane_pch_add(${target} widgets)
  endif()
endfunction()

# alvane_xcb_tests(TARGET FILTER [SCREEN WxHxD] [NAME suffix]): the cases of TARGET that FILTER (a GoogleTest filter) names, once
# more on an X server of their own with a window manager (scripts/xcb-run.sh), as one test labelled
# "xcb": a pane over the drawing or a form cut off shows only there. scripts/test.sh runs the label
# after the offscreen run. NAME tells apart several such tests of one target (TARGET.UnderXcb.suffix),
# each on its own server, so that ctest runs them side by side.
function(alvane_xcb_tests target filter)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SCREEN;NAME" "")
  if(NOT TARGET ${target})
    return()
  endif()
  if(NOT arg_SCREEN)
    set(arg_SCREEN 1600x1000x24)
  endif()
  set(test ${target}.UnderXcb)
  if(arg_NAME)
    string(APPEND test .${arg_NAME})
  endif()
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND} -E env ALVANE_XCB_SCREEN=${arg_SCREEN}
            ${CMAKE_SOURCE_DIR}/scripts/xcb-run.sh $<TARGET_FILE:${target}> --gtest_filter=${filter}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${test} PROPERTIES LABELS xcb TIMEOUT 1200
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]" SKIP_REGULAR_EXPRESSION "xcb-run: [A-Za-z]+ is missing")
endfunction()
