# The changelog's top entry is the release the build makes: the package name, the version
# and the release date that CMakeLists.txt gives.
# Usage: cmake -DCHANGELOG=FILE -DNAME=PACKAGE -DVERSION=X.Y.Z -DDATE=YYYY-MM-DD -P THIS
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${CHANGELOG}" lines)
list(GET lines 0 heading)
set(wanted_heading "^${NAME} \\(${VERSION}\\) ")
string(REPLACE "." "\\." wanted_heading "${wanted_heading}")
if(NOT heading MATCHES "${wanted_heading}")
    message(FATAL_ERROR "The changelog's top entry is \"${heading}\"; CMakeLists.txt builds "
        "${NAME} ${VERSION}: write an entry for it at the top.")
endif()

# The entry's sign-off, " -- NAME <ADDRESS>  Www, DD Mmm YYYY HH:MM:SS +ZZZZ".
foreach(line IN LISTS lines)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(signed_off "${CMAKE_MATCH_3}-${CMAKE_MATCH_2}-${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT DEFINED signed_off)
    message(FATAL_ERROR "The changelog's top entry has no sign-off line with a date.")
endif()
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${DATE}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${CMAKE_MATCH_2} - 1")
list(GET months ${month_index} month)
math(EXPR day "${CMAKE_MATCH_3}")
set(release "${CMAKE_MATCH_1}-${month}-${day}")
if(NOT signed_off STREQUAL release)
    message(FATAL_ERROR "The changelog's top entry is dated ${signed_off}; CMakeLists.txt "
        "gives the release date ${DATE}.")
endif()
message(STATUS "changelog: ${NAME} ${VERSION} of ${DATE}")
