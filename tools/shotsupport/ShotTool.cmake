# The tools that drive the running program under an X server share the library here, and
# are declared with sortivo_shot_tool(). Each tool's folder includes this file once.

find_package(X11 REQUIRED COMPONENTS Xtst)
if(NOT TARGET sortivo_shotsupport)
  add_library(sortivo_shotsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ShotSupport.h ${CMAKE_CURRENT_LIST_DIR}/ShotSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XKeyboard.h ${CMAKE_CURRENT_LIST_DIR}/XKeyboard.cpp)
  target_include_directories(sortivo_shotsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(sortivo_shotsupport PUBLIC Qt6::Widgets PRIVATE sortivo_core sortivo_db X11::X11 X11::Xtst)
endif()

# sortivo_shot_tool(TARGET src... LIBS lib... [OUT folder] [TEST name TIMEOUT seconds]):
# a program on the staged application folder (SHOTS_APP_DIR), built after the staging.
# OUT is its picture folder under the build (SHOTS_DEFAULT_DIR); TEST registers it with
# CTest, run on a virtual screen by xvfb-run.
function(sortivo_shot_tool target)
  cmake_parse_arguments(S "" "OUT;TEST;TIMEOUT" "LIBS" ${ARGN})
  add_executable(${target} ${S_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE sortivo_shotsupport ${S_LIBS} Qt6::Widgets)
  target_compile_definitions(${target} PRIVATE SHOTS_APP_DIR="${SORTIVO_APP_DIR}")
  if(S_OUT)
    target_compile_definitions(${target} PRIVATE SHOTS_DEFAULT_DIR="${CMAKE_BINARY_DIR}/${S_OUT}")
  endif()
  foreach(staging sortivo_assets sortivo_templates)
    if(TARGET ${staging})
      add_dependencies(${target} ${staging})
    endif()
  endforeach()

  find_program(XVFB_RUN xvfb-run)
  if(S_TEST AND XVFB_RUN)
    add_test(NAME ${S_TEST}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                     $<TARGET_FILE:${target}> --out ${CMAKE_BINARY_DIR}/${S_OUT})
    set_tests_properties(${S_TEST} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=xcb TIMEOUT ${S_TIMEOUT})
  endif()
endfunction()
