# Puts the page beside the built game and zips what a static host needs (run by the
# web_zip target with -P). The licences folder is made anew, so nothing stale travels.
foreach(file index.html page.js page.css)
  configure_file(${PAGE}/${file} ${OUT}/${file} COPYONLY)
endforeach()
file(REMOVE_RECURSE ${OUT}/licenses)
file(MAKE_DIRECTORY ${OUT}/licenses)
file(GLOB licenses ${LICENSES}/*.txt)
file(COPY ${licenses} DESTINATION ${OUT}/licenses)
configure_file(${FONT_LICENSE} ${OUT}/licenses/LiberationSans.txt COPYONLY)
configure_file(${LICENSE} ${OUT}/LICENSE.txt COPYONLY)

set(files index.html page.js page.css pinefall.js pinefall.wasm pinefall.data LICENSE.txt licenses)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${files}
  WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${ZIP} zip_size)
math(EXPR zip_kib "${zip_size} / 1024")
message(STATUS "${ZIP}: ${zip_kib} KiB")
