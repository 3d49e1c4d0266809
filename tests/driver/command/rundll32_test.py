"""Installs profiles through rundll32, and looks at the registry with Wine's reg."""

import os

import rig
from profile_files import profile_file

PRODUCT = r"Software\Brimvale Software"
PROFILES = PRODUCT + r"\PDF-Quillet 4.0 Varek\Drivers\P1\Profiles"

GOOD = profile_file(
    "<< /Name (Current) /Paper << /Nup 3 >> /Security << /UserPassword (sesame) /OwnerPassword (sesame) >>"
    " /Overlay << /OverlayPassword (sesame) >> /DigiSig << /PFXPassword (sesame) >> /SMPTList << /Items [3 0 R] >>"
    " /ExtraFiles << /Before 3 0 R /After 3 0 R >> /TimeStamp << /ServerPassword (sesame) >> >>",
    "<< /Password (sesame) >>",
)


def stored(hive):
    return rig.run("reg", "query", rf"{hive}\{PRODUCT}", "/s", check=False).stdout


def clean():
    for hive in ("HKLM", "HKCU"):
        rig.run("reg", "delete", rf"{hive}\{PRODUCT}", "/f", check=False)


class InstallTest(rig.TestCase):
    def install(self, data, *flags):
        if data:
            (self.folder / "a.ppr").write_bytes(data)
        name = "a.ppr" if data else "missing.ppr"
        library = "Z:" + str(rig.BUILD / "quillet_ui.dll").replace("/", "\\")
        rig.run("rundll32", f"{library},DUI30_Command", f"/InstallProfile:%PROFILES%/{name}", "/PrinterName:P1", *flags,
                env={**os.environ, "PROFILES": str(self.folder)})

    def test_only_a_good_file_changes_the_registry(self):
        clean()
        self.addCleanup(clean)
        self.install(GOOD)
        machine = stored("HKLM")
        self.assertIn(PROFILES + r"\Current\SMPTList\0001", machine)
        self.assertRegex(machine, r"Nup +REG_DWORD +0x3")
        self.assertEqual(machine.count("Password    REG_BINARY"), 8)
        self.assertNotIn("sesame".encode("utf-16-le").hex().upper(), machine)
        self.assertNotIn(PROFILES, stored("HKCU"))

        self.install(None)
        self.install(GOOD[:-120])
        self.install(profile_file("<< /Name (Office) >>"), "/ForUser")
        self.assertEqual(stored("HKLM"), machine)
        self.assertIn(PROFILES + r"\Office", stored("HKCU"))


if __name__ == "__main__":
    rig.main()
