# Checks every include of the product against the layer table: a file may
# include the headers of its own folder and of the layers its folder uses,
# and nothing above. Run as
#   cmake -DROOT=<source tree> -P check_layers.cmake
# It lists every wrong-way include and fails when there is one.
#
# The table (each layer uses only the layers below it):
#   runtime  -
#   numbers  runtime
#   exact    numbers runtime
#   console  numbers runtime
#   host     console runtime
#   terminal host console numbers runtime
#   tutor    exact console numbers runtime
#   lessons  tutor exact console numbers runtime
#   sheets   lessons tutor exact console numbers runtime
#   store    lessons tutor exact console numbers runtime
#   app      sheets store lessons tutor terminal host exact console numbers runtime
#   web      app sheets lessons tutor exact console numbers runtime
# tests/, bench/ and fuzz/ may include any layer.
#
# Only host/ talks to the operating system: a system header (POSIX, Linux)
# anywhere else in the product is a wrong-way include too.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

set(layers runtime numbers exact console host terminal tutor lessons sheets store app web)
set(uses_runtime)
set(uses_numbers runtime)
set(uses_exact numbers runtime)
set(uses_console numbers runtime)
set(uses_host console runtime)
set(uses_terminal host console numbers runtime)
set(uses_tutor exact console numbers runtime)
set(uses_lessons tutor exact console numbers runtime)
set(uses_sheets lessons tutor exact console numbers runtime)
set(uses_store lessons tutor exact console numbers runtime)
set(uses_app sheets store lessons tutor terminal host exact console numbers runtime)
set(uses_web app sheets lessons tutor exact console numbers runtime)

# The system's own headers: POSIX and Linux interfaces (the C and C++
# standard libraries are not among them).
set(system_headers "unistd\\.h|fcntl\\.h|poll\\.h|termios\\.h|signal\\.h|sys/[a-z_]+\\.h|pthread\\.h|dirent\\.h|pwd\\.h|dlfcn\\.h|spawn\\.h|pty\\.h|linux/[a-z_/]+\\.h")

set(wrong 0)
set(checked 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.hpp")
  set(allowed ${layer} ${uses_${layer}})
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    if(NOT layer STREQUAL "host")
      file(STRINGS "${source}" system_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${system_headers})>")
      foreach(line IN LISTS system_includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
        message("${shown}: includes <${header}>, but only host/ talks to the operating system")
        math(EXPR wrong "${wrong} + 1")
      endforeach()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" folder "${header}")
      if(NOT folder IN_LIST layers OR folder STREQUAL header)
        # Not a header of a layer (a file beside this one, or outside the
        # product): only layer headers are ruled here.
        continue()
      endif()
      if(NOT folder IN_LIST allowed)
        message("${shown}: includes \"${header}\", but ${layer}/ may use only: ${allowed}")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source files under ${ROOT}")
endif()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} wrong-way include(s) in ${checked} files")
endif()
message(STATUS "${checked} files, every include follows the layers")
