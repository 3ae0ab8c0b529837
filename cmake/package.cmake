# The Debian package: `cmake --build build --target package` (or `make
# package`) writes belongingsbook_<version>_<arch>.deb into the build
# directory with what the install rules put into the prefix: the programs,
# their manual pages, CAVEL's help text and the documentation. Its
# dependencies are read from the programs themselves by dpkg-shlibdeps
# (ncursesw, cairo, pango, poppler-glib, libxlsxwriter, libarchive, OpenSSL
# and the C++ runtime), and the font the claim report is set in, which no
# program links, is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME belongingsbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BelongingsBook")
set(CPACK_PACKAGE_CONTACT "BelongingsBook developers <developers@belongingsbook.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household inventory for insurance purposes, for a text console")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "BelongingsBook keeps a catalog of a household's belongings (kardo), works
out the life insurance a family needs and keeps its policy list (cavel),
and maintains the catalog: its dBASE III index files, a claim report as PDF
for an insurer, and a backup of the household's files (utility). The
programs run on an 80x25 text terminal.")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
