# Configures the project in a new folder with the Boost headers out of
# reach (every include search confined to a folder that does not exist)
# and checks what a machine without them is told: configure fails, with
# one line that names the package to install, and no other error.
#   cmake -DROOT=<source> -DWORK=<scratch folder> -DGENERATOR=<generator>
#         -DCXX=<compiler> -P missing_boost.cmake
# A folder of this run's own under WORK, so that two runs of the test at
# once (two ctest runs over one build) do not configure into each other.
string(RANDOM LENGTH 12 run)
set(WORK ${WORK}/${run})
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${ROOT} -B ${WORK} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX}
          -DCMAKE_FIND_ROOT_PATH=${WORK}/no-such-root
          -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
file(REMOVE_RECURSE ${WORK})

if(status EQUAL 0)
  message(FATAL_ERROR "configure succeeded with the Boost headers hidden:\n${out}")
endif()
set(line "Boost.Multiprecision not found: install the Debian package libboost-dev (apt-get install libboost-dev)")
string(REGEX MATCHALL "CMake Error" errors "${out}")
list(LENGTH errors error_count)
string(FIND "${out}" "\n   ${line}\n" at)
if(at EQUAL -1 OR NOT error_count EQUAL 1)
  message(FATAL_ERROR "expected one error, the line '${line}'; configure said:\n${out}")
endif()
message(STATUS "configure without Boost says: ${line}")
