# Where the installed program's parts go, relative to the install prefix,
# and where a program in bin/ finds them relative to its own folder. Read
# by the install rules and compiled into the lookups of the content folder
# and of the control library.
include(GNUInstallDirs)

# The control library is the program's own, not a system library: Debian
# keeps such libraries in /usr/lib/<package>, whatever the multiarch folder.
set(VIRENTA_INSTALL_LIBRARY_DIR lib/virenta)
set(VIRENTA_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/virenta)

file(RELATIVE_PATH VIRENTA_INSTALLED_LIBRARY_FROM_PROGRAM
     /${CMAKE_INSTALL_BINDIR} /${VIRENTA_INSTALL_LIBRARY_DIR})
file(RELATIVE_PATH VIRENTA_INSTALLED_CONTENT_FROM_PROGRAM
     /${CMAKE_INSTALL_BINDIR} /${VIRENTA_INSTALL_CONTENT_DIR})
