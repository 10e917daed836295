# Run by CPack once it has laid out the files to pack (CPACK_TEMPORARY_DIRECTORY): for the
# installer, what its uninstaller deletes, in NSIS's words and in a fixed order (the files,
# then the folders, the deepest first), as ORVIK_NSIS_DELETE_FILES and
# ORVIK_NSIS_DELETE_DIRECTORIES for NSIS.template.in.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()
file(GLOB_RECURSE files RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
    "${CPACK_TEMPORARY_DIRECTORY}/*")
set(directories ${entries})
list(REMOVE_ITEM directories ${files})
list(SORT files)
list(SORT directories)
list(REVERSE directories)
set(ORVIK_NSIS_DELETE_FILES "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND ORVIK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
set(ORVIK_NSIS_DELETE_DIRECTORIES "")
foreach(directory IN LISTS directories)
    string(REPLACE "/" "\\" directory "${directory}")
    string(APPEND ORVIK_NSIS_DELETE_DIRECTORIES "  RMDir \"$INSTDIR\\${directory}\"\n")
endforeach()
