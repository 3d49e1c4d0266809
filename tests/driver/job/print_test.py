"""The sample job from end to end: the host loads the DLL, which starts the receiver; jobdump and qpdf read the result."""

import json
import struct

import rig

PRINTER_KEY = r"HKCU\Software\Brimvale Software\PDF-Quillet 4.0 Varek\Drivers\PDF-Quillet 4.0 for Varek"
OPERATIONS = [
    "line", "fill path", "stroke and fill path", "stroke path", "gradient fill", "bit-block transfer",
    "stretched transfer", "transparent transfer", "copy bits", "parallelogram transfer", "text", "alpha blend",
]
TABLES = ["LATR", "XFRM", "XLAT", "FDAT", "FONT", "PATH", "BRUS", "SURF"]


def values_of(key, node):
    """All that stands under a key, anywhere in qpdf's JSON."""
    if isinstance(node, dict):
        if key in node:
            yield node[key]
        for child in node.values():
            yield from values_of(key, child)
    elif isinstance(node, list):
        for child in node:
            yield from values_of(key, child)


class SampleJob(rig.TestCase):
    def test_job_arrives_with_its_drawing_and_its_settings(self):
        letter = 0
        self.addCleanup(rig.run, "reg", "delete", PRINTER_KEY, "/f")
        rig.run("reg", "add", PRINTER_KEY + r"\Profiles\Current\Paper", "/v", "SheetSizeIndex", "/t", "REG_DWORD",
                "/d", letter, "/f")
        job = self.folder / "sample job"
        rig.run("host", "print", job)

        listing = rig.run("jobdump", job).stdout
        self.assertRegex(listing, r"application +host.exe\n +document +Sample job\n")
        self.assertRegex(listing, r"pages +3\n")
        for name in OPERATIONS + TABLES + ["DEVM"]:
            self.assertIn(f"\n  {name}  ", listing)
        self.assertNotIn("PDRV", listing)

        settings = self.folder / "settings.ppr"
        rig.run("jobdump", job, "--settings", settings)
        objects = json.loads(rig.tool("qpdf", "--json", "--json-key=qpdf", settings).stdout)
        for key, value in {"/SheetSizeIndex": letter, "/SheetWidth": 2159, "/SheetHeight": 2794}.items():
            self.assertEqual(list(values_of(key, objects)), [value])

        self.check_that_damage_is_found(job.read_bytes())

    def check_that_damage_is_found(self, whole):
        def raised(offset):
            return whole[:offset] + bytes([(whole[offset] + 1) % 256]) + whole[offset + 1:]

        (page,) = struct.unpack_from("<I", whole, 52)
        damaged = {
            "cut": whole[:-1],
            "extended": whole + b"\0",
            "page count": raised(48),
            "record count": raised(page + 8),
            "record param": raised(page + 40),
            "surface area": raised(whole.rindex(b"FRUS") + 16),
        }
        for name, contents in damaged.items():
            with self.subTest(name):
                (self.folder / "damaged").write_bytes(contents)
                self.assertIn("at offset", rig.run("jobdump", self.folder / "damaged", check=False).stderr)

    def test_host_fails_when_the_job_does(self):
        job = self.folder / "job"
        process = rig.run("host", "print", job, "--cancel-at", 6, check=False)
        self.assertEqual((process.returncode, process.stderr), (1, "host: no job file arrived\n"))
        self.assertFalse(job.exists())


if __name__ == "__main__":
    rig.main()
