# quorvane_render_picture(SVG SIZE PNG): a custom command that renders the SVG at SIZE × SIZE
# pixels into PNG at build time, with the build's own tool (tools/rendericon.cpp).
function(quorvane_render_picture svg size png)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND quorvane-render-icon ${svg} ${size} ${png}
        DEPENDS quorvane-render-icon ${svg}
        COMMENT "Rendering ${png}"
        VERBATIM)
endfunction()
