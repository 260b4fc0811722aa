# Installation rules and the Debian package.
#
#   cmake --install build --prefix /some/root   program, manual page, copyright, changelog
#   cmake --build build --target package         the .deb (or: cd build && cpack -G DEB)
#
# The package's maintainer is the one setting CS_PACKAGE_MAINTAINER; the
# package is built to pass lintian --pedantic (scripts/check-package runs
# it) and to be byte for byte the same from two builds of one commit.

include(GNUInstallDirs)

set(CS_PACKAGE_DEFAULT_MAINTAINER "complete-square developers <complete-square@example.org>")
set(CS_PACKAGE_MAINTAINER "${CS_PACKAGE_DEFAULT_MAINTAINER}"
    CACHE STRING "Maintainer of the Debian package, as: name <address>")
# Build folders made before keep the former default, an address on
# localhost that no package may carry.
if(CS_PACKAGE_MAINTAINER STREQUAL "complete-square developers <complete-square@localhost>")
  set_property(CACHE CS_PACKAGE_MAINTAINER PROPERTY VALUE "${CS_PACKAGE_DEFAULT_MAINTAINER}")
endif()
# The project packages itself: a native package, whose version is the
# project's own, with no Debian revision.
set(CS_DEBIAN_VERSION ${PROJECT_VERSION})
# The time of this version's changelog entry, in seconds since 1970. As
# dpkg-buildpackage does with the changelog's date, the package is made
# with it as SOURCE_DATE_EPOCH (unless one is set), so that every file in
# it carries this time and two builds give the same bytes.
set(CS_RELEASE_EPOCH 1798113600)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(cs_epoch_given "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${CS_RELEASE_EPOCH})
string(TIMESTAMP CS_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(DEFINED cs_epoch_given)
  set(ENV{SOURCE_DATE_EPOCH} "${cs_epoch_given}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/cpack_project.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/cpack_project.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_project.cmake)

install(TARGETS complete-square
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT complete-square)
# The installed program is stripped, as Debian's own packages strip theirs:
# no symbols or debug information, and no .comment or .note section (the
# compiler versions). The build tree keeps the unstripped program.
if(CMAKE_STRIP)
  install(CODE "
    set(cs_program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/complete-square\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all --remove-section=.comment
                            --remove-section=.note \"\${cs_program}\"
                    RESULT_VARIABLE cs_strip_failed)
    if(cs_strip_failed)
      message(FATAL_ERROR \"could not strip \${cs_program}\")
    endif()"
    COMPONENT complete-square)
endif()

# The licence and the changelog, where Debian keeps them: the copyright
# file in the machine-readable format, with the licence text of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE CS_LICENSE_TEXT)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" CS_LICENSE_TEXT "${CS_LICENSE_TEXT}")
string(REGEX REPLACE "\n+$" "" CS_LICENSE_TEXT "${CS_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" CS_LICENSE_TEXT "${CS_LICENSE_TEXT}")
string(REPLACE "\n" "\n " CS_LICENSE_TEXT " ${CS_LICENSE_TEXT}")
set(CS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/complete-square)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
               ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
        DESTINATION ${CS_DOC_DIR}
        COMPONENT complete-square)

# The manual page is installed gzipped, as Debian policy wants it. gzip -n
# leaves the name and time stamp out of the header, so the package's bytes do
# not change from one build to the next.
set(CS_MAN_PAGE ${PROJECT_SOURCE_DIR}/doc/complete-square.1)
find_program(CS_GZIP gzip)
if(CS_GZIP)
  set(CS_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(
    OUTPUT ${CS_CHANGELOG_GZ}
    COMMAND ${CS_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/packaging/changelog > ${CS_CHANGELOG_GZ}
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${CS_CHANGELOG_GZ})
  install(FILES ${CS_CHANGELOG_GZ}
          DESTINATION ${CS_DOC_DIR}
          COMPONENT complete-square)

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
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog
          DESTINATION ${CS_DOC_DIR}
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
# Stripped by the install step above.
set(CPACK_STRIP_FILES OFF)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The shared libraries the program links (libstdc++, libc, ...) become the
# package's dependencies through dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
