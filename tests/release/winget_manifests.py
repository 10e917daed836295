#!/usr/bin/env python3
"""The winget manifests the release writes (packaging/winget/manifests.py), for the given
NSIS installer and Windows Installer package: each is valid by winget's own JSON schema
(packaging/winget/schemas, vendored), and a manifest that lacks what the schema requires
is not; they name this version, the files' SHA-256 sums (as sha256sum gives them), where
they are published, each installer's type and silent switches, and the package's codes.

Usage: winget_manifests.py SETUP.exe PACKAGE.msi
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

import jsonschema
import yaml

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
SCHEMAS = SOURCE / "packaging" / "winget" / "schemas"
URL = "https://downloads.orvik.invalid/orvik-config"
failures = 0


def expect_same(what, expected, actual):
    global failures
    if expected == actual:
        print(f"ok   {what}")
    else:
        failures += 1
        print(f"FAIL {what}: expected {expected!r}, got {actual!r}")


def schema_errors(manifest, kind):
    schema = json.loads((SCHEMAS / f"manifest.{kind}.1.6.0.json").read_text(encoding="utf-8"))
    validator = (jsonschema.Draft202012Validator if "2020-12" in schema["$schema"]
                 else jsonschema.Draft7Validator)
    checker = validator(schema, format_checker=validator.FORMAT_CHECKER)
    return sorted(error.message for error in checker.iter_errors(manifest))


def sha256sum(path):
    return subprocess.run(["sha256sum", str(path)], check=True, capture_output=True,
                          text=True).stdout.split()[0].upper()


def msi_property(msi, name):
    table = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                           capture_output=True, text=True).stdout
    return next(line.split("\t")[1].rstrip("\r") for line in table.splitlines()
                if line.split("\t")[0] == name)


def main(setup, msi):
    version = subprocess.run(
        ["dpkg-parsechangelog", "-l", str(SOURCE / "packaging/changelog"), "-S", "Version"],
        check=True, capture_output=True, text=True).stdout.strip()
    with tempfile.TemporaryDirectory() as work:
        dist = pathlib.Path(work)
        for file in (setup, msi):
            shutil.copy(file, dist)
        subprocess.run([str(SOURCE / "packaging/winget/manifests.py"), str(dist), version,
                        "2026-12-20", f"{URL}/{version}/"], check=True)
        folder = dist / "winget"
        identifier = "Orvik.OrvikKonfiguration"
        expect_same("the three manifests, named as winget names them",
                    sorted([f"{identifier}.yaml", f"{identifier}.locale.de-DE.yaml",
                            f"{identifier}.installer.yaml"]),
                    sorted(path.name for path in folder.iterdir()))
        manifests = {kind: yaml.safe_load((folder / name).read_text(encoding="utf-8"))
                     for kind, name in (("version", f"{identifier}.yaml"),
                                        ("defaultLocale", f"{identifier}.locale.de-DE.yaml"),
                                        ("installer", f"{identifier}.installer.yaml"))}
    setup_sum, msi_sum = sha256sum(setup), sha256sum(msi)
    product_code = msi_property(msi, "ProductCode")
    upgrade_code = msi_property(msi, "UpgradeCode")

    for kind, manifest in manifests.items():
        expect_same(f"the {kind} manifest is valid by winget's schema", [],
                    schema_errors(manifest, kind))
        expect_same(f"the {kind} manifest's version", version, manifest.get("PackageVersion"))
        expect_same(f"the {kind} manifest's identifier", identifier,
                    manifest.get("PackageIdentifier"))
        # The schema check can fail: without a field it requires, the manifest is invalid.
        incomplete = {name: value for name, value in manifest.items() if name != "ManifestType"}
        expect_same(f"the {kind} manifest without ManifestType is invalid",
                    ["'ManifestType' is a required property"], schema_errors(incomplete, kind))
    broken = dict(manifests["installer"])
    broken["Installers"] = [dict(broken["Installers"][0], InstallerSha256="not a sum")]
    expect_same("an installer whose sum is no SHA-256 is invalid", 1,
                len(schema_errors(broken, "installer")))

    locale = manifests["defaultLocale"]
    expect_same("the publisher, as the entry under installed programs names it", "Orvik",
                locale.get("Publisher"))
    expect_same("the name, as the entry names it", "Orvik Konfiguration", locale.get("PackageName"))
    expect_same("the default locale", "de-DE", manifests["version"].get("DefaultLocale"))
    installers = manifests["installer"].get("Installers", [])
    summary = [(installer.get("InstallerType"), installer.get("Scope"),
                installer.get("InstallerSwitches", {}).get("Silent"),
                installer.get("InstallerSwitches", {}).get("Custom"),
                installer.get("InstallerUrl"), installer.get("InstallerSha256"))
               for installer in installers]
    expect_same("the installers: types, scopes, silent switches, addresses and sums", [
        ("nullsoft", "machine", "/S", "/AllUsers", f"{URL}/{version}/{setup.name}", setup_sum),
        ("nullsoft", "user", "/S", "/CurrentUser", f"{URL}/{version}/{setup.name}", setup_sum),
        ("msi", "machine", "/qn /norestart", None, f"{URL}/{version}/{msi.name}", msi_sum),
    ], summary)
    if len(installers) == 3:
        expect_same("the package's product code", product_code,
                    installers[2].get("ProductCode"))
        expect_same("the package's upgrade code", [{"UpgradeCode": upgrade_code}],
                    installers[2].get("AppsAndFeaturesEntries"))
    print(f"winget manifests: {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])))
