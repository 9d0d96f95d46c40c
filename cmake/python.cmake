# The Python the tests run their scripts with, found by CMake rather than named by path.
# Their modules come from Debian's packages (tools/install-deps.sh), which load only in
# the system's interpreter; a python3 met earlier on the PATH (a virtual environment, a
# version manager's shim) may lack them. So each python3 on the PATH is asked in turn,
# and the first that imports every module is taken.
#
# pinefall_find_python(<variable> <module>...) sets <variable> to that interpreter, or
# to nothing, with a warning naming the missing modules, when none imports them all.
# -DPINEFALL_PYTHON=<path> chooses the interpreter instead.
function(pinefall_find_python variable)
  set(candidates)
  if(PINEFALL_PYTHON)
    set(candidates ${PINEFALL_PYTHON})
  else()
    if(CMAKE_HOST_WIN32)
      set(path_dirs "$ENV{PATH}")
    else()
      string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
    endif()
    foreach(dir ${path_dirs} ${CMAKE_SYSTEM_PROGRAM_PATH})
      if(EXISTS ${dir}/python3 AND NOT IS_DIRECTORY ${dir}/python3)
        list(APPEND candidates ${dir}/python3)
      endif()
    endforeach()
    list(REMOVE_DUPLICATES candidates)
  endif()
  set(${variable} "" PARENT_SCOPE)
  set(missing_by_first)
  foreach(python ${candidates})
    set(missing)
    foreach(module ${ARGN})
      execute_process(COMMAND ${python} -c "import ${module}"
                      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
      if(failed)
        list(APPEND missing ${module})
      endif()
    endforeach()
    if(NOT missing)
      set(${variable} ${python} PARENT_SCOPE)
      return()
    endif()
    if(NOT missing_by_first)
      list(JOIN missing ", " missing_by_first)
    endif()
  endforeach()
  if(candidates)
    message(WARNING "No python3 imports ${missing_by_first}: the tests that need them are "
            "disabled (make deps installs them)")
  else()
    message(WARNING "No python3 found: the tests that need it are disabled")
  endif()
endfunction()
