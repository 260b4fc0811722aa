# How the program is compiled for a package, and how its bytes are kept
# free of the build's paths.
#
# The optimised build types (Release, RelWithDebInfo, MinSizeRel) get the
# hardening a Debian package is expected to have: position-independent
# executables, stack protection, the checked variants of the C library's
# string and memory functions (_FORTIFY_SOURCE, which needs optimisation)
# and a read-only relocation table bound at start (RELRO with BINDNOW).
# None of them changes a floating-point result. Sanitizer and fuzzing
# builds bring their own instrumentation and go without, and so does the
# WebAssembly build, whose runtime has none of them.
#
# Every build maps the source and build folders to "." in the file names
# the compiler records (__FILE__, __builtin_FILE, debug information): no
# build path enters the program, two builds of one commit in different
# folders give the same bytes, and the location in an error report does
# not depend on where the program was built.
option(CS_HARDENING "Build with the hardening flags of a Debian package" ON)

if(CS_HARDENING AND NOT CS_SANITIZE AND NOT CS_FUZZ AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(cs_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options(-fstack-protector-strong
                      "$<${cs_optimised}:-U_FORTIFY_SOURCE>"
                      "$<${cs_optimised}:-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The build folder may lie inside the source folder; the compilers take the
# more specific (GCC: the later) mapping for a path under both.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
# The debug information also names the folder the compiler ran in: the
# build folder under Ninja, each library's own folder in it under Make.
# Mapped to "." too, the program's bytes do not depend on the generator
# (the build ID is taken over the whole program, debug information
# included, and stays in the stripped program).
# Every folder of the source tree with a CMakeLists.txt has a build folder
# of that name (the web page's is web-targets).
file(GLOB cs_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*)
foreach(cs_folder IN LISTS cs_folders ITEMS web-targets)
  if(cs_folder STREQUAL "web-targets" OR EXISTS ${PROJECT_SOURCE_DIR}/${cs_folder}/CMakeLists.txt)
    add_compile_options(-fdebug-prefix-map=${PROJECT_BINARY_DIR}/${cs_folder}=.)
  endif()
endforeach()
