# Prints the python3 that imports every module named, found as the build finds the
# tests' Python (python.cmake), for the Makefile's tool targets (`make assets`,
# `make soundcheck`). Fails, naming the missing modules, when no python3 has them.
#
#   cmake -DMODULES="cairo;numpy" [-DPINEFALL_PYTHON=<path>] -P cmake/which-python.cmake
include(${CMAKE_CURRENT_LIST_DIR}/python.cmake)
pinefall_find_python(python ${MODULES})
if(NOT python)
  message(FATAL_ERROR "No python3 imports ${MODULES}: make deps installs them")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${python})
