# Read by CPack for each generator.
# Every time the packages store (file times in the archives, the Windows files' time stamps
# that strip writes) is the release's, unless SOURCE_DATE_EPOCH is set already.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ORVIK_SOURCE_DATE_EPOCH}")
endif()
# Windows: the zip unpacks into one folder of its own, and the installer is named as
# Windows users expect one.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # With the maker's key (or the signatures to attach, ORVIK_SIGNATURES), NSIS signs the
    # installer and its uninstaller with this.
    set(CPACK_ORVIK_NSIS_SIGN "")
    if(NOT "$ENV{ORVIK_SIGN_PKCS12}$ENV{ORVIK_SIGNATURES}" STREQUAL "")
        set(CPACK_ORVIK_NSIS_SIGN "${CPACK_ORVIK_SIGN_WINDOWS}")
    endif()
endif()
