# Lays out the player's folder and zips it (run by the windows_zip target with -P).
# The folder is made anew each time, so nothing stale travels in the zip.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/fonts ${FOLDER}/licenses)

file(COPY ${EXE} ${DLLS} DESTINATION ${FOLDER})
get_filename_component(exe_name ${EXE} NAME)
execute_process(COMMAND ${STRIP} --strip-unneeded ${FOLDER}/${exe_name} COMMAND_ERROR_IS_FATAL ANY)

# Every asset at the path the game opens, relative to the game's folder.
file(COPY ${ASSETS}/ DESTINATION ${FOLDER})

file(COPY ${FONT} DESTINATION ${FOLDER}/fonts)
configure_file(${FONT_LICENSE} ${FOLDER}/fonts/LICENSE.txt COPYONLY)
file(GLOB licenses ${LICENSES}/*.txt)
file(COPY ${licenses} DESTINATION ${FOLDER}/licenses)
configure_file(${README} ${FOLDER}/README.txt COPYONLY)
configure_file(${LICENSE} ${FOLDER}/LICENSE.txt COPYONLY)

get_filename_component(parent ${FOLDER} DIRECTORY)
get_filename_component(top ${FOLDER} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${top}
  WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${ZIP} zip_size)
math(EXPR zip_kib "${zip_size} / 1024")
message(STATUS "${ZIP}: ${zip_kib} KiB")
