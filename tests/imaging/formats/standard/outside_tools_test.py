"""Holds the PNG, JNG, JPEG and JPEG 2000 formats against netpbm, Pillow, ImageMagick, libjpeg and OpenJPEG."""

import io
import itertools
import struct
import zlib

import numpy
from numpy.testing import assert_allclose, assert_array_equal
from PIL import Image

import chunk_files
import jpeg_tools
import rig
from chunk_files import data_of
from imgtool_case import CODEC_OK, CORRUPT, DAMAGED, OK, ImgtoolCase
from rgba_pictures import from_pam, magick, rgba

WIDTH, HEIGHT = 37, 21
PICTURE = jpeg_tools.picture(WIDTH, HEIGHT, 4)
COLOUR, GRAY, ALPHA = PICTURE[..., :3], PICTURE[..., :1], PICTURE[..., 3:]


def pngtopam(file):
    return from_pam(rig.tool("pngtopam", "-alphapam", input=file).stdout)


def djpeg(file):
    return rgba(numpy.frombuffer(jpeg_tools.djpeg(file), "u1").reshape(HEIGHT, WIDTH, -1))


def jng(colour_type, alpha_depth, alpha_method, chunks, width=WIDTH):
    header = struct.pack(">II8B", width, HEIGHT, colour_type, 8, 8, 0, alpha_depth, alpha_method, 0, 0)
    return chunk_files.join(chunk_files.JNG, [(b"JHDR", header), *chunks, (b"IEND", b"")])


