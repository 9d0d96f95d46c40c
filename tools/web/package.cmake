# Puts the page beside the built game and zips what a static host needs (run by the
# web_zip target with -P). The licences folder is made anew, so nothing stale travels.
# The offline worker is named after every file it keeps, so a new build is a new
# worker; the wasm and the js also go gzipped beside themselves, for hosts that serve
# a file's .gz in its place.
foreach(file index.html page.js page.css)
  configure_file(${PAGE}/${file} ${OUT}/${file} COPYONLY)
endforeach()
set(kept index.html page.js page.css pinefall.js pinefall.wasm pinefall.data)
set(sums "")
foreach(file ${kept})
  file(SHA256 ${OUT}/${file} sum)
  string(APPEND sums "${sum}")
endforeach()
string(SHA256 PINEFALL_WEB_BUILD "${sums}")
string(SUBSTRING ${PINEFALL_WEB_BUILD} 0 16 PINEFALL_WEB_BUILD)
configure_file(${PAGE}/sw.js ${OUT}/sw.js @ONLY)
foreach(file pinefall.js pinefall.wasm)
  file(REMOVE ${OUT}/${file}.gz)
  execute_process(COMMAND gzip -9 -k -n ${OUT}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${OUT}/licenses)
file(MAKE_DIRECTORY ${OUT}/licenses)
file(GLOB licenses ${LICENSES}/*.txt)
file(COPY ${licenses} DESTINATION ${OUT}/licenses)
configure_file(${FONT_LICENSE} ${OUT}/licenses/LiberationSans.txt COPYONLY)
configure_file(${LICENSE} ${OUT}/LICENSE.txt COPYONLY)

set(files ${kept} sw.js pinefall.js.gz pinefall.wasm.gz LICENSE.txt licenses)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${files}
  WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${ZIP} zip_size)
math(EXPR zip_kib "${zip_size} / 1024")
message(STATUS "${ZIP}: ${zip_kib} KiB")
# What a player's browser fetches at the first visit, part by part.
foreach(file ${kept} sw.js pinefall.js.gz pinefall.wasm.gz)
  file(SIZE ${OUT}/${file} size)
  math(EXPR kib "${size} / 1024")
  message(STATUS "  ${file}: ${kib} KiB")
endforeach()
