# scripted_shell: link it (with shell, game and media_sdl) to run the real program with
# scripted keys, frame hooks and, if asked, a virtual clock. An object library, so its
# wrappers are always linked whatever the order of the static libraries.
if(NOT TARGET scripted_shell)
  add_library(scripted_shell OBJECT ${CMAKE_SOURCE_DIR}/tests/robustness/scripted_shell.cpp)
  target_include_directories(scripted_shell PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(scripted_shell PRIVATE pinefall_warnings)
  target_link_options(scripted_shell INTERFACE
    -Wl,--wrap=_Z8Game_RunP6Window -Wl,--wrap=_Z8Key_Downi -Wl,--wrap=_Z7PresentP6Device
    -Wl,--wrap=_Z12GetTickCountv -Wl,--wrap=_Z7SleepMsj -Wl,--wrap=_Z8HoldTickj
    -Wl,--wrap=_Z11MsSinceHoldv)
endif()
