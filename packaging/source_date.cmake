# The time of the release: the date and time of the changelog's top entry, in seconds since
# 1970 (ORVIK_SOURCE_DATE_EPOCH). The packages store it for every time they hold, so that
# the same source packs into the same bytes whenever it is packed (packaging/cpack_config.cmake
# hands it to CPack and the tools it runs as SOURCE_DATE_EPOCH).
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" sign_off REGEX "^ -- .*>  " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${sign_off}")
execute_process(COMMAND date -u -d "${changelog_date}" +%s
    OUTPUT_VARIABLE ORVIK_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT ORVIK_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The changelog's top entry has no date that date(1) reads: \"${changelog_date}\"")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog")
set(CPACK_ORVIK_SOURCE_DATE_EPOCH "${ORVIK_SOURCE_DATE_EPOCH}")
