# Run by CPack after it has packed (CPACK_PACKAGE_FILES): the zip's members sorted by name,
# each with the release's time (strip-nondeterminism, in UTC, as a zip stores local
# times), so that the same files give the same zip on every machine.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
            "${CPACK_ORVIK_STRIP_NONDETERMINISM}" --type zip --timestamp "$ENV{SOURCE_DATE_EPOCH}"
            "${package}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
