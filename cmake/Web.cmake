# The web build (Emscripten): the C libraries come from web/build-deps.sh's prefix, built from
# Debian's sources; the header-only ones (JSON, logging with its formatting library, command line)
# from the same prefix, where that script links the system's copies. No test, no benchmark.

set(DAYMERGE_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Prefix of the web build's libraries")
if(NOT EXISTS ${DAYMERGE_WEB_PREFIX}/lib/libSDL2.a OR NOT EXISTS ${DAYMERGE_WEB_PREFIX}/lib/libSDL2_mixer.a)
    message(FATAL_ERROR "The web libraries are missing in ${DAYMERGE_WEB_PREFIX}: run web/build-deps.sh (./build.sh web does)")
endif()

# Exceptions are part of the code's error handling (JSON reads, call-backs that throw); the
# browser's own exception handling is the fast form. Coroutines hand over to each other with tail
# calls.
set(DAYMERGE_WEB_FLAGS -fwasm-exceptions -mtail-call)
add_compile_options(${DAYMERGE_WEB_FLAGS})
add_link_options(${DAYMERGE_WEB_FLAGS})
# -Wshadow=local is the desktop compiler's (g++) own spelling.
list(REMOVE_ITEM DAYMERGE_WARNINGS -Wshadow=local)
list(REMOVE_ITEM DAYMERGE_TEST_WARNINGS -Wshadow=local)

# The standard library here has coroutines only as an experimental header and lacks bit_cast;
# web/compat brings them into std.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

function(daymerge_web_interface name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    if(ARG_INCLUDES)
        target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
    endif()
    if(ARG_LIBS)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
    if(ARG_DEFINES)
        target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
    endif()
endfunction()

set(web_headers ${DAYMERGE_WEB_PREFIX}/headers)
daymerge_web_interface(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
# Debian's spdlog formats with the separate fmt library; both are used header-only here.
daymerge_web_interface(spdlog::spdlog INCLUDES ${web_headers}
    DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
daymerge_web_interface(CLI11::CLI11 INCLUDES ${web_headers})
daymerge_web_interface(SQLite::SQLite3 INCLUDES ${DAYMERGE_WEB_PREFIX}/include
    LIBS ${DAYMERGE_WEB_PREFIX}/lib/libsqlite3.a)
daymerge_web_interface(Threads::Threads)
daymerge_web_interface(PkgConfig::SDL2
    INCLUDES ${DAYMERGE_WEB_PREFIX}/include ${DAYMERGE_WEB_PREFIX}/include/SDL2
    LIBS ${DAYMERGE_WEB_PREFIX}/lib/libSDL2_image.a ${DAYMERGE_WEB_PREFIX}/lib/libSDL2_ttf.a
         ${DAYMERGE_WEB_PREFIX}/lib/libSDL2_mixer.a
         ${DAYMERGE_WEB_PREFIX}/lib/libfreetype.a ${DAYMERGE_WEB_PREFIX}/lib/libpng16.a
         ${DAYMERGE_WEB_PREFIX}/lib/libz.a ${DAYMERGE_WEB_PREFIX}/lib/libSDL2.a)
