# Helpers shared by every target of the tree.

# The warning set of every target: conversions that may change a value, old-style casts, a
# virtual hidden by an overload, and in the code outside tests a dereference the optimiser sees
# may be null (tests dereference what they looked up and checked a line before; the sanitized
# tree catches a wrong one). CI makes them errors (DAYMERGE_WERROR). Clang's -Wconversion also
# reports sign conversions, which g++ leaves out in C++; both compilers check the same set.
option(DAYMERGE_WERROR "Treat warnings as errors (CI)" OFF)
set(DAYMERGE_TEST_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wconversion -Wold-style-cast
    -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND DAYMERGE_TEST_WARNINGS -Wno-sign-conversion)
endif()
if(DAYMERGE_WERROR)
    list(APPEND DAYMERGE_TEST_WARNINGS -Werror)
endif()
# GoogleTest's parameter-name lambdas shadow its own locals; the warning says nothing about ours
# there, so the tests leave the shadowing warning out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(DAYMERGE_WARNINGS ${DAYMERGE_TEST_WARNINGS} -Wshadow=local -Wnull-dereference)
else()
    set(DAYMERGE_WARNINGS ${DAYMERGE_TEST_WARNINGS} -Wshadow-uncaptured-local -Wnull-dereference)
endif()

option(DAYMERGE_PCH "Precompile the heavy third-party headers (faster clean builds)" ON)

# Headers that almost every unit of a target includes; precompiling them saves most of a clean
# build on a small machine.
function(daymerge_precompile target)
    if(NOT DAYMERGE_PCH)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <vector>
        ${ARGN})
endfunction()

if(DAYMERGE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The libFuzzer targets of fuzz/, one per parser of outside text (fuzz/run.sh lists them too).
set(DAYMERGE_FUZZ_TARGETS
    config_text variant_list settings_asset style_asset ui_looks device_profiles script duration stored_settings)

# Every library of a fuzz build reports its coverage to libFuzzer; only the fuzz targets link
# its driver (fuzz/CMakeLists.txt). Clang 14 cannot emit the function-type check beside the
# coverage counters of some inline functions ("Cannot represent a difference across sections"),
# so that one check of the undefined-behaviour set stays off here.
if(DAYMERGE_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# daymerge_add_library(<name> DIR <dir> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# One library per layer or module: <dir>/include is public, <dir>/src private. Only the targets
# named in DEPS are visible to it, so an include across the layering fails to build.
function(daymerge_add_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/src/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/include/*.h)
    if(NOT sources)
        # A library whose sources are still to come builds from an empty unit.
        set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_placeholder.cpp)
        file(WRITE ${placeholder} "// placeholder\n")
        set(sources ${placeholder})
    endif()
    add_library(daymerge_${name} STATIC ${sources} ${headers})
    add_library(daymerge::${name} ALIAS daymerge_${name})
    target_include_directories(daymerge_${name} PUBLIC ${ARG_DIR}/include PRIVATE ${ARG_DIR}/src)
    target_compile_options(daymerge_${name} PRIVATE ${DAYMERGE_WARNINGS})
    target_link_libraries(daymerge_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(TARGET nlohmann_json::nlohmann_json AND NOT name STREQUAL "events")
        daymerge_precompile(daymerge_${name} <nlohmann/json.hpp> <spdlog/spdlog.h>)
    else()
        daymerge_precompile(daymerge_${name})
    endif()
endfunction()

# daymerge_add_test(<name> DIR <dir> LIBS <targets...> [LONG <test names...>])
# One GoogleTest executable per folder of tests/, each of its tests registered with CTest on its
# own, so a hang fails that test alone (after DAYMERGE_TEST_TIMEOUT seconds) and the report names
# it. Tests named in LONG get the label "long" and DAYMERGE_LONG_TEST_TIMEOUT instead; every
# test carries the folder's name as a label. A folder without tests yet adds nothing.
set(DAYMERGE_TEST_TIMEOUT 120 CACHE STRING "Seconds one test may take before CTest stops it")
set(DAYMERGE_LONG_TEST_TIMEOUT 900 CACHE STRING "Seconds a test labelled long may take")
function(daymerge_add_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS;LONG" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestResources.cpp)
    target_compile_options(${name}_tests PRIVATE ${DAYMERGE_TEST_WARNINGS})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    # Where the build packages the resources, so a test binary run by hand finds them too.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/TestResources.cpp TARGET_DIRECTORY ${name}_tests
        PROPERTIES COMPILE_DEFINITIONS "DAYMERGE_TEST_RESOURCES=\"${DAYMERGE_RESOURCE_DIR}\"")
    target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    add_dependencies(${name}_tests daymerge_resources)
    daymerge_precompile(${name}_tests <gtest/gtest.h> <gmock/gmock.h>)
    set(long_filter "")
    foreach(test ${ARG_LONG})
        add_test(NAME ${test} COMMAND ${name}_tests --gtest_filter=${test} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${test} PROPERTIES TIMEOUT ${DAYMERGE_LONG_TEST_TIMEOUT} LABELS "${name};long")
        string(APPEND long_filter ":${test}")
    endforeach()
    set(filter "")
    if(long_filter)
        string(SUBSTRING "${long_filter}" 1 -1 long_filter)
        set(filter TEST_FILTER "-${long_filter}")
    endif()
    gtest_discover_tests(${name}_tests ${filter}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT ${DAYMERGE_TEST_TIMEOUT} LABELS ${name})
endfunction()

# daymerge_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(daymerge_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_compile_options(bench_${name} PRIVATE ${DAYMERGE_WARNINGS})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
    add_dependencies(bench_${name} daymerge_resources)
endfunction()
