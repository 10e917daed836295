# Run by CPack after it has packed (CPACK_PACKAGE_FILES; msi.cmake adds it): from the zip,
# once its members are sorted and dated (windows_zip.cmake runs first), the Windows
# Installer package where CPack puts the zip, NAME.msi for NAME.zip, made by msitools' wixl
# from a .wxs written here from the zip's own list of files:
# - for all users (InstallScope perMachine: ALLUSERS=1), 64-bit, into
#   Program Files\CPACK_PACKAGE_INSTALL_DIRECTORY;
# - German (language 1031, code page 1252);
# - one Start-menu shortcut, named as the NSIS installer's;
# - the entry under installed programs with the NSIS installer's name, maker and version;
# - a major upgrade: installing it removes any other version first.
# The same zip gives the same bytes: every code wixl would make up at random is derived
# here (ProductCode from the version, PackageCode from the version and the zip's bytes,
# the components' codes from their paths), the files in the cabinet carry the release's
# time, and the package's own times are SOURCE_DATE_EPOCH's.
# With ORVIK_SIGN_PKCS12 set the package is signed, as the installer is.
# xml_text(VALUE OUT): VALUE as the text of an XML attribute.
function(xml_text value out)
    string(REPLACE "&" "&amp;" value "${value}")
    string(REPLACE "<" "&lt;" value "${value}")
    string(REPLACE ">" "&gt;" value "${value}")
    string(REPLACE "\"" "&quot;" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.zip$")
        continue()
    endif()
    # Where CPack puts the packages (it copies them there after this script).
    cmake_path(GET package STEM LAST_ONLY name)
    set(msi "${CPACK_PACKAGE_DIRECTORY}/${name}.msi")
    set(version "${CPACK_PACKAGE_VERSION}")
    xml_text("${CPACK_NSIS_PACKAGE_NAME}" product)
    xml_text("${CPACK_PACKAGE_VENDOR}" vendor)
    xml_text("${CPACK_NSIS_URL_INFO_ABOUT}" web)
    xml_text("${CPACK_NSIS_CONTACT}" email)
    xml_text("${CPACK_PACKAGE_INSTALL_DIRECTORY}" install_directory)
    set(upgrade_code "${CPACK_ORVIK_MSI_UPGRADE_CODE}")
    string(UUID product_code NAMESPACE "${upgrade_code}" NAME "product ${version}" TYPE SHA1 UPPER)
    file(SHA256 "${package}" zip_sum)
    string(UUID package_code NAMESPACE "${upgrade_code}" NAME "package ${version} ${zip_sum}"
        TYPE SHA1 UPPER)

    # The zip's files, as a user unpacks them (into one folder: CPACK_INCLUDE_TOPLEVEL_DIRECTORY).
    set(work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
    file(REMOVE_RECURSE "${work}")
    file(MAKE_DIRECTORY "${work}/files")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${package}"
        WORKING_DIRECTORY "${work}/files" COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB top "${work}/files/*")
    file(RELATIVE_PATH source "${work}" "${top}")
    file(GLOB_RECURSE files RELATIVE "${top}" "${top}/*")
    # wixl takes the files' paths relative to the folder it runs in.
    file(COPY_FILE "${CPACK_ORVIK_MSI_ICON}" "${work}/orvik-config.ico")
    list(SORT files)
    # The cabinet stores each file's time: the release's, whatever the unpacking gave them.
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${files}
        WORKING_DIRECTORY "${top}" COMMAND_ERROR_IS_FATAL ANY)

    # The folders' elements, nested, each with its files' components; ids from the paths.
    # id(PATH PREFIX OUT): an identifier MSI takes (letters, digits, _ and ., at most 72).
    function(msi_id path prefix out)
        string(SHA1 hash "${path}")
        string(SUBSTRING "${hash}" 0 32 hash)
        set(${out} "${prefix}${hash}" PARENT_SCOPE)
    endfunction()
    # directory_xml(FOLDER INDENT OUT): the elements of FOLDER's files and sub-folders.
    function(directory_xml folder indent out)
        set(xml "")
        file(GLOB entries RELATIVE "${top}" "${top}/${folder}*")
        list(SORT entries)
        foreach(entry IN LISTS entries)
            cmake_path(GET entry FILENAME name)
            xml_text("${name}" name)
            xml_text("${entry}" source_entry)
            msi_id("${entry}" "" id)
            if(IS_DIRECTORY "${top}/${entry}")
                directory_xml("${entry}/" "${indent}  " inner)
                string(APPEND xml "${indent}<Directory Id=\"D${id}\" Name=\"${name}\">\n"
                    "${inner}${indent}</Directory>\n")
                continue()
            endif()
            string(UUID guid NAMESPACE "${upgrade_code}" NAME "component ${entry}" TYPE SHA1 UPPER)
            # The program's component has the Start-menu shortcut.
            set(shortcut "")
            if(entry STREQUAL CPACK_NSIS_INSTALLED_ICON_NAME)
                set(shortcut "${indent}  <Shortcut Id=\"StartMenuShortcut\" Directory=\"ProgramMenuFolder\" Name=\"${product}\" Target=\"[INSTALLDIR]${source_entry}\" WorkingDirectory=\"INSTALLDIR\"/>\n")
            endif()
            string(APPEND xml "${indent}<Component Id=\"C${id}\" Guid=\"${guid}\" Win64=\"yes\">\n"
                "${indent}  <File Id=\"F${id}\" Name=\"${name}\" Source=\"${source}/${source_entry}\" KeyPath=\"yes\"/>\n"
                "${shortcut}${indent}</Component>\n")
            set_property(GLOBAL APPEND PROPERTY orvik_msi_components "C${id}")
        endforeach()
        set(${out} "${xml}" PARENT_SCOPE)
    endfunction()
    set_property(GLOBAL PROPERTY orvik_msi_components "")
    directory_xml("" "          " files_xml)
    get_property(components GLOBAL PROPERTY orvik_msi_components)
    set(component_refs "")
    foreach(component IN LISTS components)
        string(APPEND component_refs "      <ComponentRef Id=\"${component}\"/>\n")
    endforeach()
    set(nsis_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
    set(web_properties "")
    if(NOT CPACK_NSIS_URL_INFO_ABOUT STREQUAL "")
        string(APPEND web_properties "    <Property Id=\"ARPURLINFOABOUT\" Value=\"${web}\"/>\n")
    endif()
    if(NOT CPACK_NSIS_CONTACT STREQUAL "")
        string(APPEND web_properties "    <Property Id=\"ARPCONTACT\" Value=\"${email}\"/>\n")
    endif()

    file(WRITE "${work}/orvik-config.wxs" "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Product Id=\"${product_code}\" UpgradeCode=\"${upgrade_code}\" Name=\"${product}\"
      Version=\"${version}\" Manufacturer=\"${vendor}\" Language=\"1031\" Codepage=\"1252\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perMachine\"
        Languages=\"1031\" SummaryCodepage=\"1252\" Manufacturer=\"${vendor}\"
        Description=\"Installation von ${product} ${version}\"
        Comments=\"Installiert ${product} für alle Benutzer dieses Computers.\"/>
    <MajorUpgrade
        DowngradeErrorMessage=\"Eine neuere Version von ${product} ist bereits installiert.\"/>
    <!-- An installation by the NSIS installer (its entry, for all users or the current
         user) is not this package's to remove: it must be uninstalled first. -->
    <Property Id=\"NSIS_FOR_ALL\">
      <RegistrySearch Id=\"NsisForAll\" Root=\"HKLM\" Key=\"${nsis_key}\" Name=\"DisplayName\" Type=\"raw\" Win64=\"yes\"/>
    </Property>
    <Property Id=\"NSIS_FOR_USER\">
      <RegistrySearch Id=\"NsisForUser\" Root=\"HKCU\" Key=\"${nsis_key}\" Name=\"DisplayName\" Type=\"raw\"/>
    </Property>
    <Condition Message=\"${product} ist bereits mit seinem Installationsprogramm installiert. Bitte deinstallieren Sie es zuerst unter „Apps“ (Einstellungen).\">Installed OR NOT (NSIS_FOR_ALL OR NSIS_FOR_USER)</Condition>
    <Media Id=\"1\" Cabinet=\"files.cab\" EmbedCab=\"yes\"/>
    <Icon Id=\"ProgramIcon.ico\" SourceFile=\"orvik-config.ico\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"ProgramIcon.ico\"/>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Property Id=\"ARPNOREPAIR\" Value=\"1\"/>
${web_properties}    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"${install_directory}\">
${files_xml}        </Directory>
      </Directory>
      <Directory Id=\"ProgramMenuFolder\"/>
    </Directory>
    <Feature Id=\"Program\" Level=\"1\" Title=\"${product}\">
${component_refs}    </Feature>
  </Product>
</Wix>
")
    # What wixl 0.101 leaves out or makes up is set after it, by msibuild: the code page
    # (1252, for the German texts), the summary's language and PackageCode (wixl takes
    # neither from the .wxs: it writes 1033 and a random code). wixl and msibuild write the
    # time they run as the package's creation and saving: both run at the release's time
    # (faketime, frozen).
    file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n1252\t_ForceCodepage\r\n")
    string(TIMESTAMP release_time "%Y-%m-%d %H:%M:%S" UTC)  # SOURCE_DATE_EPOCH's
    set(at_release_time ${CMAKE_COMMAND} -E env TZ=UTC "${CPACK_ORVIK_FAKETIME}" -f "${release_time}")
    execute_process(COMMAND ${at_release_time}
        "${CPACK_ORVIK_WIXL}" --arch x64 --output "${msi}" orvik-config.wxs
        WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${at_release_time}
        "${CPACK_ORVIK_MSIBUILD}" "${msi}" -i _ForceCodepage.idt
        -s "Installation von ${CPACK_NSIS_PACKAGE_NAME} ${version}" "${CPACK_PACKAGE_VENDOR}"
        "x64;1031" "{${package_code}}"
        WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
    if(NOT "$ENV{ORVIK_SIGN_PKCS12}" STREQUAL "")
        # Under its own name: a signature kept for the release is named after it, and an
        # unnamed one would be taken for the uninstaller's.
        get_filename_component(msi_name "${msi}" NAME)
        execute_process(COMMAND "${CPACK_ORVIK_SIGN_WINDOWS}" "${msi}"
            "Installation von ${CPACK_NSIS_PACKAGE_NAME}" "${CPACK_NSIS_URL_INFO_ABOUT}"
            "${msi_name}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
