#!/usr/bin/env python3
"""Writes the winget manifests of a release (schema 1.6.0: version, defaultLocale and
installer) for the NSIS installer and the Windows Installer package in DIST, with their
SHA-256 checksums and the address they are published under. The program's name, maker,
version and codes are read from the package itself (msiinfo), its description from
CMakeLists.txt, so that each stands once.

Usage: packaging/winget/manifests.py DIST VERSION RELEASE-DATE DOWNLOAD-URL
   (writes DIST/winget/PUBLISHER.NAME.{yaml,locale.de-DE.yaml,installer.yaml})
"""
import hashlib
import pathlib
import re
import subprocess
import sys

import yaml

MANIFEST_VERSION = "1.6.0"
LOCALE = "de-DE"
SCHEMA = "https://aka.ms/winget-manifest.{}.1.6.0.schema.json"


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest().upper()


def msi_properties(msi):
    table = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                           capture_output=True, text=True).stdout
    return dict(line.rstrip("\r").split("\t", 1) for line in table.splitlines()[3:]
                if "\t" in line)


def project_description(source):
    text = (source / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r'^project\(orvik-config.*?DESCRIPTION "([^"]*)"', text,
                     re.MULTILINE | re.DOTALL).group(1)


def write(path, kind, manifest):
    header = f"# yaml-language-server: $schema={SCHEMA.format(kind)}\n"
    body = yaml.safe_dump(manifest, sort_keys=False, allow_unicode=True, width=1000)
    path.write_text(header + body, encoding="utf-8")


def main(dist, version, release_date, url):
    dist = pathlib.Path(dist)
    source = pathlib.Path(__file__).resolve().parent.parent.parent
    url = url.rstrip("/")
    setup = dist / f"orvik-config-{version}-win64-setup.exe"
    msi = dist / f"orvik-config-{version}-win64.msi"
    msi_info = msi_properties(msi)
    if msi_info["ProductVersion"] != version:
        sys.exit(f"manifests.py: {msi.name} is version {msi_info['ProductVersion']}")
    publisher = msi_info["Manufacturer"]
    identifier = f"{publisher}.{msi_info['ProductName'].replace(' ', '')}"
    common = {"PackageIdentifier": identifier, "PackageVersion": version}
    # The NSIS installer for all users or for the current user (/AllUsers, /CurrentUser),
    # silent with /S; the package for all users only, silent with /qn. Both replace any
    # other installed version themselves.
    nsis = {"Architecture": "x64", "InstallerType": "nullsoft",
            "InstallerUrl": f"{url}/{setup.name}", "InstallerSha256": sha256(setup),
            "InstallerSwitches": {"Silent": "/S", "SilentWithProgress": "/S"}}
    installers = [
        {**nsis, "Scope": "machine",
         "InstallerSwitches": {**nsis["InstallerSwitches"], "Custom": "/AllUsers"}},
        {**nsis, "Scope": "user",
         "InstallerSwitches": {**nsis["InstallerSwitches"], "Custom": "/CurrentUser"}},
        {"Architecture": "x64", "InstallerType": "msi", "Scope": "machine",
         "InstallerUrl": f"{url}/{msi.name}", "InstallerSha256": sha256(msi),
         "InstallerSwitches": {"Silent": "/qn /norestart",
                               "SilentWithProgress": "/qb! /norestart"},
         "ProductCode": msi_info["ProductCode"],
         "AppsAndFeaturesEntries": [{"UpgradeCode": msi_info["UpgradeCode"]}]},
    ]
    folder = dist / "winget"
    folder.mkdir(exist_ok=True)
    write(folder / f"{identifier}.yaml", "version",
          {**common, "DefaultLocale": LOCALE, "ManifestType": "version",
           "ManifestVersion": MANIFEST_VERSION})
    write(folder / f"{identifier}.locale.{LOCALE}.yaml", "defaultLocale",
          {**common, "PackageLocale": LOCALE, "Publisher": publisher,
           "PackageName": msi_info["ProductName"], "License": "Proprietär",
           "ShortDescription": project_description(source), "Moniker": "orvik-config",
           "ManifestType": "defaultLocale", "ManifestVersion": MANIFEST_VERSION})
    write(folder / f"{identifier}.installer.yaml", "installer",
          {**common, "MinimumOSVersion": "10.0.0.0", "UpgradeBehavior": "install",
           "ReleaseDate": release_date, "Installers": installers,
           "ManifestType": "installer", "ManifestVersion": MANIFEST_VERSION})


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[1])
    main(*sys.argv[1:])
