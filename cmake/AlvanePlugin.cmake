# The plug-in families. A plug-in is a static library of its code, which its tests link, and the
# module the program loads by path, which holds only the exported entry: so the tests drive the very
# code the plug-in carries. The calculation and command plug-ins are each one call of the builders
# below; a plug-in's own extras stand beside its call.

# alvane_plugin_core(NAME LIBS...): NAMECore, the widget-free half from core/ and report/; report/
# joins the include path when it has headers of its own.
function(alvane_plugin_core name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/core/*.cpp ${dir}/core/*.h ${dir}/report/*.cpp ${dir}/report/*.h)
  file(GLOB report_headers ${dir}/report/*.h)
  add_library(${name}Core STATIC ${srcs})
  target_include_directories(${name}Core PUBLIC ${dir}/core)
  if(report_headers)
    target_include_directories(${name}Core PUBLIC ${dir}/report)
  endif()
  target_link_libraries(${name}Core PUBLIC ${ARGN})
  # Linked into the plug-in module.
  set_target_properties(${name}Core PROPERTIES POSITION_INDEPENDENT_CODE ON)
  alvane_common(${name}Core)
endfunction()

# alvane_plugin_ui(NAME LIBS...): NAMEUi, the grids, dialogs and commands from ui/ but the entry.
function(alvane_plugin_ui name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  list(FILTER srcs EXCLUDE REGEX ".*/${name}Entry\\.cpp$")
  add_library(${name}Ui STATIC ${srcs})
  target_include_directories(${name}Ui PUBLIC ${dir}/ui)
  target_link_libraries(${name}Ui PUBLIC ${ARGN})
  set_target_properties(${name}Ui PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  alvane_common(${name}Ui)
endfunction()

# alvane_plugin_module(NAME LIB ENTRY): the plug-in itself, named without the "lib" prefix since
# the program finds it by its name.
function(alvane_plugin_module name lib entry)
  add_library(${name} MODULE ${entry})
  target_link_libraries(${name} PRIVATE ${lib})
  set_target_properties(${name} PROPERTIES PREFIX "")
  alvane_common(${name})
endfunction()

# alvane_plugin_in_process(TESTS PLUGIN): the end-to-end cases of TESTS start the real program
# in-process, which loads PLUGIN (its path in <PLUGIN>_PLUGIN) from the program folder with the
# command lists the build ships there.
function(alvane_plugin_in_process tests plugin)
  if(NOT TARGET ${tests} OR NOT TARGET VCadCore)
    return()
  endif()
  target_link_libraries(${tests} PRIVATE VCadCore)
  target_include_directories(${tests} PRIVATE ${CMAKE_SOURCE_DIR}/VCad/tests)
  add_dependencies(${tests} ${plugin})
  if(TARGET VCadLists)
    add_dependencies(${tests} VCadLists)
  endif()
  string(TOUPPER ${plugin} upper)
  target_compile_definitions(${tests} PRIVATE ${upper}_PLUGIN="$<TARGET_FILE:${plugin}>")
  alvane_xcb_tests(${tests} "*EndToEnd*")
endfunction()

# alvane_plugin_gtest(NAME SOURCES... LIBS... INCLUDES... DEFINITIONS...): a test program of its
# own beside the unit tests, run headless from the tests folder. Unlike alvane_tests it takes
# GoogleTest from the libraries it is given; it shares the widget tests' precompiled header.
function(alvane_plugin_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;INCLUDES;DEFINITIONS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_include_directories(${name} PRIVATE ${arg_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  alvane_common(${name})
  alvane_pch_add(${name} gtest)
  alvane_qt_pch(${name} WIDGETS)
  alvane_test_suites(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# alvane_calc_plugin(NAME [CORE_LIBS libs...] [UI_LIBS libs...] [TEST_INCLUDES dirs...]
#                    [E2E_DEFINITIONS defs...] [TESTS_WITH_UI] [NO_PRINTER])
# A calculation plug-in on the calculation frame: NAMECore (core/, report/), NAMEUi (ui/), the
# module NAME from ui/NAMEEntry.cpp, and its tests:
#   NAMETests      tests/*.cpp over the core; with TESTS_WITH_UI over the Ui too, carrying the
#                  end-to-end cases in-process;
#   NAMEUiTests    tests/ui/*.cpp, the Ui driven headless;
#   NAMEE2ETests   tests/e2e/*.cpp, through the real program: a program of its own, so that the
#                  headless tests do not wait for the whole program to build.
# CORE_LIBS replaces the core's libraries (VSurvCompCore VDocMgr VShape VMath VUtil); UI_LIBS are
# linked by the Ui right after the core; TEST_INCLUDES follow the frame's test fixtures in
# NAMETests; E2E_DEFINITIONS join those of NAMEE2ETests. The tests print sheets to PDF through Qt's
# printer; with NO_PRINTER only NAMEUiTests link it.
function(alvane_calc_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TESTS_WITH_UI;NO_PRINTER" ""
                        "CORE_LIBS;UI_LIBS;TEST_INCLUDES;E2E_DEFINITIONS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT arg_CORE_LIBS)
    set(arg_CORE_LIBS VSurvCompCore VDocMgr VShape VMath VUtil)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
  set(printer Qt6::PrintSupport)
  if(arg_NO_PRINTER)
    set(printer "")
  endif()
  string(TOUPPER ${name} upper)

  alvane_plugin_core(${name} ${arg_CORE_LIBS})
  if(TARGET VCadUi AND TARGET VCadOps AND EXISTS ${dir}/ui/${name}Entry.cpp)
    alvane_plugin_ui(${name} ${name}Core ${arg_UI_LIBS} VSurvComp VCadOps VCadUi VCadDoc VCanvas VWidget VGdb)
    alvane_qt_pch(${name}Ui WIDGETS)
    alvane_plugin_module(${name} ${name}Ui ${dir}/ui/${name}Entry.cpp)

    file(GLOB ui_test_srcs CONFIGURE_DEPENDS ${dir}/tests/ui/*.cpp)
    if(ui_test_srcs)
      alvane_plugin_gtest(${name}UiTests SOURCES ${ui_test_srcs}
        LIBS ${name}Ui VTestMain GTest::gtest Qt6::Test Qt6::PrintSupport Threads::Threads
        INCLUDES ${CMAKE_SOURCE_DIR}/VSurvComp/tests ${dir}/tests
        DEFINITIONS ALVANE_BIN_DIR="${ALVANE_BIN_DIR}" ALVANE_TEST_DATA="${dir}/tests/data")
    endif()
    file(GLOB e2e_srcs CONFIGURE_DEPENDS ${dir}/tests/e2e/*.cpp)
    if(e2e_srcs AND TARGET VCadCore)
      alvane_plugin_gtest(${name}E2ETests SOURCES ${e2e_srcs}
        LIBS VCadCore ${name}Ui VTestMain GTest::gtest Qt6::Test ${printer} Threads::Threads
        INCLUDES ${CMAKE_SOURCE_DIR}/VCad/tests ${CMAKE_SOURCE_DIR}/VSurvComp/tests ${dir}/tests
        DEFINITIONS ${upper}_PLUGIN="$<TARGET_FILE:${name}>" ALVANE_BIN_DIR="${ALVANE_BIN_DIR}"
                    ${arg_E2E_DEFINITIONS})
      add_dependencies(${name}E2ETests ${name})
      if(TARGET VCadLists)
        add_dependencies(${name}E2ETests VCadLists)
      endif()
      alvane_xcb_tests(${name}E2ETests "*")
    endif()
  endif()

  if(arg_TESTS_WITH_UI AND TARGET ${name}Ui)
    alvane_tests(${name}Tests ${name}Ui ${name}Core VTestMain)
  else()
    alvane_tests(${name}Tests ${name}Core VTestMain)
  endif()
  if(NOT TARGET ${name}Tests)
    return()
  endif()
  set(includes ${CMAKE_SOURCE_DIR}/VSurvComp/tests ${arg_TEST_INCLUDES})
  if(NOT arg_TESTS_WITH_UI)
    list(APPEND includes ${dir}/tests)
  endif()
  target_include_directories(${name}Tests PRIVATE ${includes})
  target_link_libraries(${name}Tests PRIVATE ${printer})
  if(arg_TESTS_WITH_UI AND TARGET ${name}Ui)
    alvane_plugin_in_process(${name}Tests ${name})
  endif()
endfunction()

# alvane_traverse_plugin(NAME [TEST_LIBS libs...]): a traverse plug-in, its command table
# ui/NAMECmds.cpp over the traverse family (VPolygonBase) and the module. NAMETests links
# TEST_LIBS after the table (VPolygonBaseUi VPolygonBaseCore VSurvDataCore unless given), shares
# the traverse fixtures of VPolygonCalc/tests, and carries the end-to-end cases in-process.
function(alvane_traverse_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TEST_LIBS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT (TARGET VCadUi AND TARGET VCadOps AND EXISTS ${dir}/ui/${name}Entry.cpp))
    return()
  endif()
  if(NOT arg_TEST_LIBS)
    set(arg_TEST_LIBS VPolygonBaseUi VPolygonBaseCore VSurvDataCore)
  endif()
  add_library(${name}Ui STATIC ${dir}/ui/${name}Cmds.cpp ${dir}/ui/${name}Cmds.h)
  target_include_directories(${name}Ui PUBLIC ${dir}/ui)
  target_link_libraries(${name}Ui PUBLIC VPolygonBaseUi)
  set_target_properties(${name}Ui PROPERTIES POSITION_INDEPENDENT_CODE ON)
  alvane_common(${name}Ui)
  alvane_plugin_module(${name} ${name}Ui ${dir}/ui/${name}Entry.cpp)

  alvane_tests(${name}Tests ${name}Ui ${arg_TEST_LIBS} VTestMain)
  if(TARGET ${name}Tests)
    find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
    target_include_directories(${name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/VSurvComp/tests
                               ${CMAKE_SOURCE_DIR}/vcmpcalc/VPolygonCalc/tests)
    target_link_libraries(${name}Tests PRIVATE Qt6::PrintSupport)
    alvane_plugin_in_process(${name}Tests ${name})
  endif()
endfunction()

# alvane_cmd_plugin(NAME [LIBRARY lib] [LIBS libs...] [VIEW_FIXTURE]): a drawing-command plug-in:
# the static library LIBRARY (NAMECore unless given) from the folder's own files but the entry,
# the module NAME from NAMEEntry.cpp, and NAMETests over the library, carrying the end-to-end
# cases in-process. LIBS are the library's (VCadOps VCadDoc VCanvas VDocMgr VGdb VShape VMath
# VUtil unless given); the plug-in joins the build once all of them are configured. VIEW_FIXTURE
# gives the tests the command base's document fixture on a real view.
function(alvane_cmd_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "VIEW_FIXTURE" "LIBRARY" "LIBS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT arg_LIBRARY)
    set(arg_LIBRARY ${name}Core)
  endif()
  if(NOT arg_LIBS)
    set(arg_LIBS VCadOps VCadDoc VCanvas VDocMgr VGdb VShape VMath VUtil)
  endif()
  foreach(lib IN LISTS arg_LIBS)
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER srcs EXCLUDE REGEX ".*/${name}Entry\\.cpp$")
  add_library(${arg_LIBRARY} STATIC ${srcs})
  target_include_directories(${arg_LIBRARY} PUBLIC ${dir})
  target_link_libraries(${arg_LIBRARY} PUBLIC ${arg_LIBS})
  set_target_properties(${arg_LIBRARY} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  alvane_common(${arg_LIBRARY})
  alvane_plugin_module(${name} ${arg_LIBRARY} ${dir}/${name}Entry.cpp)

  alvane_tests(${name}Tests ${arg_LIBRARY} VTestMain)
  if(arg_VIEW_FIXTURE AND TARGET ${name}Tests)
    target_include_directories(${name}Tests PRIVATE ${CMAKE_SOURCE_DIR}/vcanvas/tests
                               ${CMAKE_SOURCE_DIR}/vcmpmain/VCadOps/tests)
  endif()
  alvane_plugin_in_process(${name}Tests ${name})
endfunction()
