# Windows: the program also as a Windows Installer package for managed deployment
# (orvik-config-VERSION-win64.msi), for all users, in German. It is made from the zip
# once CPack has packed it (make_msi.cmake, a CPack post-build script), so that it holds
# exactly the zip's files; its entry under installed programs names the program, maker and
# version as the NSIS installer's does, from the same CPack variables.
find_program(ORVIK_WIXL wixl REQUIRED)
find_program(ORVIK_MSIBUILD msibuild REQUIRED)
find_program(ORVIK_FAKETIME faketime REQUIRED)
set(CPACK_ORVIK_WIXL "${ORVIK_WIXL}")
set(CPACK_ORVIK_MSIBUILD "${ORVIK_MSIBUILD}")
set(CPACK_ORVIK_FAKETIME "${ORVIK_FAKETIME}")
# Every version's package is known to Windows by this one code, written once: it is how a
# new version finds and removes an older one. Never change it.
set(CPACK_ORVIK_MSI_UPGRADE_CODE "EA13BAA5-7582-4899-A733-897C451AEE4F")
set(CPACK_ORVIK_MSI_ICON "${ORVIK_ICO}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/make_msi.cmake")
