"""Holds the TIFF plug-in against libtiff's tools, ImageMagick, tifffile and values worked by hand."""

import io
import itertools
import re
import zlib

import numpy
import tifffile
from numpy.testing import assert_allclose, assert_array_equal
from PIL import Image

import jpeg_tools
import rig
from rgba_pictures import from_pam, magick, rgba
from tiff_files import DATA_START, LONG, assemble, samples, split_jpeg

OK, DAMAGED, BAD_COMPRESSION, BAD_COLOURS = 0, 0x42662715, 0x82660006, 0x82660013
WIDTH, HEIGHT = 37, 21
PICTURE = jpeg_tools.picture(WIDTH, HEIGHT, 4).astype("u1")
COLOUR, GRAY = PICTURE[..., :3], PICTURE[..., 0]
BITS = GRAY > 128
# Rows of 8-bit RGB whose width is a multiple of four fill their stride, so whole strips can be inflated into the page.
ALIGNED_COLOUR = jpeg_tools.picture(40, HEIGHT, 4).astype("u1")[..., :3]
TILES = "-t -w 16 -l 16"


def tiff(pixels, **options):
    file = io.BytesIO()
    tifffile.imwrite(file, pixels, metadata=None, **options)
    return file.getvalue()


def planar_rgb(pixels, **options):
    return tiff(numpy.moveaxis(pixels, 2, 0), photometric="rgb", planarconfig="separate", **options)


def gray_with_alpha(pixels):
    return tiff(pixels, photometric="minisblack", planarconfig="contig", extrasamples=[2])


def upright(file):
    return magick(file, "tiff", "-auto-orient")


class TiffTest(rig.TestCase):
    def tiffcp(self, file, options):
        (self.folder / "in").write_bytes(file)
        rig.tool("tiffcp", *options.split(), self.folder / "in", self.folder / "out")
        return (self.folder / "out").read_bytes()

    def check(self, cases, tolerance=0):
        """A case is a name, a file, its pixels or None, and a result code unless that is OK."""
        paths = [self.folder / str(number) for number in range(len(cases))]
        for path, case in zip(paths, cases):
            path.write_bytes(case[1])
        lines = rig.run("imgtool", "decode", self.folder, *paths).stdout.splitlines()
        for path, line, (name, _, pixels, *code) in zip(paths, lines, cases, strict=True):
            with self.subTest(name):
                self.assertEqual(line.split("\t")[1], f"0x{code[0] if code else OK:08X}")
                if pixels is not None:
                    decoded = from_pam(path.with_suffix(".pam").read_bytes())
                    assert_allclose(decoded, rgba(pixels), rtol=0, atol=tolerance)


