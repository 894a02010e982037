# Precompiled headers: the standard, glm and nlohmann/json headers nearly every source parses (and
# GoogleTest for the tests) are compiled once per configuration and reused by every library, test
# and benchmark: they are nine tenths of what a source reads.
#
# Two hosts carry them: lf_pch for libraries and benchmarks, lf_pch_test (the same headers and
# GoogleTest) for the tests and their support libraries. GCC uses a precompiled header only when the
# source using it has the same optimisation and sanitizer flags and defines every macro the header
# was built with, to the same value (it may define more): so the flags live at the top level for
# the whole tree, the hosts define nothing of their own (GLM_ENABLE_EXPERIMENTAL stays with the
# folders that use glm's extensions), and -Winvalid-pch names any source that falls back to parsing
# the headers itself. No SDL, OpenGL, SQLite, Recast or stb header belongs here: they would reach
# the game folders.
#
# -DLANTERNFALL_PCH=OFF builds without them; do that once after adding includes, since a source that
# forgot one of these headers compiles with the precompiled set but not without it.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT LANTERNFALL_FUZZ)
  set(lanternfall_pch_default ON)
else()
  # Not set up for clang (the fuzz build): it stops on a precompiled header built with other flags
  # instead of falling back, and the fuzz targets add sanitizer flags of their own.
  set(lanternfall_pch_default OFF)
endif()
option(LANTERNFALL_PCH "Share precompiled standard, glm, json and GoogleTest headers" ${lanternfall_pch_default})

set(LANTERNFALL_PCH_HEADERS
  <algorithm> <array> <cassert> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <deque> <filesystem> <fstream> <functional> <initializer_list> <iterator>
  <limits> <map> <memory> <numbers> <numeric> <optional> <random> <set> <span> <sstream> <string>
  <string_view> <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <glm/common.hpp> <glm/geometric.hpp> <glm/mat3x3.hpp> <glm/mat4x4.hpp> <glm/matrix.hpp>
  <glm/trigonometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
  <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp>)
set(LANTERNFALL_PCH_TEST_HEADERS ${LANTERNFALL_PCH_HEADERS} <gtest/gtest.h>)

if(LANTERNFALL_PCH)
  add_compile_options(-Winvalid-pch)
  set(host_source ${CMAKE_BINARY_DIR}/pch/PrecompiledHost.cpp)
  file(CONFIGURE OUTPUT ${host_source} CONTENT "// Only carries the precompiled headers.\n")

  add_library(lf_pch OBJECT ${host_source})
  target_link_libraries(lf_pch PRIVATE glm::glm nlohmann_json::nlohmann_json)
  target_precompile_headers(lf_pch PRIVATE ${LANTERNFALL_PCH_HEADERS})

  if(LANTERNFALL_TESTS)
    add_library(lf_pch_test OBJECT ${host_source})
    target_link_libraries(lf_pch_test PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest)
    target_precompile_headers(lf_pch_test PRIVATE ${LANTERNFALL_PCH_TEST_HEADERS})
  endif()
endif()

# Sources with compile options of their own (an optimised file in the Debug build) would be refused
# the shared header and warn; they parse the headers themselves. Runs at the end of the folder, after
# its CMakeLists.txt has set those options.
function(lanternfall_pch_skip_own_options target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_source_file_property(options ${source} COMPILE_OPTIONS)
    if(options)
      set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# lanternfall_use_pch(TARGET [TEST]): TARGET reuses the shared precompiled headers; TEST picks the
# set with GoogleTest.
function(lanternfall_use_pch target)
  if(NOT LANTERNFALL_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(ARG_TEST)
    target_precompile_headers(${target} REUSE_FROM lf_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM lf_pch)
  endif()
  # Arguments of a deferred call are read when it runs: the name goes in now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL lanternfall_pch_skip_own_options [[${target}]])")
endfunction()
