# Fonts the game draws with, copied with their licences into the packaged resources (Fonts/).
# The code opens Resources::Root()/Fonts/<file> and falls back to the system copy, so this list
# and engine/src/render/Fonts.cpp name the same files.

# Each entry: <file in Fonts/>|<system path>|<Debian package>
set(DAYMERGE_FONTS
    "Comfortaa-Bold.ttf|/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf|fonts-comfortaa"
    "Lato-Regular.ttf|/usr/share/fonts/truetype/lato/Lato-Regular.ttf|fonts-lato"
    "Lato-Bold.ttf|/usr/share/fonts/truetype/lato/Lato-Bold.ttf|fonts-lato"
    "NotoColorEmoji.ttf|/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf|fonts-noto-color-emoji")

# daymerge_package_fonts(<target>): <target> depends on the copied fonts and licences.
function(daymerge_package_fonts target)
    set(out_dir ${DAYMERGE_RESOURCE_DIR}/Fonts)
    set(outputs "")
    set(packages "")
    foreach(entry ${DAYMERGE_FONTS})
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 file)
        list(GET fields 1 source)
        list(GET fields 2 package)
        if(NOT EXISTS ${source})
            # A missing font is not fatal: the text falls back to the system copy at run time and
            # says so in the log, but a package built here would lack it.
            message(WARNING "Font ${source} not found; install the Debian package ${package} (./build.sh deps)")
            continue()
        endif()
        add_custom_command(OUTPUT ${out_dir}/${file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${out_dir}/${file}
            DEPENDS ${source}
            COMMENT "Packaging font ${file}")
        list(APPEND outputs ${out_dir}/${file})
        list(APPEND packages ${package})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    foreach(package ${packages})
        set(licence /usr/share/doc/${package}/copyright)
        if(NOT EXISTS ${licence})
            message(WARNING "Licence ${licence} not found for the packaged font of ${package}")
            continue()
        endif()
        add_custom_command(OUTPUT ${out_dir}/LICENSE-${package}.txt
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${licence} ${out_dir}/LICENSE-${package}.txt
            DEPENDS ${licence}
            COMMENT "Packaging the licence of ${package}")
        list(APPEND outputs ${out_dir}/LICENSE-${package}.txt)
    endforeach()
    add_custom_target(daymerge_fonts ALL DEPENDS ${outputs})
    add_dependencies(${target} daymerge_fonts)
endfunction()
