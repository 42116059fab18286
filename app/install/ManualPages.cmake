# Manual pages (section 1) for every installed program, made by help2man
# from the program's own --help and --version, with the sections a help
# text does not carry (exit status, examples, files, settings) taken from
# man/<program>.h2m. Compressed, as Debian installs them.
find_program(HELP2MAN_PROGRAM help2man)
if(NOT HELP2MAN_PROGRAM)
  message(WARNING "help2man not found: the manual pages are not made (scripts/setup-debian.sh installs it)")
  return()
endif()

# The page's date follows the release, not the day of the build.
execute_process(COMMAND date -u -d "${VIRENTA_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE VIRENTA_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)

set(VIRENTA_MANUAL_PAGES)
foreach(program ${VIRENTA_INSTALLED_PROGRAMS})
  set(include_file ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.h2m)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    # The programs are Qt ones: they need a platform even to print their
    # help. The pages are UTF-8, as the texts are.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=${VIRENTA_RELEASE_EPOCH}
            ${HELP2MAN_PROGRAM} --no-info --locale=C.UTF-8 --section=1 --include=${include_file}
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP_PROGRAM} -9nf ${page}
    DEPENDS ${program} ${include_file}
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND VIRENTA_MANUAL_PAGES ${page}.gz)
endforeach()
add_custom_target(virenta_manual_pages ALL DEPENDS ${VIRENTA_MANUAL_PAGES})
install(FILES ${VIRENTA_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
