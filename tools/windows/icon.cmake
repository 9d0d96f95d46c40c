# pinefall_add_windows_icon(target png): gives a Windows program the icon made from
# the PNG, through a resource script compiled by windres. The .ico is made at build
# time with Debian's Pillow, by the python3 that imports it (cmake/python.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/python.cmake)

function(pinefall_add_windows_icon target png)
  pinefall_find_python(icon_python PIL)
  if(NOT icon_python)
    message(FATAL_ERROR "No python3 imports Pillow, which makes the game's icon: run "
            "tools/install-deps.sh windows")
  endif()
  enable_language(RC)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${icon_python} ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py ${png} ${ico}
    DEPENDS ${png} ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.py
    COMMENT "Making ${target}.ico")
  file(WRITE ${rc} "1 ICON \"${ico}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
endfunction()
