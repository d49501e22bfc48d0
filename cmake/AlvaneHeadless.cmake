# The headless core: libraries that a batch tool or a test may load without any window. None of
# them may need Qt Widgets, however indirectly. Two views of the same rule are checked by one test:
# the link closure CMake declares (written here, at configure time, so static libraries count too)
# and the libraries the built files really load (read by the test from the binaries).

set(ALVANE_CORE_TARGETS VPlatform VUtil VSysEnv VMath VShape VGdb VCadDoc VDxf VDocMgr)
# The calculation libraries and the computing halves of the calculation plug-ins.
foreach(core IN ITEMS VSurvCompCore VPolygonBaseCore VIntersectCalcCore VCoordCalcCore VPerpCalcCore VStakeCalcCore VAreaCalcCore VShiftCalcCore)
  if(TARGET ${core})
    list(APPEND ALVANE_CORE_TARGETS ${core})
  endif()
endforeach()
if(TARGET VRouteCalcCore)
  list(APPEND ALVANE_CORE_TARGETS VRouteCalcCore)
endif()

# The 3D viewer's readers and geometry.
if(TARGET Alvane3DCore)
  list(APPEND ALVANE_CORE_TARGETS Alvane3DCore)
endif()

# The figures and mesh parameters of the setup commands.
if(TARGET VSetupCmdsCore)
  list(APPEND ALVANE_CORE_TARGETS VSetupCmdsCore)
endif()

# The DXF conversions of the DXF plug-in.
if(TARGET VDxfCmdsCore)
  list(APPEND ALVANE_CORE_TARGETS VDxfCmdsCore)
endif()

# The area and slope calculation records.
if(TARGET VSurvDataCore)
  list(APPEND ALVANE_CORE_TARGETS VSurvDataCore)
endif()

# Sets out_var to the chain "a -> b -> Qt6::Widgets" when target's declared closure holds the
# widgets; seen_var names the targets already walked.
function(alvane_widget_chain target chain out_var seen_var)
  set(seen ${${seen_var}})
  if(target IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  set(${seen_var} ${seen} PARENT_SCOPE)
  get_target_property(real ${target} ALIASED_TARGET)
  if(real)
    set(target ${real})
  endif()
  if(target STREQUAL "Qt6::Widgets")
    set(${out_var} "${chain}" PARENT_SCOPE)
    return()
  endif()
  set(items)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND items ${iface})
  endif()
  foreach(item IN LISTS items)
    # Names inside generator expressions ($<LINK_ONLY:X>, $<$<CONFIG:Debug>:X>) count as well.
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
    foreach(name IN LISTS names)
      if(TARGET ${name})
        alvane_widget_chain(${name} "${chain} -> ${name}" found seen)
        if(found)
          set(${out_var} "${found}" PARENT_SCOPE)
          set(${seen_var} ${seen} PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${seen_var} ${seen} PARENT_SCOPE)
endfunction()

set(report "")
set(files)
foreach(target IN LISTS ALVANE_CORE_TARGETS)
  if(NOT TARGET ${target})
    string(APPEND report "${target}: not a target of this build\n")
    continue()
  endif()
  set(found "")
  set(seen "")
  alvane_widget_chain(${target} "${target}" found seen)
  if(found)
    string(APPEND report "${target}: Qt Widgets in its declared link closure: ${found}\n")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    list(APPEND files $<TARGET_FILE:${target}>)
  endif()
endforeach()
set(ALVANE_HEADLESS_REPORT ${CMAKE_BINARY_DIR}/headless-core.txt)
file(WRITE ${ALVANE_HEADLESS_REPORT} "${report}")

add_test(NAME CoreLinksNoWidgets
  COMMAND ${CMAKE_COMMAND} -DREPORT=${ALVANE_HEADLESS_REPORT} -P ${CMAKE_SOURCE_DIR}/cmake/VNoWidgetsCheck.cmake
          -- ${files})
# The check itself must see widgets where they are, or a broken reader would pass everything.
if(TARGET VWidget)
  add_test(NAME CoreLinksNoWidgetsSeesWidgets
    COMMAND ${CMAKE_COMMAND} -P ${CMAKE_SOURCE_DIR}/cmake/VNoWidgetsCheck.cmake -- $<TARGET_FILE:VWidget>)
  set_tests_properties(CoreLinksNoWidgetsSeesWidgets PROPERTIES
    PASS_REGULAR_EXPRESSION "libVWidget\\.so: Qt Widgets in its link closure")
endif()
