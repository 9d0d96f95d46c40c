# pinefall_add_windows_resources(target png): gives a Windows program its resources
# (pinefall.rc.in): the icon made from the PNG, the manifest (pinefall.manifest) and
# the version information, from the project's version. windres compiles them. The
# .ico is made at build time with Debian's Pillow, by the python3 that imports it
# (cmake/python.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/python.cmake)

function(pinefall_add_windows_resources target png)
  pinefall_find_python(icon_python PIL)
  if(NOT icon_python)
    message(FATAL_ERROR "No python3 imports Pillow, which makes the game's icon: run "
            "tools/install-deps.sh windows")
  endif()
  enable_language(RC)
  set(here ${CMAKE_SOURCE_DIR}/tools/windows)
  set(ICO ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  # Windows versions have four parts.
  set(PINEFALL_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," PINEFALL_FILE_VERSION_COMMAS ${PINEFALL_FILE_VERSION})
  add_custom_command(OUTPUT ${ICO}
    COMMAND ${icon_python} ${here}/make_ico.py ${png} ${ICO}
    DEPENDS ${png} ${here}/make_ico.py
    COMMENT "Making ${target}.ico")
  configure_file(${here}/pinefall.manifest ${MANIFEST} @ONLY)
  configure_file(${here}/pinefall.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ICO};${MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