class Formats(ImgtoolCase):
    def encode(self, pixels, kind, **parameters):
        colour_type = {1: 0, 2: 4, 3: 2, 4: 6}[pixels.shape[2]]
        (self.folder / "in").write_bytes(chunk_files.png(pixels, colour_type, 8))
        rig.run("imgtool", "encode", "in", "out", kind, *(f"{key}={value}" for key, value in parameters.items()))
        return (self.folder / "out").read_bytes()

    def test_reads_every_kind_of_png(self):
        random, cases = numpy.random.default_rng(1), {}
        sizes = [(1, 9), (2, 1), (3, 5), (4, 4), (37, 11)]
        for kind, (width, height), interlaced in itertools.product(chunk_files.DEPTHS, sizes, (False, True)):
            for depth in chunk_files.DEPTHS[kind]:
                samples = random.integers(0, 2**depth, (height, width, chunk_files.CHANNELS[kind]))
                variants = [[]]
                if kind == 3:
                    palette = (b"PLTE", random.bytes(3 << depth))
                    variants = [[palette], [palette, (b"tRNS", random.bytes(2**depth - 1))]]
                for extra in variants:
                    file = chunk_files.png(samples, kind, depth, interlaced, extra)
                    cases[f"{kind}-{depth}-{width}-{interlaced:d}-{len(extra)}"] = (file, OK, pngtopam(file))
        self.check_decoding(cases)

    def test_writes_every_kind_of_png(self):
        levels = numpy.random.default_rng(2).integers(0, 16, (HEIGHT, WIDTH, 1))
        gray_alpha = numpy.dstack([GRAY, ALPHA])
        cases = [
            (levels % 2 * 255, dict(ITYP=1), 1, 3),
            (levels[:, :3] % 2 * 255, dict(ITYP=2, INRL=1), 1, 3),
            (levels[:, :4] % 4 * 85, dict(ITYP=3, GRAY=1, INRL=1), 2, 3),
            (levels * 17, dict(ITYP=5, GRAY=1), 4, 3),
            (levels % 3 * [100, 0, 40], dict(ITYP=5, INRL=1), 4, 3),
            (GRAY, dict(ITYP=9, GRAY=1, FILT=4), 8, 3),
            (GRAY[:, :1], dict(ITYP=12, INRL=1), 16, 0),
            (gray_alpha, dict(ITYP=13, INRL=1, FILT=3), 8, 4),
            (COLOUR, dict(ITYP=16, FILT=5, DPIX=300, TX00="abc"), 8, 2),
            (GRAY, dict(ITYP=18, GRAY=1, INRL=1), 16, 2),
            (gray_alpha, dict(ITYP=21, GRAY=1), 8, 6),
            (PICTURE, dict(ITYP=23, INRL=1, FILT=5), 16, 6),
        ]
        for pixels, parameters, depth, colour_type in cases:
            with self.subTest(**parameters):
                file = self.encode(pixels, "PNG", **parameters)
                rig.tool("pngcheck", "out")
                self.assertEqual(data_of(file, b"IHDR")[8:], bytes([depth, colour_type, 0, 0, "INRL" in parameters]))
                assert_array_equal(pngtopam(file), rgba(pixels))

    def test_png_parameters_reach_the_file(self):
        pixels = jpeg_tools.picture(150, 150)
        file = self.encode(pixels, "PNG", CLEV=1, FILT=4, DPIX=300, DPIY=72, TX00="abc")
        sizes = [len(data) for kind, data in chunk_files.split(file) if kind == b"IDAT"]
        rows = zlib.decompress(data_of(file, b"IDAT"))
        self.assertEqual(sizes[:-1], [32768, 32768])
        self.assertGreater(sum(sizes), len(rows))
        self.assertEqual(set(rows[:: 150 * 3 + 1]), {4})
        self.assertEqual(data_of(file, b"pHYs"), struct.pack(">IIB", 11811, 2835, 1))
        self.assertEqual(data_of(file, b"tEXt"), b"Title\0abc")
        assert_array_equal(Image.open(io.BytesIO(file)), pixels)

    def test_reads_jng(self):
        colour, gray, alpha = (jpeg_tools.cjpeg(plane) for plane in (COLOUR, GRAY, ALPHA))
        jdat = chunk_files.pieces(b"JDAT", colour, 100)

        def mixed(others):
            return [chunk for pair in itertools.zip_longest(others, jdat) for chunk in pair if chunk]

        def with_alpha(jpeg, alphas):
            return numpy.dstack([djpeg(jpeg)[..., :3], alphas])

        jpeg_alpha = djpeg(alpha)[..., :1]
        draft_alpha = chunk_files.pieces(b"JdAA", alpha, 50)
        idat = [(b"IDAT", chunk_files.image_data(ALPHA, 8))]
        theirs = rig.tool("convert", "png:-", "jng:-", input=chunk_files.png(PICTURE, 6, 8)).stdout
        theirs = chunk_files.join(chunk_files.JNG, [c for c in chunk_files.split(theirs) if c[0] != b"gAMA"])
        cases = {
            "theirs": (theirs, OK, magick(theirs, "jng")),
            "colour": (jng(10, 0, 0, jdat), OK, djpeg(colour)),
            "gray": (jng(12, 8, 8, [(b"JDAT", gray), (b"JDAA", alpha)]), OK, with_alpha(gray, jpeg_alpha)),
            "draft": (jng(0x81, 0, 0, mixed(draft_alpha)), OK, with_alpha(colour, jpeg_alpha)),
            "no-alpha": (jng(14, 8, 0, jdat), OK, djpeg(colour)),
            "lost-alpha": (jng(14, 8, 0, jdat)[:-12], DAMAGED, djpeg(colour)),
            "bad-depth": (jng(14, 3, 0, idat + jdat), DAMAGED, djpeg(colour)),
            "cut": (jng(10, 0, 0, jdat[:-2]), DAMAGED, None),
            "no-colour": (jng(14, 8, 0, idat), CORRUPT, None),
            "rubbish": (jng(10, 0, 0, [(b"JDAT", b"rubbish")]), CORRUPT, None),
            "narrow": (jng(10, 0, 0, jdat, WIDTH - 1), CORRUPT, None),
            "not-gray": (jng(8, 0, 0, jdat), CORRUPT, None),
        }
        for depth in chunk_files.DEPTHS[0]:
            top = 2**depth - 1
            levels = ALPHA * top // 255
            chunks = mixed(chunk_files.pieces(b"IDAT", chunk_files.image_data(levels, depth), 30))
            cases[f"depth-{depth}"] = (jng(14, depth, 0, chunks), OK, with_alpha(colour, levels * 255 // top))
        self.check_decoding(cases)

    def test_writes_jng(self):
        reduced = [(ALPHA >= 128) * 255, ALPHA * 3 // 255 * 85, ALPHA * 15 // 255 * 17, ALPHA, ALPHA, ALPHA]
        for alpha_type, alphas in enumerate(reduced):
            with self.subTest(alpha_type):
                pixels, image_type = (COLOUR, 21) if alpha_type % 2 else (GRAY, 13)
                file = self.encode(numpy.dstack([pixels, ALPHA]), "JNG", ITYP=image_type, ATYP=alpha_type, AJQV=100)
                if alpha_type == 3:  # pngcheck takes all alpha for 8-bit PNG data
                    rig.tool("pngcheck", "out")
                decoded = magick(file, "jng")
                assert_array_equal(decoded[..., :3], djpeg(jpeg_tools.cjpeg(pixels))[..., :3])
                assert_allclose(decoded[..., 3:], alphas, atol=2 if alpha_type == 5 else 0)

    def test_jpeg(self):
        colour, gray = jpeg_tools.cjpeg(COLOUR, "-progressive"), jpeg_tools.cjpeg(GRAY)
        inks = io.BytesIO()
        Image.fromarray(COLOUR.astype("u1")).convert("CMYK").save(inks, "JPEG")
        self.check_decoding(
            {
                "colour": (colour, OK, djpeg(colour)),
                "gray": (gray, OK, djpeg(gray)),
                "inks": (inks.getvalue(), OK, djpeg(inks.getvalue())),
                "cut": (gray[:-60], DAMAGED, djpeg(gray)[:8]),
            }
        )
        for pixels, asked, quality in ((COLOUR, 0, 75), (GRAY, 250, 100)):
            file = self.encode(pixels, "JPEG", JQLT=asked, DPIX=300, DPIY=200)
            assert_array_equal(djpeg(file), djpeg(jpeg_tools.cjpeg(pixels, "-quality", quality)))
            self.assertEqual(Image.open(io.BytesIO(file)).info["dpi"], (300, 200))

    def test_jpeg_2000(self):
        sources = [("c.jp2", COLOUR, 8), ("c.j2k", COLOUR, 8), ("g.jp2", GRAY, 8), ("b.j2k", GRAY // 128, 1)]
        cases = {}
        for name, pixels, bits in sources:
            jpeg_tools.opj_compress(name, pixels[:20], bits=bits)
            cases[name] = ((self.folder / name).read_bytes(), CODEC_OK, rgba(pixels[:20] * 255 // (2**bits - 1)))
        self.check_decoding(cases)
        for pixels, kind, name in ((COLOUR, 0, "out.jp2"), (GRAY, 1, "out.j2k")):
            (self.folder / name).write_bytes(self.encode(pixels, "JP2K", CLEV=150, J2ST=kind))
            rig.tool("opj_decompress", "-i", name, "-o", "out.pnm")
            assert_array_equal(rgba(numpy.array(Image.open("out.pnm"))), rgba(pixels))


rig.main()
