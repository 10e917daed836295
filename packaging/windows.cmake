# Windows: the program with the Qt and MinGW runtime DLLs it needs, Qt's German texts, a
# German read-me and the licences, as a portable folder (zip) and as an NSIS installer
# (packaging/nsis/NSIS.template.in).
install(TARGETS orvik-config RUNTIME DESTINATION .)
# The command line beside it (statically linked: it needs none of the DLLs).
install(TARGETS orvik-calc RUNTIME DESTINATION .)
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
# The DLLs as they come carry their symbols (the compiler's runtime a 23 MB libstdc++).
if(CMAKE_STRIP)
    install(CODE "file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()")
endif()

# orvik_debian_source(PACKAGE PREFIX): the source package and version an installed Debian
# package was built from, in PREFIX_SOURCE_PACKAGE and PREFIX_SOURCE_VERSION.
function(orvik_debian_source package prefix)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
        OUTPUT_VARIABLE source RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The Debian package ${package} is not installed (scripts/setup-debian windows)")
    endif()
    string(REPLACE " " ";" source "${source}")
    list(GET source 0 name)
    list(GET source 1 version)
    set(${prefix}_SOURCE_PACKAGE "${name}" PARENT_SCOPE)
    set(${prefix}_SOURCE_VERSION "${version}" PARENT_SCOPE)
endfunction()

# Qt's German texts (the text fields' context menu), beside the program, where it looks for
# them. The .qm files are the same on every platform: Debian's, of the Qt version that is
# cross-built.
orvik_debian_source(qt6-base-dev ORVIK_QT)
orvik_debian_source(qt6-translations-l10n ORVIK_QT_TRANSLATIONS)
set(ORVIK_QT_VERSION "${Qt6_VERSION}")
string(REGEX REPLACE "[-+].*" "" translations_version "${ORVIK_QT_TRANSLATIONS_SOURCE_VERSION}")
if(NOT translations_version VERSION_EQUAL Qt6_VERSION)
    message(FATAL_ERROR "qt6-translations-l10n is ${translations_version}, the Qt for Windows ${Qt6_VERSION}")
endif()
find_file(ORVIK_QT_GERMAN qtbase_de.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH
    NO_CACHE REQUIRED)
install(FILES "${ORVIK_QT_GERMAN}" DESTINATION .)

# What a Windows user reads: German texts with CRLF line ends, a byte order mark (so that
# every editor takes them as UTF-8) and a line end at the end, and the copyright files of
# the Debian packages whose files are shipped. Where those point to a licence text on a
# Debian system (/usr/share/common-licenses/NAME), the text is shipped as Lizenzen\NAME.txt
# and named so instead.
# The copyright is the release's: its year is that of ORVIK_RELEASE_DATE (YYYY-MM-DD).
string(SUBSTRING "${ORVIK_RELEASE_DATE}" 0 4 ORVIK_COPYRIGHT_YEAR)
set(windows_texts "${CMAKE_CURRENT_BINARY_DIR}/windows-texts")
file(REMOVE_RECURSE "${windows_texts}")
set(common_licences /usr/share/common-licenses)
set(licence_texts LGPL-3 GPL-3)
# orvik_windows_text(SOURCE DESTINATION [CONFIGURE]): CONFIGURE fills in @VARIABLE@s. The
# licences the text points to are added to licence_texts.
function(orvik_windows_text source destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(READ "${source}" text)
    if(ARGN STREQUAL "CONFIGURE")
        string(CONFIGURE "${text}" text @ONLY)
    endif()
    string(REGEX MATCHALL "${common_licences}/[A-Za-z]+(-[0-9]+(\\.[0-9]+)?)?" references "${text}")
    list(REMOVE_DUPLICATES references)
    # A name that begins another (GPL, GPL-3) comes after it, so that the longer one is
    # replaced first.
    list(SORT references ORDER DESCENDING)
    foreach(reference IN LISTS references)
        if(NOT EXISTS "${reference}")
            message(FATAL_ERROR "${source} names ${reference}, which is missing")
        endif()
        # GPL, LGPL and GFDL are links to the latest version's text.
        file(REAL_PATH "${reference}" licence)
        cmake_path(GET licence FILENAME name)
        string(REPLACE "${reference}" "Lizenzen\\${name}.txt" text "${text}")
        list(APPEND licence_texts "${name}")
    endforeach()
    set(licence_texts "${licence_texts}" PARENT_SCOPE)
    string(REPLACE "\r\n" "\n" text "${text}")
    if(NOT text MATCHES "\n$")
        string(APPEND text "\n")
    endif()
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 byte_order_mark)
    file(WRITE "${windows_texts}/${destination}" "${byte_order_mark}${text}")
