# Renders SVG to PNG. Drawings and templates take what they share from parts/ by XInclude.

# render_drawing(<output> <SVG file in drawings/> [<options of rsvg-convert>])
function(render_drawing output source)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/drawings)
  cmake_path(GET source PARENT_PATH folder)
  cmake_path(GET output FILENAME name)
  file(GLOB parts ${folder}/parts/*.svg)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${RSVG_CONVERT} ${ARGN} --output=${output} ${source}
                     DEPENDS ${source} ${parts}
                     COMMENT "Baking ${name}" VERBATIM)
endfunction()

# render_template(<output> <name in templates/> [<KEY> <value>]...)
# Puts each value in place of @KEY@.
function(render_template output template)
  while(ARGN)
    list(POP_FRONT ARGN key value)
    set(${key} "${value}")
  endwhile()
  cmake_path(GET output STEM name)
  set(filled ${PROJECT_BINARY_DIR}/assets/filled)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/templates/${template}.svg ${filled}/${name}.svg
                 @ONLY)
  render_drawing(${output} ${filled}/${name}.svg)
endfunction()

# rsvg-convert includes nothing from outside a drawing's own folder, so the filled templates get a
# copy of the parts.
file(GLOB parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/drawings/parts/*.svg)
foreach(part IN LISTS parts)
  cmake_path(GET part FILENAME name)
  configure_file(${part} ${PROJECT_BINARY_DIR}/assets/filled/parts/${name} COPYONLY)
endforeach()
