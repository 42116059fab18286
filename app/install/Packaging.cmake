# The Debian package: `cpack -G DEB` in the build folder makes
# virenta_<version>_<arch>.deb from the install rules above. Its library
# dependencies are computed by dpkg-shlibdeps from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME virenta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Associazione Verbenia")
set(CPACK_PACKAGE_CONTACT "Associazione Verbenia <sviluppo@virenta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference work on medicinal plants, in Italian")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.verbenia.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the package's root and looks for libScartino in
# its private folder there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${VIRENTA_INSTALL_LIBRARY_DIR})
# Pages open in the desktop's browser; the pictures name these fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, fonts-comic-neue")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Virenta is the reference work on medicinal plants of the herbal-medicine
association Verbenia. It reads the association's Access (Jet) archive,
lists the plants by Latin name, shows plant sheets, searches by Latin
name, indications, properties or active principles, and shows the
five-element constitution of a plant, its photo and its page.

The package holds the program, a demo archive, the control library
libScartino and the command-line companions virenta-query, virenta-mkdb,
virenta-rtf and scartino-call.")

include(CPack)