endfunction()
orvik_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/windows/LIESMICH.txt LIESMICH.txt CONFIGURE)
orvik_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/windows/LIZENZ.txt LIZENZ.txt CONFIGURE)
set(copyright_files
    "/usr/share/doc/libqt6core6/copyright" Qt.txt
    "/usr/share/doc/qt6-translations-l10n/copyright" Qt-Sprachdateien.txt
    "/usr/share/doc/gcc-mingw-w64-base/copyright" GCC.txt
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright" MinGW-w64.txt)
while(copyright_files)
    list(POP_FRONT copyright_files source destination)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "${source} is missing: the copyright file shipped as Lizenzen/${destination}")
    endif()
    orvik_windows_text("${source}" "Lizenzen/${destination}")
endwhile()
list(REMOVE_DUPLICATES licence_texts)
foreach(name IN LISTS licence_texts)
    orvik_windows_text("${common_licences}/${name}" "Lizenzen/${name}.txt")
endforeach()
install(DIRECTORY "${windows_texts}/" DESTINATION .)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME "orvik-config")
set(CPACK_PACKAGE_VENDOR "${ORVIK_MAKER_NAME}")
set(CPACK_PACKAGE_FILE_NAME "orvik-config-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Orvik Konfiguration")
# One entry for every version: a new one replaces it.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "orvik-config")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${windows_texts}/LIZENZ.txt")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Orvik Konfiguration")
set(CPACK_NSIS_DISPLAY_NAME "Orvik Konfiguration")
set(CPACK_NSIS_INSTALLED_ICON_NAME "orvik-config.exe")
set(CPACK_NSIS_MUI_ICON "${ORVIK_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${ORVIK_ICO}")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_URL_INFO_ABOUT "${ORVIK_MAKER_WEB}")
set(CPACK_NSIS_CONTACT "${ORVIK_MAKER_EMAIL}")
# The installer's own script, in German, instead of CMake's.
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/nsis" ${CPACK_MODULE_PATH})
# Signed with the maker's key when installed or packed with ORVIK_SIGN_PKCS12 set (after
# strip, which would take the signature away): every program and DLL here, in the order of
# their names, the installer and its uninstaller by NSIS (packaging/cpack_config.cmake).
# With ORVIK_SIGNATURES alone, the signatures kept there are attached instead
# (packaging/sign-windows.sh).
set(CPACK_ORVIK_SIGN_WINDOWS "${CMAKE_CURRENT_SOURCE_DIR}/sign-windows.sh")
install(CODE "if(NOT \"\$ENV{ORVIK_SIGN_PKCS12}\$ENV{ORVIK_SIGNATURES}\" STREQUAL \"\")
        set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        file(GLOB_RECURSE programs RELATIVE \"\${folder}\" \"\${folder}/*.exe\" \"\${folder}/*.dll\")
        list(SORT programs)
        foreach(program IN LISTS programs)
            execute_process(COMMAND \"${CPACK_ORVIK_SIGN_WINDOWS}\" \"\${folder}/\${program}\"
                \"${CPACK_NSIS_PACKAGE_NAME}\" \"${ORVIK_MAKER_WEB}\" \"\${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")
# The uninstaller's list of files, sorted (CPack's follows the order the file system
# lists them in, which differs between machines); the zip's members sorted, with the
# release's time.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_SOURCE_DIR}/nsis/uninstall_list.cmake")
find_program(ORVIK_STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
set(CPACK_ORVIK_STRIP_NONDETERMINISM "${ORVIK_STRIP_NONDETERMINISM}")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_SOURCE_DIR}/windows_zip.cmake")
# The Windows Installer package, made from the zip (msi/make_msi.cmake).
include(msi/msi.cmake)
include(CPack)
