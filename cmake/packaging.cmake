# Installation rules and the Debian package.
#
#   cmake --install build --prefix /some/root   program and manual page
#   cmake --build build --target package         the .deb (or: cd build && cpack -G DEB)

include(GNUInstallDirs)

install(TARGETS complete-square
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT complete-square)

# The manual page is installed gzipped, as Debian policy wants it. gzip -n
# leaves the name and time stamp out of the header, so the package's bytes do
# not change from one build to the next.
set(CS_MAN_PAGE ${PROJECT_SOURCE_DIR}/doc/complete-square.1)
find_program(CS_GZIP gzip)
if(CS_GZIP)
  set(CS_MAN_PAGE_GZ ${PROJECT_BINARY_DIR}/doc/complete-square.1.gz)
  add_custom_command(
    OUTPUT ${CS_MAN_PAGE_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
    COMMAND ${CS_GZIP} -9 -n -c ${CS_MAN_PAGE} > ${CS_MAN_PAGE_GZ}
    DEPENDS ${CS_MAN_PAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${CS_MAN_PAGE_GZ})
  install(FILES ${CS_MAN_PAGE_GZ}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT complete-square)
else()
  install(FILES ${CS_MAN_PAGE}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT complete-square)
endif()

# Only the program's own component goes into the package: nothing that a
# dependency (GoogleTest, Benchmark) might install comes along.
set(CPACK_COMPONENTS_ALL complete-square)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};complete-square;/")

set(CPACK_PACKAGE_NAME complete-square)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The complete-square developers")
set(CS_PACKAGE_MAINTAINER "complete-square developers <complete-square@localhost>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${CS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step-by-step console tutor for completing the square")
set(CPACK_PACKAGE_DESCRIPTION
    "complete-square asks for the coefficients of f(x) = ax^2 + bx + c and shows,\n"
    "step by step, how to complete the square: factor out a, find the number\n"
    "to add and subtract, move it outside the parentheses, simplify and write\n"
    "the result as a perfect square plus a constant. It runs in any ANSI\n"
    "terminal of at least 40x24 and, with piped input, writes the whole\n"
    "transcript as UTF-8 text.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The shared libraries the program links (libstdc++, libc, ...) become the
# package's dependencies through dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
