# The Debian package: `cmake --build build --target package` writes
# belongingsbook_<version>-<revision>_<arch>.deb into the build directory
# with what the install rules put into the prefix: the programs, their
# manual pages, CAVEL's help text, the documentation with the copyright
# file and the changelogs. `make package` builds it as a distribution does
# (packaging/build_package.sh): a build tree of its own, compiled with
# dpkg-buildflags' hardening flags. Its dependencies are read from the
# programs and modules themselves by dpkg-shlibdeps (ncursesw, cairo, pango,
# poppler-glib, libxlsxwriter, libarchive, OpenSSL, libsodium and the C++ runtime), and the font the claim report
# is set in, which no program links, is named here. Given
# SOURCE_DATE_EPOCH, two packages of the same build are the same bytes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME belongingsbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BelongingsBook")
set(CPACK_PACKAGE_CONTACT "${BB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BB_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The Debian revision of this version; packaging/changelog.Debian has an
# entry for every revision.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household inventory for insurance purposes, for a text console")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "BelongingsBook keeps a catalog of a household's belongings (kardo), works
out the life insurance a family needs and keeps its policy list (cavel),
and maintains the catalog: its dBASE III index files, a claim report as PDF
for an insurer, and a backup of the household's files (${BB_UTILITY_PROGRAM}).
The programs run on an 80x25 text terminal.")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# One package of everything installed, with the files only the package
# holds (the install component "debian", left out of a plain install).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
