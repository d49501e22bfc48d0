# Helpers every deliverable folder uses, so that flags, precompiled headers and tests stay alike.

set(ALVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Narrow literals are Shift-JIS in the binary, as the system stores its text.
set(ALVANE_CHARSET -finput-charset=UTF-8 -fexec-charset=CP932)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang has no -fexec-charset=CP932: only for the libFuzzer build, whose narrow literals stay
  # UTF-8 on both sides of every reader and writer (fuzz/README.md).
  set(ALVANE_CHARSET "")
endif()

set(ALVANE_PCH_CORE <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <map> <memory> <string> <utility> <vector>)

function(alvane_common target)
  target_compile_options(${target} PRIVATE ${ALVANE_WARNINGS} ${ALVANE_CHARSET})
  target_precompile_headers(${target} PRIVATE ${ALVANE_PCH_CORE})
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

# alvane_plugin(NAME) : a command plug-in loaded by path, exporting VCadExtCmdEntry.
function(alvane_plugin name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} MODULE ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON PREFIX "")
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
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Qt headers that the files of a Qt-heavy deliverable mostly include; alvane_qt_pch(TARGET [WIDGETS])
# adds them (and with WIDGETS the widget headers) to the target's precompiled header. Headless
# deliverables leave it out, so no widget header reaches them.
set(ALVANE_PCH_QT <QByteArray> <QCoreApplication> <QDir> <QFile> <QImage> <QObject> <QString> <QVector>)
set(ALVANE_PCH_WIDGETS <QApplication> <QDialog> <QWidget>)

function(alvane_qt_pch target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ALVANE_PCH_QT})
  if("WIDGETS" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE ${ALVANE_PCH_WIDGETS})
  endif()
endfunction()
