"""Decodes the sample files that others made, when a folder of them is at hand, through imgtool.

QUILLET_SAMPLES names the folder that holds jbig2/, by default the samples folder beside the checkout. Without it the
test is skipped: the samples are not ours and are not committed.
"""

import os
import re
import unittest
from pathlib import Path

import numpy
from PIL import Image

import rig

SAMPLES = Path(os.environ.get("QUILLET_SAMPLES", rig.ROOT.parent / "shared" / "samples")) / "jbig2"


def black_of_pam(path):
    data = path.read_bytes()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in data[:end].split(b"\n") if b" " in line)
    width, height, depth = (int(fields[name]) for name in (b"WIDTH", b"HEIGHT", b"DEPTH"))
    pixels = numpy.frombuffer(data, "u1", width * height * depth, end).reshape(height, width, depth)
    return pixels[..., 0] < 128


def black_of_png(path):
    return numpy.asarray(Image.open(path).convert("L")) < 128


def black_of_pbm_pages(data):
    pages = []
    while data:
        header = re.match(rb"P4\s+(\d+)\s+(\d+)\s", data)
        width, height = int(header[1]), int(header[2])
        end = header.end() + (width + 7) // 8 * height
        rows = numpy.frombuffer(data[header.end() : end], "u1").reshape(height, -1)
        pages.append(numpy.unpackbits(rows, axis=1)[:, :width].astype(bool))
        data = data[end:].lstrip()
    return pages


def decode(folder, path, page):
    """The result code that imgtool lists for the page, and the picture that it wrote."""
    output = folder / str(page)
    output.mkdir()
    listing = rig.run("imgtool", "decode", "--page", page, output, path).stdout
    return int(listing.split("\t")[1], 16), output / f"{path.name}.pam"


@unittest.skipUnless(SAMPLES.is_dir(), "no sample folder")
class Samples(rig.TestCase):
    def test_every_bitmap_file_gives_the_expected_picture(self):
        expected = black_of_png(SAMPLES / "expected.png")
        paths = sorted(SAMPLES.glob("bitmap*.jbig2"))
        self.assertTrue(paths)
        output = self.folder / "all"
        output.mkdir()
        rig.run("imgtool", "decode", output, *paths)
        for path in paths:
            with self.subTest(path.name):
                picture = black_of_pam(output / f"{path.name}.pam")
                self.assertEqual(picture.shape, expected.shape)
                self.assertEqual(numpy.count_nonzero(picture != expected), 0)

    def test_the_example_of_the_standard_gives_its_three_pages(self):
        # jbig2dec is wrong on many of the other files, but right on this one.
        path = SAMPLES / "annex-h.jbig2"
        expected = black_of_pbm_pages(rig.tool("jbig2dec", "-q", "-t", "pbm", "-o", "-", path).stdout)
        self.assertEqual([page.shape for page in expected], [(56, 64), (56, 64), (8, 37)])
        for page, wanted in enumerate(expected):
            with self.subTest(page=page):
                result, picture = decode(self.folder, path, page)
                self.assertEqual(result, 0)
                self.assertTrue(numpy.array_equal(black_of_pam(picture), wanted))


if __name__ == "__main__":
    rig.main()
