# Windows: the program with the Qt and MinGW runtime DLLs it needs, as a portable folder
# (zip) and as an NSIS installer with a Start-menu entry and an uninstaller.
install(TARGETS orvik-config RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
    LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)

# The compiler's runtime, where the compiler has it (Windows itself has the rest).
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        find_file(path_${dll} ${dll} PATHS /usr/${ORVIK_MINGW_TRIPLET}/lib NO_DEFAULT_PATH)
        set(path "${path_${dll}}")
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${dll} not found beside the compiler")
    endif()
    install(FILES "${path}" DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME LIESMICH.md)
# The DLLs as they come carry their symbols (the compiler's runtime a 23 MB libstdc++).
if(CMAKE_STRIP)
    install(CODE "file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
endif()

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME "orvik-config")
set(CPACK_PACKAGE_VENDOR "Orvik")
set(CPACK_PACKAGE_FILE_NAME "orvik-config-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Orvik Konfiguration")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Orvik Konfiguration")
set(CPACK_NSIS_DISPLAY_NAME "Orvik Konfiguration ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "orvik-config.exe")
set(CPACK_NSIS_MUI_ICON "${ORVIK_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${ORVIK_ICO}")
set(CPACK_NSIS_MENU_LINKS "orvik-config.exe" "Orvik Konfiguration")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_URL_INFO_ABOUT "${ORVIK_MAKER_WEB}")
set(CPACK_NSIS_CONTACT "${ORVIK_MAKER_EMAIL}")
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# The installer speaks German, and is a 64-bit program like the one it installs (Windows
# runs 32-bit ones only with its WoW64 layer): CMake's own template with German as its only
# language and the amd64 target.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
file(READ "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in" nsis_template)
# After the template's first line, which opens with a byte order mark.
string(FIND "${nsis_template}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${nsis_template}" 0 ${first_line_end} nsis_head)
string(SUBSTRING "${nsis_template}" ${first_line_end} -1 nsis_rest)
set(nsis_template "${nsis_head}Target amd64-unicode\n${nsis_rest}")
string(REGEX REPLACE "!insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n" "" nsis_template
    "${nsis_template}")
string(REPLACE ";Languages\n" ";Languages\n  !insertmacro MUI_LANGUAGE \"German\"\n"
    nsis_template "${nsis_template}")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in" "${nsis_template}")
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_BINARY_DIR}/nsis" ${CPACK_MODULE_PATH})
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_SOURCE_DIR}/windows-cpack.cmake")
include(CPack)
