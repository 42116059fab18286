# virenta_add_test(NAME name SOURCES ... LIBS ... [LABELS ...] [ENV ...])
# A QtTest executable run by CTest on the offscreen platform, with the
# shared peer files and the build's content directory at hand. Tests are
# written to build/tests, never into build/bin (the program's folder, which
# is also the demo content folder); they find the program's companions in
# VIRENTA_PROGRAM_DIR.
get_filename_component(VIRENTA_PEERS_DIR ${CMAKE_SOURCE_DIR}/../shared/peers ABSOLUTE)

# virenta_offscreen_platform(VAR WIDTH HEIGHT)
# The offscreen platform with one screen of that size (device pixels), as
# QT_QPA_PLATFORM takes it. The tests' screen is larger than the plant
# window with a frame, even at twice the desktop's scale, so the windows
# open at the desktop's scale as on a real desktop.
function(virenta_offscreen_platform var width height)
  set(_file ${CMAKE_BINARY_DIR}/test-home/offscreen-${width}x${height}.json)
  file(WRITE ${_file} "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"Offscreen\", \"x\": 0, \"y\": 0, \"width\": ${width}, \"height\": ${height}, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
  set(${var} "offscreen:configfile=${_file}" PARENT_SCOPE)
endfunction()
virenta_offscreen_platform(VIRENTA_TEST_PLATFORM 1920 1280)

function(virenta_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VIRENTA_TESTS_DIR})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    VIRENTA_PEERS_DIR="${VIRENTA_PEERS_DIR}"
    VIRENTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VIRENTA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VIRENTA_PROGRAM_DIR="${VIRENTA_PROGRAM_DIR}"
    VIRENTA_CONTENT_DIR="${VIRENTA_CONTENT_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=${VIRENTA_TEST_PLATFORM};LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data;${T_ENV}")
endfunction()
