# daymerge_web_page(<target>): links <target> as the browser page: daymerge.html with its script,
# WebAssembly module and data file (the packaged resources, with the emoji font cut down to the
# pictures the game shows).

# Debian's python3, which has fontTools (python3-fonttools), even where another python3 comes first.
find_program(DAYMERGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(DAYMERGE_PYTHON python3 REQUIRED)

function(daymerge_web_page target)
    set(packaged ${CMAKE_BINARY_DIR}/web-resources)
    set(stamp ${CMAKE_BINARY_DIR}/web-resources.stamp)
    # What goes into the page's data: every packaged resource, the fonts, and the cut's own rules.
    file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
    file(GLOB_RECURSE picture_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp
         ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${packaged}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${DAYMERGE_RESOURCE_DIR} ${packaged}
        COMMAND ${DAYMERGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_emoji.py --resources ${CMAKE_SOURCE_DIR}/resources
                --sources ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine
                --font ${DAYMERGE_RESOURCE_DIR}/Fonts/NotoColorEmoji.ttf --out ${packaged}/Fonts/NotoColorEmoji.ttf
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${resource_files} ${picture_sources} ${CMAKE_SOURCE_DIR}/web/subset_emoji.py daymerge_resources daymerge_fonts
        COMMENT "Packaging the web build's resources")
    add_custom_target(daymerge_web_resources DEPENDS ${stamp})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${stamp})
    add_dependencies(${target} daymerge_web_resources)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
        --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
        "SHELL:--preload-file ${packaged}@/resources"
        -lidbfs.js
        -sFETCH=1
        -sENVIRONMENT=web
        # Debian's emcc 3.1.6 cannot call its HTML minifier; the page is small anyway.
        -sMINIFY_HTML=0
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=67108864
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap']"
        # SDL's audio for the browser calls JavaScript helpers of Emscripten's library (named in a
        # file: their names begin with a dollar sign, which the shell would read).
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
        "-sEXPORTED_FUNCTIONS=['_main','_daymerge_state_dump','_daymerge_cell_on_screen','_daymerge_object_on_screen','_daymerge_stored_text','_daymerge_device_identifier']")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
        ${CMAKE_SOURCE_DIR}/web/library_functions.json)
endfunction()
