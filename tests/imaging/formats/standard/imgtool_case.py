"""What the tests share that hold imgtool against outside tools."""

import os

from numpy.testing import assert_allclose

import rig
from rgba_pictures import from_pam, rgba

OK, CODEC_OK, DAMAGED, CORRUPT = 0, 0x02050000, 0x42650005, 0x82650005


class ImgtoolCase(rig.TestCase):
    def setUp(self):
        super().setUp()
        self.addCleanup(os.chdir, os.getcwd())
        os.chdir(self.folder)

    def check_decoding(self, cases, tolerance=0, page=0):
        """`cases` maps a name to a file, its result code, and its pixels or None."""
        for name, (file, _, _) in cases.items():
            (self.folder / name).write_bytes(file)
        lines = rig.run("imgtool", "decode", "--page", page, self.folder, *cases).stdout.splitlines()
        for line, (name, (_, code, pixels)) in zip(lines, cases.items(), strict=True):
            with self.subTest(name):
                self.assertEqual(line.split("\t")[1], f"0x{code:08X}")
                if pixels is not None:
                    decoded = from_pam((self.folder / f"{name}.pam").read_bytes())
                    assert_allclose(decoded[: len(pixels)], pixels, atol=tolerance, rtol=0)
