# Installs the build into a fresh prefix and runs the installed game from an empty folder: it
# must find the document shipped with it (and the icon and desktop entry must be in place).
# -DBUILD_DIR=<build tree> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/ludo share/ludo/remote-config.json share/applications/ludo.desktop
          share/icons/hicolor/256x256/apps/ludo.png)
  if(NOT EXISTS "${WORK}/prefix/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The game in a window on SDL's dummy video driver, until its first screenshot: its remote
# configuration names its document when it is created. Nothing of the source or build tree is
# reachable from here.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY HOME=${WORK}/empty
                        XDG_DATA_HOME=${WORK}/empty/data SDL_VIDEODRIVER=dummy
                        SDL_AUDIODRIVER=dummy "${WORK}/prefix/bin/ludo" --verbose
                        --screenshot "${WORK}/empty/shot.png"
                WORKING_DIRECTORY "${WORK}/empty" RESULT_VARIABLE rc OUTPUT_QUIET
                ERROR_VARIABLE log)
file(REMOVE_RECURSE "${WORK}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${log}")
endif()
string(FIND "${log}" "Remote configuration document: file://${WORK}/prefix/share/ludo/remote-config.json" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not find its document:\n${log}")
endif()
message(STATUS "the installed game found file://${WORK}/prefix/share/ludo/remote-config.json")
