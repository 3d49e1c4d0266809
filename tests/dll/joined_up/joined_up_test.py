"""The whole product by its exports: rundll32 installs a profile, a user changes a setting on each of the twenty pages
of the settings sheet and prints, and qpdf reads the job's settings."""

import json
import os

import rig
from profile_files import profile_file

PRODUCT = r"Software\Brimvale Software"
DRIVER_KEY = PRODUCT + r"\PDF-Quillet 4.0 Varek\Drivers"

# Kept by the sheet, which changes nothing else on the Paper page.
INSTALLED = (("Paper", "Nup"), 3)

# What user_round.cpp changes, page by page.
CHANGED = {
    "Paper": (("Paper", "MirrorX"), "Yes"),
    "Custom Forms": (("CustomForms", "Items", 0, "Name"), "Joined form"),
    "simple General": (("Simple", "EmbedAll"), "Yes"),
    "General": (("General", "HideToolbars"), "Yes"),
    "Compression": (("Compression", "ASCII"), "Yes"),
    "Graphics": (("Graphics", "Color", "Convert", "Method"), "ToGrayscale"),
    "Fonts": (("Fonts", "WriteToUnicode"), "No"),
    "Watermarks": (("Watermarks", "Enabled"), "Yes"),
    "Overlays": (("Overlay", "Enabled"), "Yes"),
    "Security": (("Security", "Enabled"), "Yes"),
    "Security, its password": (("Security", "OwnerPassword"), "owner"),
    "Links": (("Links", "Enabled"), "Yes"),
    "Bookmarks": (("Bookmarks", "Enabled"), "Yes"),
    "Default file append": (("ExtraFiles", "After", "Enabled"), "Yes"),
    "Headers/Footers": (("HeadersFooters", "Enabled"), "Yes"),
    "Document Info": (("DocInfo", "Enabled"), "Yes"),
    "Save": (("Save", "StripPath"), "Yes"),
    "e-Mail": (("EMail", "Enabled"), "Yes"),
    "Profiles": (("Comment",), "Changed on the Profiles page"),
    "Optimization": (("Optimizations", "GrayPaletteAsRGB"), "Yes"),
}


def clean():
    for hive in ("HKLM", "HKCU"):
        rig.run("reg", "delete", rf"{hive}\{PRODUCT}", "/f", check=False)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class JoinedUp(rig.TestCase):
    def test_each_page_reaches_the_job(self):
        clean()
        self.addCleanup(clean)
        profile = self.folder / "installed.ppr"
        profile.write_bytes(profile_file("<< /Name (Current) /Paper << /Nup 3 >> >>"))
        rig.run("rundll32", windows_path(rig.BUILD / "quillet_ui.dll") + ",DUI30_Command",
                "/InstallProfile:" + windows_path(profile), "/ForUser")

        job = self.folder / "job"
        rig.run("dll_joined_up_tests", env={**os.environ, "JOB_FILE": windows_path(job)})
        settings = self.folder / "settings.ppr"
        rig.run("jobdump", job, "--settings", settings)
        root = Settings(json.loads(rig.tool("qpdf", "--json", "--json-key=qpdf", settings).stdout))

        for source, (path, value) in [("the installed profile", INSTALLED), *CHANGED.items()]:
            with self.subTest(source):
                self.assertEqual(root.value_at(path), value)
        languages = rig.run("reg", "query", rf"HKCU\{DRIVER_KEY}", "/v", "CurrentLanguage").stdout
        self.assertRegex(languages, r"CurrentLanguage +REG_DWORD +0xffffffff")


class Settings:
    """The profile in qpdf's JSON, looked into by the names of its keys and the indices of its items."""

    def __init__(self, qpdf):
        self.objects = qpdf["qpdf"][1]
        self.profile = self.resolve(self.resolve(self.objects["trailer"]["value"]["/Root"]))["/PDFQuillet 4.0 Profile"]

    def resolve(self, value):
        while isinstance(value, str) and value.endswith(" R"):
            value = self.objects[f"obj:{value}"]["value"]
        return value

    def value_at(self, path):
        node = self.resolve(self.profile)
        for step in path:
            node = self.resolve(node[step if isinstance(step, int) else "/" + step])
        return node[2:] if isinstance(node, str) and node.startswith("u:") else node


if __name__ == "__main__":
    rig.main()
