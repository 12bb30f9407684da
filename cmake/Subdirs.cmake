# Every folder below `parent` that has a CMakeLists.txt joins the build, so a new
# module needs no edit of a shared file. SORTIVO_MODULES (a list of folder names)
# narrows a build to some modules, for working on one part alone.
set(SORTIVO_MODULES "" CACHE STRING "Only these module folders (empty: all)")

function(sortivo_module_wanted name out)
  if(SORTIVO_MODULES STREQUAL "" OR name STREQUAL "support" OR name IN_LIST SORTIVO_MODULES)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(sortivo_add_subdirs parent)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${parent}
       ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    sortivo_module_wanted(${child} wanted)
    if(wanted AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
      add_subdirectory(${parent}/${child})
    endif()
  endforeach()
endfunction()

function(sortivo_add_subdirs_if dir)
  sortivo_module_wanted(${dir} wanted)
  if(wanted AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# sortivo_test(NAME [GUI] src... LIBS lib...): a GoogleTest program registered with CTest.
# GUI gives it a main() that creates a QApplication first. Tests run headless on Qt's
# offscreen platform, with the fixtures folder known.
function(sortivo_test name)
  cmake_parse_arguments(T "GUI" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE sortivo_gui_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SORTIVO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SORTIVO_APP_DIR="${SORTIVO_APP_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# sortivo_bench(NAME src... LIBS lib...): a Google Benchmark program (built, not run by CI).
function(sortivo_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  add_executable(${name} ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE SORTIVO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()
