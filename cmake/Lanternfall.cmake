# Helpers shared by every folder's CMakeLists.txt.

# LANTERNFALL_MODULES (a list of folder names, empty = all) limits the build to those folders and
# the base platform modules: a developer working on one module configures only what it needs.
set(LANTERNFALL_BASE_MODULES log random events json layers support)
function(lanternfall_module_selected folder result)
  get_filename_component(leaf ${folder} NAME)
  if(NOT LANTERNFALL_MODULES OR leaf IN_LIST LANTERNFALL_MODULES OR leaf IN_LIST LANTERNFALL_BASE_MODULES)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
function(lanternfall_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      lanternfall_module_selected(${child} selected)
      if(selected)
        add_subdirectory(${child})
      endif()
    endif()
  endforeach()
endfunction()

# lanternfall_library(NAME SOURCES ... DEPS ...): a static library whose headers are included
# from src/ ("platform/scene/Node.h").
function(lanternfall_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    lanternfall_use_pch(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lanternfall_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, registered with CTest.
function(lanternfall_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lf_test_support GTest::gtest GTest::gmock)
  lanternfall_use_pch(${name} TEST)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LANTERNFALL_CONTENT=${PROJECT_SOURCE_DIR}/content;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    TIMEOUT 600)
endfunction()

# lanternfall_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable, run by `make bench`.
function(lanternfall_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  lanternfall_use_pch(${name})
  set_property(GLOBAL APPEND PROPERTY LANTERNFALL_BENCHES ${name})
endfunction()
