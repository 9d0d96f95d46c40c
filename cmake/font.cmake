# The HUD's face, Liberation Sans Bold (the metrics of the bold Arial the game names),
# with its licence: Debian's file, from fonts-liberation2 or the older fonts-liberation.
# The game opens it as "fonts\LiberationSans-Bold.ttf" beside its other files on every
# platform, so the staged folder, the install, the Windows zip and the page carry it.
foreach(package liberation2 liberation)
  if(EXISTS /usr/share/fonts/truetype/${package}/LiberationSans-Bold.ttf
     AND EXISTS /usr/share/doc/fonts-${package}/copyright)
    set(PINEFALL_FONT /usr/share/fonts/truetype/${package}/LiberationSans-Bold.ttf)
    set(PINEFALL_FONT_LICENSE /usr/share/doc/fonts-${package}/copyright)
    break()
  endif()
endforeach()
if(NOT PINEFALL_FONT)
  message(FATAL_ERROR "Liberation Sans Bold is missing: run tools/install-deps.sh")
endif()

# Copies the face and its licence into <folder>/fonts/ when <target> builds.
function(pinefall_copy_font target folder)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PINEFALL_FONT} ${folder}/fonts/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PINEFALL_FONT_LICENSE}
            ${folder}/fonts/LICENSE.txt
    VERBATIM)
endfunction()
