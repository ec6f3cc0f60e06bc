# daymerge_web_page(<target>): links <target> as the browser page: daymerge.html with its script,
# WebAssembly module and data file (the packaged resources, with the emoji font cut down to the
# pictures the game shows).

# Debian's python3, which has fontTools (python3-fonttools), even where another python3 comes first.
find_program(DAYMERGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(DAYMERGE_PYTHON python3 REQUIRED)

function(daymerge_web_page target)
    set(packaged ${CMAKE_BINARY_DIR}/web-resources)
    add_custom_target(daymerge_web_resources
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${packaged}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${DAYMERGE_RESOURCE_DIR} ${packaged}
        COMMAND ${DAYMERGE_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_emoji.py --resources ${CMAKE_SOURCE_DIR}/resources
                --sources ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine
                --font ${DAYMERGE_RESOURCE_DIR}/Fonts/NotoColorEmoji.ttf --out ${packaged}/Fonts/NotoColorEmoji.ttf
        DEPENDS daymerge_resources
        COMMENT "Packaging the web build's resources")
    add_dependencies(${target} daymerge_web_resources)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
        --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
        "SHELL:--preload-file ${packaged}@/resources"
        -lidbfs.js
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=67108864
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap']"
        "-sEXPORTED_FUNCTIONS=['_main','_daymerge_state_dump','_daymerge_cell_on_screen','_daymerge_object_on_screen','_daymerge_stored_text']")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
endfunction()
