"""Bitmap files go both ways between imgtool and ImageMagick."""

import struct

import numpy
from PIL import Image

import rig

WIDTH, HEIGHT = 531, 9


def rgb_of(path):
    levels = numpy.frombuffer(rig.tool("convert", path, "-depth", "8", "rgb:-").stdout, numpy.uint8)
    return levels.reshape(HEIGHT, WIDTH, 3).astype(int)


class BitmapFiles(rig.TestCase):
    def picture(self, colours):
        """Noise with a long run and short ones, so that run-length data has every kind of piece."""
        random = numpy.random.default_rng(colours)
        indices = random.integers(0, colours, (HEIGHT, WIDTH))
        indices[1] = 1
        indices[2] = numpy.arange(WIDTH) % colours
        indices[3] = numpy.arange(WIDTH) // 5 % colours
        path = self.folder / f"{colours}.bmp"
        Image.fromarray(random.integers(0, 256, (colours, 3), numpy.uint8)[indices]).save(path)
        return path

    def test_we_read_what_imagemagick_writes(self):
        cases = [  # colours, kind of file, options, tolerance
            (2, "BMP2", ["-type", "palette"], 0),
            (200, "BMP2", ["-type", "palette"], 0),
            (900, "BMP2", [], 0),
            (13, "BMP3", ["-type", "palette", "-compress", "none"], 0),
            (200, "BMP3", ["-type", "palette", "-compress", "rle"], 0),
            (900, "BMP", ["-type", "truecoloralpha"], 0),
            (900, "BMP", ["-define", "bmp:subtype=RGB565"], 1),
        ]
        files = [self.folder / f"case{index}.bmp" for index in range(len(cases))]
        for path, (colours, kind, options, _) in zip(files, cases):
            rig.tool("convert", self.picture(colours), *options, f"{kind}:{path}")
        (self.folder / "bad.bmp").write_bytes(b"BM" + bytes(60))

        lines = rig.run("imgtool", "decode", self.folder, self.folder / "bad.bmp", *files).stdout.splitlines()
        self.assertEqual(lines, ["bad.bmp\t0x82030002\t-\t0"] + [f"{path.name}\t0x00000000\tBMP \t1" for path in files])
        self.assertFalse((self.folder / "bad.bmp.pam").exists())
        for path, case in zip(files, cases):
            with self.subTest(case):
                self.assertLessEqual(abs(rgb_of(f"{path}.pam") - rgb_of(path)).max(), case[3])

    def test_a_short_colour_table_ends_where_the_pixels_start(self):
        """The four last entries of the table give way to the pixels, which use only those before."""
        random = numpy.random.default_rng(3)
        files = []
        for header_size, bits in [(12, 8), (12, 4), (40, 8), (40, 4)]:
            entry_size, entries = (3 if header_size == 12 else 4), 2**bits - 4
            if header_size == 12:
                header = struct.pack("<I4H", 12, WIDTH, HEIGHT, 1, bits)
            else:
                header = struct.pack("<3I2H6I", 40, WIDTH, HEIGHT, 1, bits, 0, 0, 0, 0, 0, 0)
            table = random.integers(0, 256, entries * entry_size, numpy.uint8).tobytes()
            indices = random.integers(0, entries, (HEIGHT, WIDTH), numpy.uint8)
            if bits == 4:
                padded = numpy.pad(indices, ((0, 0), (0, WIDTH % 2)))
                indices = padded[:, 0::2] << 4 | padded[:, 1::2]
            stride = (WIDTH * bits + 31) // 32 * 4
            pixels = b"".join(row.tobytes().ljust(stride, b"\0") for row in indices[::-1])
            offset = 14 + header_size + len(table)
            path = self.folder / f"short-{header_size}-{bits}.bmp"
            path.write_bytes(struct.pack("<2sI2HI", b"BM", offset + len(pixels), 0, 0, offset) + header + table + pixels)
            files.append(path)

        lines = rig.run("imgtool", "decode", self.folder, *files).stdout.splitlines()
        self.assertEqual(lines, [f"{path.name}\t0x00000000\tBMP \t1" for path in files])
        for path in files:
            with self.subTest(path.name), Image.open(path) as shown:
                decoded = rgb_of(f"{path}.pam")
                self.assertEqual(abs(decoded - numpy.array(shown.convert("RGB"))).max(), 0)
                self.assertEqual(abs(decoded - rgb_of(path)).max(), 0)

    def test_imagemagick_reads_what_we_write(self):
        cases = [  # colours, parameters, tolerance
            (2, "ITYP=2", 0),
            (16, "ITYP=5", 0),
            (16, "ITYP=5 COMP=32773", 0),
            (256, "ITYP=9 COMP=32773", 0),
            (256, "ITYP=9 GRAY=1", 0),
            (900, "ITYP=19", 9),
            (900, "ITYP=20 GRAY=1", 9),
            (900, "ITYP=16 GRAY=1", 0),
            (900, "ITYP=21 DPIX=300 DPIY=150", 0),
        ]
        written = self.folder / "written.bmp"
        for colours, parameters, tolerance in cases:
            with self.subTest(parameters):
                source = self.picture(colours)
                rig.run("imgtool", "encode", source, written, "BMP", *parameters.split())
                expected = rgb_of(source)
                if "GRAY" in parameters:
                    expected = (expected @ [306, 601, 117] >> 10)[..., None]
                self.assertLessEqual(abs(rgb_of(written) - expected).max(), tolerance)
        with Image.open(written) as picture:
            self.assertEqual([round(dpi) for dpi in picture.info["dpi"]], [300, 150])

    def test_given_palettes_are_dithered(self):
        source, written = self.folder / "gray.bmp", self.folder / "written.bmp"
        Image.new("L", (200, 200), 60).save(source)
        for parameters, levels in [("ITYP=1", {0, 255}), ("ITYP=5 GRAY=1", {51, 68})]:
            rig.run("imgtool", "encode", source, written, "BMP", *parameters.split())
            shown = rig.tool("convert", written, "-depth", "8", "gray:-").stdout
            self.assertEqual(set(shown), levels)
            self.assertAlmostEqual(sum(shown) / len(shown), 60, delta=1.5)


rig.main()