class Reading(TiffTest):
    def test_layouts(self):
        cases = []
        wide = COLOUR.astype("u2") << 8 | 0xC3
        sources = [
            (tiff(COLOUR), COLOUR),
            (tiff(PICTURE, extrasamples=[2]), PICTURE),
            (tiff(wide), COLOUR),
            (planar_rgb(wide), COLOUR),
            (planar_rgb(PICTURE, extrasamples=[2]), PICTURE),
            (gray_with_alpha(PICTURE[..., :2]), PICTURE[..., :2]),
            (tiff(GRAY, photometric="miniswhite"), 255 - GRAY),
        ]
        for (number, (file, pixels)), scheme, form in itertools.product(
            enumerate(sources), ["none", "lzw", "lzw:2", "zip:2", "packbits"], ["-L -r 8", "-B -f lsb2msb -r 8"]
        ):
            cases.append((f"{number} {scheme} {form}", self.tiffcp(file, f"-c {scheme} {form}"), pixels))
        for planar in "contig", "separate":
            cases.append((f"{planar} tiles", self.tiffcp(sources[1][0], f"-c lzw:2 {TILES} -p {planar}"), PICTURE))
        for scheme, photometric, form in itertools.product(
            ["none", "g3", "g3:2d", "g3:2d:fill", "g4"], ["minisblack", "miniswhite"], ["-r 8 -f lsb2msb", TILES]
        ):
            file = self.tiffcp(tiff(BITS, photometric=photometric), f"-c {scheme} {form}")
            cases.append((f"{scheme} {photometric} {form}", file, 255 * (BITS == (photometric == "minisblack"))))
        for orientation in range(1, 9):
            file = tiff(COLOUR, extratags=[(274, "H", 1, orientation)])
            cases.append((f"orientation {orientation}", file, upright(file)))
        noise = numpy.random.default_rng(1).integers(0, 256, (300, 301), "u1")
        for scheme in "none", "lzw", "zip", "packbits", "g4":
            pixels = noise > 127 if scheme == "g4" else noise
            file = self.tiffcp(tiff(pixels, photometric="minisblack"), f"-c {scheme} -r 300")
            cases.append((f"{scheme} in several chunks", file, pixels * (255 if scheme == "g4" else 1)))
        self.check(cases)

    def test_jpeg(self):
        inks = tiff(PICTURE // 2, photometric="separated")
        files = {
            f"{name} {form}": self.tiffcp(file, f"-c {scheme} {form}")
            for (name, file, scheme), form in itertools.product(
                [
                    ("YCbCr", tiff(COLOUR), "jpeg"),
                    ("RGB", tiff(COLOUR), "jpeg:r"),
                    ("RGBA", tiff(PICTURE, extrasamples=[2]), "jpeg:r"),
                    ("white is 0", tiff(GRAY, photometric="miniswhite"), "jpeg"),
                ],
                ["-r 16", TILES],
            )
        }
        cases = [(name, file, upright(self.tiffcp(file, "-c none"))) for name, file in files.items()]
        file = self.tiffcp(inks, "-c jpeg:r -r 16")
        stored = tifffile.imread(io.BytesIO(self.tiffcp(file, "-c none"))).astype(int)
        cases.append(("CMYK", file, numpy.maximum(255 - stored[..., :3] - stored[..., 3:], 0)))
        self.check(cases, tolerance=2)

    def test_old_jpeg(self):
        def pixels_of(data):
            return numpy.frombuffer(jpeg_tools.djpeg(data), "u1").reshape(HEIGHT, WIDTH, 3)

        tags = {**samples(6, 3, 8, 6), 530: [1, 1]}
        whole = jpeg_tools.cjpeg(COLOUR, "-sample", "1x1", "-optimize")
        segments, scan = split_jpeg(whole)
        tables, places = b"", {}
        for marker, contents in segments:
            places[marker, contents[0]] = DATA_START + len(tables)
            tables += contents[1:]
        listed = {
            tag: (LONG, [places[marker, first + min(i, 1)] for i in range(3)])
            for tag, marker, first in [(519, 0xDB, 0), (520, 0xC4, 0), (521, 0xC4, 0x10)]
        }
        plain = jpeg_tools.cjpeg(COLOUR, "-sample", "1x1")
        header = plain[: -2 - len(split_jpeg(plain)[1])]
        strips = re.split(rb"\xff[\xd0-\xd7]", split_jpeg(jpeg_tools.cjpeg(COLOUR, "-sample", "1x1", "-restart", 1))[1])
        restarting = {**tags, 278: [8], 513: [DATA_START], 514: [len(header)], 32934: [0]}
        interchange = {**tags, 513: [DATA_START], 514: [len(whole)]}
        self.check(
            [
                ("tables in tags", assemble(WIDTH, HEIGHT, [scan], {**tags, **listed}, tables), pixels_of(whole)),
                ("interchange", assemble(WIDTH, HEIGHT, [whole], interchange), pixels_of(whole)),
                ("strips", assemble(WIDTH, HEIGHT, strips, restarting, header), pixels_of(plain)),
                ("cut", assemble(WIDTH, HEIGHT, [whole], {**interchange, 514: [len(whole) - 200]}), None, DAMAGED),
                ("no tables", assemble(WIDTH, HEIGHT, [scan], tags), None, 0x826602BC),
            ]
        )

        # Codes beyond the video range are not clipped before the colours are formed, and chroma of a block is repeated.
        cases = []
        for name, pixels, sampling in ("head room", COLOUR // 2 + 64, "1x1"), ("foot room, in blocks", COLOUR, "2x2"):
            data = jpeg_tools.cjpeg(pixels, "-sample", sampling)
            factors = [int(factor) for factor in sampling.split("x")]
            ranges = {514: [len(data)], 530: factors, 532: [16, 235, 128, 240, 128, 240]}
            video = assemble(WIDTH, HEIGHT, [data], {**interchange, **ranges})
            (self.folder / "video").write_bytes(video)
            rig.tool("tiff2rgba", "-n", self.folder / "video", self.folder / "shown")
            cases.append((name, video, upright((self.folder / "shown").read_bytes())))
        self.check(cases, tolerance=3)

    def test_deflate_strips(self):
        """Whole strips are inflated at once where they are sound; the others answer what zlib makes of them."""
        rows = numpy.random.default_rng(2).integers(0, 256, (10, 23), "u1")
        stored = [rows[top : top + 4].tobytes() for top in range(0, 10, 4)]

        def strips(*streams, rows_per_strip=4):
            return assemble(23, 10, list(streams), {**samples(1, 1, 8, 8), 278: [rows_per_strip]})

        def streams(*chunks):
            return [zlib.compress(chunk) for chunk in chunks]

        def rows_flushed(strip):
            stream = zlib.compressobj()
            each_row = (strip[top : top + 23] for top in range(0, len(strip), 23))
            pieces = [stream.compress(row) + stream.flush(zlib.Z_FULL_FLUSH) for row in each_row]
            return b"".join(pieces) + stream.flush()

        padded = streams(*stored[:2], stored[2] + bytes(46))
        bad_check = [*streams(*stored[:2]), zlib.compress(stored[2])[:-1] + b"\0"]
        early_end = [*streams(*stored[:2]), zlib.compress(stored[2][:30])]
        cut = [*streams(*stored[:2]), zlib.compress(stored[2])[:-12]]
        broken = [rows_flushed(stored[0]), *streams(*stored[1:])]
        broken[0] = broken[0][:30] + bytes(8) + broken[0][38:]
        kept = rows.copy()
        kept[9, 7:] = 0
        large = numpy.random.default_rng(3).integers(0, 256, (2100, 2100), "u1")
        self.check(
            [
                ("sound", strips(*streams(*stored)), rows),
                ("one strip", strips(zlib.compress(rows.tobytes()), rows_per_strip=10), rows),
                ("rows beyond the picture", strips(*padded), rows),
                ("bytes after the stream", strips(*[stream + b"\xFF" * 9 for stream in streams(*stored)]), rows),
                ("wrong check value", strips(*bad_check), rows, DAMAGED),
                ("early end", strips(*early_end), kept, DAMAGED),
                ("cut short", strips(*cut), None, DAMAGED),
                ("damage before a full flush", strips(*broken), None, DAMAGED),
                ("tiles", self.tiffcp(tiff(COLOUR), f"-c zip:2 {TILES}"), COLOUR),
                ("colour rows that fill their stride", self.tiffcp(tiff(ALIGNED_COLOUR), "-c zip:2 -r 8"), ALIGNED_COLOUR),
                ("the same without a predictor", self.tiffcp(tiff(ALIGNED_COLOUR), "-c zip -r 8"), ALIGNED_COLOUR),
                ("too large to inflate at once", self.tiffcp(tiff(large), "-c zip -r 2100"), large),
            ]
        )

    def test_short_rows(self):
        """Pictures of rows of a few pixels, tall enough that their rows are read in several groups."""
        grey = numpy.random.default_rng(4).integers(0, 256, (65000, 3), "u1")
        colour = numpy.random.default_rng(5).integers(0, 256, (40000, 2, 3), "u1")
        cases = []
        for scheme, form in itertools.product(["none", "lzw", "lzw:2", "zip:2", "packbits"], ["-r 65000", "-r 999"]):
            cases.append((f"grey {scheme} {form}", self.tiffcp(tiff(grey), f"-c {scheme} {form}"), grey))
        for scheme, planar in itertools.product(["none", "lzw:2", "zip"], ["contig", "separate"]):
            file = self.tiffcp(tiff(colour), f"-c {scheme} -p {planar} -r 40000")
            cases.append((f"colour {scheme} {planar}", file, colour))
        for orientation in range(2, 9):
            file = tiff(grey[:9000], extratags=[(274, "H", 1, orientation)])
            cases.append((f"orientation {orientation}", file, upright(file)))

        # Where the data ends within a row with an end code, that row is kept, the rest of it zero; where it breaks
        # off, that row is not. No row after it is touched.
        def grey_strip(strip, rows=65000, tags=None):
            return assemble(3, rows, [strip], {**samples(1, 1, 8, 8), **(tags or {})})

        ended = grey.copy()
        ended.flat[100001:] = 0
        # The directory follows the strip, whose count claims the rest of the picture: what the file holds is read.
        cut = assemble(3, 65000, [grey.tobytes()[:100001]], {**samples(1, 1, 8), 279: (LONG, [grey.size])})
        held = numpy.frombuffer(cut, "u1")[DATA_START:]
        broken = numpy.zeros_like(grey)
        broken.flat[: held.size // 3 * 3] = held[: held.size // 3 * 3]
        cases += [
            ("an end code within a group", grey_strip(zlib.compress(grey.tobytes()[:100001])), ended, DAMAGED),
            ("bottom up", grey_strip(zlib.compress(grey.tobytes()[:100001]), tags={274: [4]}), ended[::-1], DAMAGED),
            ("stored rows cut short", cut, broken, DAMAGED),
        ]
        # The second plane ends first: the row it ends in keeps what the other planes hold there.
        planes = [zlib.compress(colour[..., i].tobytes()[: 50001 if i == 1 else None]) for i in range(3)]
        one_ended = colour.copy()
        one_ended[25001:] = 0
        one_ended[25000, 1, 1] = 0
        planar = assemble(2, 40000, planes, {**samples(2, 3, 8, 8), 284: [2]})
        cases.append(("a plane ends first", planar, one_ended, DAMAGED))
        # A PackBits run that reaches past its row's end gives the row its pixels, and the rest is dropped.
        runs = numpy.arange(30000, dtype="u1")
        packed = b"".join(bytes([252, value]) for value in runs)
        runs_file = grey_strip(packed, 30000, {259: [32773]})
        cases.append(("runs past their rows", runs_file, numpy.repeat(runs, 3).reshape(-1, 3)))
        self.check(cases)

    def test_worked_values(self):
        def row(name, data, tags, pixels, *code, order="<"):
            file = assemble(len(pixels) if pixels else 1, 1, [bytes.fromhex(data)], tags, order=order)
            return name, file, pixels and numpy.array([pixels]), *code

        def fax(bits):
            bits = bits.replace(" ", "")
            return (int(bits, 2) << -len(bits) % 8).to_bytes((len(bits) + 7) // 8, "big")

        black, white = (0, 0, 0), (255, 255, 255)
        colours = {320: [0x1100 * (i % 16) if i < 16 else 0 for i in range(48)]}
        in_pairs = {**samples(6, 3, 8), 530: [2, 1]}
        # The first row starts with two empty runs, which the second passes over.
        empty_runs = fax("001 00110101 0000110111 001 0111 11 1   0001 1 1 1")
        self.check(
            [
                row("grey nibbles", "3C F0", samples(1, 1, 4), [0x33, 0xCC, 0xFF]),
                row("palette nibbles", "3C", {**samples(3, 1, 4), **colours}, [(0x33, 0, 0), (0xCC, 0, 0)]),
                row("RGB of one sample", "10 20", samples(2, 1, 8), [0x10, 0x20]),
                row("32 bits", "01020304", samples(1, 1, 32), [4]),
                row("associated alpha", "01020304", {**samples(2, 4, 8), 338: [1]}, [(1, 2, 3)]),
                row("CMYK", "000000FF FF000000 10203040", samples(5, 4, 8), [black, (0, 255, 255), (175, 159, 143)]),
                row("CMYK words", "1000 2000 3000 4000", samples(5, 4, 16), [(175, 159, 143)], order=">"),
                row("Lab", "FF0000 800000 804000", samples(8, 3, 8), [white, (47, 47, 47), (169, 11, 49)]),
                row("ICC Lab", "80C080", samples(9, 3, 8), [(169, 11, 49)]),
                row("YCbCr blocks", "80408080 4C0055FF", in_pairs, [[128] * 3, [64] * 3, (254, 0, 0)]),
                row("LogL", "03 3F4000 FF00", samples(32844, 1, 16, 34676), [186, 255, 0]),
                row("LogLuv32", "013F 0100 0156 01C2", samples(32845, 3, 16, 34676), [(186, 186, 186)]),
                row("LogLuv24", "003FFF B03FFF", samples(32845, 3, 16, 34677), [black, (186, 187, 187)]),
                row("ThunderScan", "C5 00 41 9C 3F", samples(1, 1, 4, 32809), [85, 85, 85, 102, 153, 153, 153]),
                row("PackBits", "80 FEAA 0280002A F901", samples(1, 1, 8, 32773), [170, 170, 170, 128, 0, 42, 1]),
                row("old LZW", "00 83 08 0C 08", samples(1, 1, 8, 5), [65, 66]),
                row("early LZW end", "80 10 60 20", samples(1, 1, 8, 5), [65, 0], DAMAGED),
                row("bad Deflate", "789CFFFFFFFF", samples(1, 1, 8, 8), [0], DAMAGED),
                ("empty runs", assemble(8, 2, [empty_runs], samples(1, 1, 1, 4)), [[0, 0, 255, 255] + [0] * 4] * 2),
                ("short strip", assemble(1, 3, [b"1", b"3"], {258: [8], 262: [1], 278: [2]}), [[49], [0], [51]], DAMAGED),
                row("floats", "00000000", {**samples(1, 1, 32), 339: [3]}, None, BAD_COLOURS),
                row("predictor 3", "0000", {**samples(1, 1, 16), 317: [3]}, None, BAD_COMPRESSION),
                row("two bits", "00", samples(1, 1, 2), None, BAD_COLOURS),
                row("RGB of two samples", "0000", samples(2, 2, 8), None, BAD_COLOURS),
                row("YCbCr 2x2", "000000000000", samples(6, 3, 8), None, BAD_COLOURS),
                row("other inks", "00000000", {**samples(5, 4, 8), 332: [2]}, None, BAD_COLOURS),
            ],
            tolerance=1,
        )

    def test_linear_dng(self):
        to_srgb = numpy.array(
            [[3.240479, -1.53715, -0.498535], [-0.969256, 1.875992, 0.041556], [0.055648, -0.204043, 1.057311]]
        )
        camera = numpy.array([[0.1, 1.1, -0.2], [0.9, -0.3, 0.1], [-0.1, 0.2, 0.8]])
        fractions = [int(part) for value in camera.flat for part in (round(value * 10), 10)]
        raw = COLOUR.astype("u2") * 200
        black = numpy.arange(12).reshape(2, 2, 3) * 900
        levels = numpy.tile(black, (HEIGHT, WIDTH, 1))[:HEIGHT, :WIDTH]
        shares = numpy.maximum(raw - levels, 0) / (60000 - levels)
        expected = numpy.clip(shares @ (255 * to_srgb @ numpy.linalg.inv(camera)).T, 0, 255).astype(int)
        tags = [
            (50706, "B", 4, b"\1\4\0\0"),
            (50713, "H", 2, (2, 2)),
            (50714, "H", 12, black.ravel().tolist()),
            (50717, "I", 3, [60000] * 3),
            (50721, "2i", 9, fractions),
        ]

        def dng(tags, **options):
            return tiff(raw, photometric=34892, planarconfig="contig", extratags=tags, **options)

        self.check(
            [
                ("strips", dng(tags, rowsperstrip=5), expected),
                ("big-endian tiles", dng(tags, byteorder=">", tile=(16, 16)), expected),
                ("no matrix", dng(tags[:-1]), None, BAD_COLOURS),
                ("singular", dng([(50721, "2i", 9, [1, 1] * 9)]), None, BAD_COLOURS),
                ("no range", dng([tags[-1], (50717, "H", 3, [0] * 3)]), None, BAD_COLOURS),
                ("colour filter", assemble(1, 1, [bytes(2)], samples(32803, 1, 16)), None, BAD_COLOURS),
            ],
            tolerance=1,
        )
        self.assertIn("\tDNG \t", rig.run("imgtool", "decode", self.folder, self.folder / "0").stdout)


class Writing(TiffTest):
    def encode(self, file, parameters):
        (self.folder / "source").write_bytes(file)
        rig.run("imgtool", "encode", self.folder / "source", self.folder / "written", "TIFF", *parameters.split())
        return (self.folder / "written").read_bytes()

    def test_lossless(self):
        noise = numpy.random.default_rng(2).integers(0, 256, (30, 1501, 4), "u1")
        noise[10:12, 100:900] = 7
        bits, levels = noise[..., 0] > 127, noise[..., 0] // 16 * 17
        colours = numpy.dstack([levels, 255 - levels, levels // 2])
        faxes = ["COMP=2", "COMP=3 G32D=0", "COMP=3 EOL=1", "COMP=4", "COMP=4 PHOT=1"]
        sources = [
            (tiff(bits, photometric="minisblack"), bits * 255, faxes),
            (tiff(levels), levels, ["ITYP=5 COMP=5 PRED=1", "COMP=32773"]),
            (tiff(colours), colours, ["ITYP=5 GRAY=0 DITH=0", "ITYP=9 DITH=0 COMP=5"]),
            (tiff(noise[..., :3]), noise[..., :3], ["COMP=6", "COMP=5", "COMP=32946 CLEV=10 PRED=1"]),
            (tiff(noise, extrasamples=[2]), noise, ["ITYP=23 COMP=32773"]),
            (gray_with_alpha(noise[..., :2]), noise[..., :2], ["PRED=1"]),
        ]
        cases = [(name, self.encode(file, name), pixels) for file, pixels, names in sources for name in names]
        for name, file, pixels in cases:
            with self.subTest(name):
                assert_array_equal(upright(file), rgba(pixels))
        self.check(cases)

    def test_word_aligned_fax(self):
        """libtiff loses its place when it reads this scheme, so the judge is what it writes."""

        def strip_of(file):
            page = tifffile.TiffFile(io.BytesIO(file)).pages[0]
            return file[page.dataoffsets[0] :][: page.databytecounts[0]]

        theirs = io.BytesIO()
        Image.fromarray(BITS).save(theirs, "TIFF", compression="tiff_raw_16")
        ours = self.encode(theirs.getvalue(), "COMP=32771 PHOT=1")
        self.assertEqual(strip_of(ours), strip_of(theirs.getvalue()))
        self.check([("read", theirs.getvalue(), BITS * 255)])

    def test_jpeg_and_tags(self):
        smooth = numpy.full((HEIGHT, WIDTH, 3), (200, 90, 20), "u1")
        for pixels in smooth, GRAY:
            file = self.encode(tiff(pixels), "COMP=7 JQLT=100 DPIX=200 DPIY=100 TX02=ab TX03=Someone THUM=1")
            assert_allclose(upright(file), rgba(pixels), atol=2)
        listing = rig.tool("tiffinfo", self.folder / "written").stdout.decode()
        for line in "Resolution: 200, 100 pixels/inch", "ImageDescription: ab\n", "Copyright: Someone\n", "reduced":
            self.assertIn(line, listing)


rig.main()
