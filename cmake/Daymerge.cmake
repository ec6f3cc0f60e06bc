# Helpers shared by every target of the tree.

set(DAYMERGE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
# GoogleTest's parameter-name lambdas shadow its own locals; the warning says nothing about ours there.
set(DAYMERGE_TEST_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)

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

# daymerge_add_test(<name> DIR <dir> LIBS <targets...>)
# One GoogleTest executable per folder of tests/, registered with CTest. A folder without tests
# yet adds nothing.
function(daymerge_add_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_compile_options(${name}_tests PRIVATE ${DAYMERGE_TEST_WARNINGS})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    add_dependencies(${name}_tests daymerge_resources)
    daymerge_precompile(${name}_tests <gtest/gtest.h> <gmock/gmock.h>)
    add_test(NAME ${name} COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "DAYMERGE_RESOURCES=${DAYMERGE_RESOURCE_DIR}")
endfunction()

# daymerge_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(daymerge_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_compile_options(bench_${name} PRIVATE ${DAYMERGE_WARNINGS})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
    add_dependencies(bench_${name} daymerge_resources)
endfunction()
