"""What the tests share that hold imgtool against outside tools."""

import os
import re

import numpy
from numpy.testing import assert_allclose

import rig

OK, CODEC_OK, DAMAGED, CORRUPT = 0, 0x02050000, 0x42650005, 0x82650005


def rgba(pixels):
    """Spreads grey, and adds an opaque alpha where there is none."""
    pixels = numpy.atleast_3d(pixels).astype(int)
    if pixels.shape[2] % 2:
        pixels = numpy.dstack([pixels, numpy.full(pixels.shape[:2], 255)])
    return pixels[..., [0, 0, 0, 1]] if pixels.shape[2] == 2 else pixels


def from_pam(pam):
    header, data = pam.split(b"ENDHDR\n", 1)
    width, height, depth, top = (int(number) for number in re.findall(rb" (\d+)\n", header))
    samples = numpy.frombuffer(data, ">u2" if top > 255 else "u1").reshape(height, width, depth).astype(int)
    return rgba((samples * 255 + top // 2) // top)


def magick(file, kind):
    return from_pam(rig.tool("convert", f"{kind}:-", "-depth", 8, "pam:-", input=file).stdout)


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
