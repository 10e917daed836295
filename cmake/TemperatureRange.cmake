# The temperatures the switch takes, for the texts the build writes around the program
# (manual page, AppStream metadata, the Windows read-me), read from the header the program
# takes them from, as the messages write them: ORVIK_LOWEST_TEMPERATURE "-200",
# ORVIK_HIGHEST_TEMPERATURE "+478"; ORVIK_LOWEST_TEMPERATURE_ROFF with the manual page's
# minus sign.
set(header "${PROJECT_SOURCE_DIR}/src/calc/switch_setting.h")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
file(READ "${header}" header_text)
foreach(end Lowest Highest)
    if(NOT header_text MATCHES "k${end}Temperature = (-?[0-9]+)\\.0;")
        message(FATAL_ERROR "${header}: no whole k${end}Temperature")
    endif()
    set(value "${CMAKE_MATCH_1}")
    if(NOT value MATCHES "^-" AND NOT value STREQUAL "0")
        string(PREPEND value "+")
    endif()
    string(TOUPPER "${end}" END)
    set(ORVIK_${END}_TEMPERATURE "${value}")
endforeach()
string(REPLACE "-" "\\-" ORVIK_LOWEST_TEMPERATURE_ROFF "${ORVIK_LOWEST_TEMPERATURE}")
# The sensor's range, to which a measured resistance is read back (orvik-calc's manual
# page): ORVIK_HIGHEST_SENSOR_TEMPERATURE "+850", from the header the calculation takes it
# from; its lowest end is the switch's.
set(header "${PROJECT_SOURCE_DIR}/src/calc/device_check.h")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
file(READ "${header}" header_text)
if(NOT header_text MATCHES "kHighestSensorTemperature = ([0-9]+)\\.0;")
    message(FATAL_ERROR "${header}: no whole kHighestSensorTemperature")
endif()
set(ORVIK_HIGHEST_SENSOR_TEMPERATURE "+${CMAKE_MATCH_1}")
if(NOT header_text MATCHES "kLowestSensorTemperature = ${ORVIK_LOWEST_TEMPERATURE}\\.0;")
    message(FATAL_ERROR "${header}: the sensor's lowest temperature is not the switch's")
endif()
unset(END)
unset(header)
unset(header_text)
