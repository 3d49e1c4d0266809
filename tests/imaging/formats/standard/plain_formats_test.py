"""Holds GIF, PCX, DCX, TGA, PNM, ICO, WBMP, JBIG and JBIG2 against netpbm, ImageMagick, icotool and the JBIG tools."""

import io
import struct
from pathlib import Path

import numpy
from numpy.testing import assert_allclose, assert_array_equal
from PIL import Image

import jpeg_tools
import rig
from imgtool_case import CORRUPT, DAMAGED, OK, ImgtoolCase
from rgba_pictures import from_pam, magick, rgba
from jpeg_tools import to_pnm

UNKNOWN = 0x82030002
RANDOM = numpy.random.default_rng(1)
COLOUR = jpeg_tools.picture(37, 21)
COLOUR[5:9] = 200
GRAY = COLOUR[..., :1]
MONO = GRAY // 128 * 255


def few_colours(count, size=(21, 37)):
    return RANDOM.integers(0, 256, (count, 3))[RANDOM.integers(0, count, size)]


def pipe(command, data):
    return rig.tool("sh", "-c", command, input=data).stdout


def pnm(data):
    return from_pam(pipe("pamtopam", data))


def png(pixels):
    file = io.BytesIO()
    Image.fromarray(pixels.astype("u1")).save(file, "png")
    return file.getvalue()


def gif_image(indices, palette, at=(0, 0), disposal=1, block=255):
    """An image with a table of 128 colours, as codes of one byte each."""
    codes = b"".join(b"\x80" + bytes(row.tolist()) for row in indices) + b"\x81"
    blocks = b"".join(bytes([len(part)]) + part for part in (codes[i : i + block] for i in range(0, len(codes), block)))
    control = b"\x21\xf9\x04" + bytes([disposal << 2, 0, 0, 0, 0])
    descriptor = struct.pack("<B4HB", 0x2C, *at, *indices.shape[::-1], 0x86)
    return control + descriptor + palette.astype("u1").tobytes() + b"\x07" + blocks + b"\0"


def gif(width, height, *blocks):
    return b"GIF89a" + struct.pack("<2H3B", width, height, 0, 0, 0) + b"".join(blocks) + b";"


def pcx(bits, planes, width, height, line, data):
    return struct.pack("<4B6H48s2BH60x", 10, 5, 1, bits, 0, 0, width - 1, height - 1, 0, 0, b"", 0, planes, line) + data


def tga(kind, depth, width, height, data, descriptor=0x20, colour_map=(0, 0, 0, 0)):
    map_type, *map_layout = colour_map
    return struct.pack("<3B2HB4H2B", 0, map_type, kind, *map_layout, 0, 0, width, height, depth, descriptor) + data


class Readers(ImgtoolCase):
    def test_reads_what_netpbm_writes(self):
        noise, mono = few_colours(256, (90, 130)), "pgmtopbm -threshold | "
        recipes = [(GRAY, "cat"), (COLOUR, "cat"), (GRAY, "pnmtoplainpnm"), (COLOUR, "pnmtoplainpnm")]
        recipes += [(COLOUR, "pamdepth 65535"), (GRAY // 17 * 17, "pamdepth 15"), (MONO, "pamdepth 256")]
        recipes += [(MONO, mono + tool) for tool in ("cat", "pnmtoplainpnm", "pbmtowbmp", "ppmtopcx", "pamtogif")]
        recipes += [(MONO, mono + "pbmtojbg " + options) for options in ("-q", "-d 2 -s 2", "-q -Y 21 -C note")]
        recipes += [(noise, tool) for tool in ("pamtogif", "pamtogif -noclear", "pamtogif -interlace", "ppmtopcx")]
        recipes += [(few_colours(5, (rows, 3)), "pamtogif -interlace") for rows in (1, 2, 3, 4, 5, 9)]
        recipes += [(few_colours(4), "ppmtopcx -packed"), (few_colours(16), "ppmtopcx -packed")]
        recipes += [(few_colours(8), "ppmtopcx"), (few_colours(16), "ppmtopcx")]
        recipes += [(COLOUR, "ppmtopcx -24bit"), (COLOUR, "convert - dcx:-"), (noise, "pamtotga -cmap")]
        recipes += [(COLOUR, "pamtotga -rgb"), (COLOUR, "pamtotga -rgb -norle"), (GRAY, "pamtotga -mono")]
        cases = {}
        for i, (pixels, command) in enumerate(recipes):
            cases[f"{i}-" + "".join(filter(str.isalnum, command))] = (pipe(command, to_pnm(pixels)), OK, rgba(pixels))
        self.check_decoding(cases)

    def test_reads_icons(self):
        cases, hole = {}, RANDOM.integers(0, 2, (21, 37, 1))
        for bits in (1, 4, 8, 24, 32):
            alpha = GRAY if bits == 32 else hole * 255
            pixels = numpy.dstack([few_colours(min(2**bits - 1, 200)) * (alpha != 0), alpha])
            Path("in.png").write_bytes(png(pixels))
            cases[f"{bits}"] = (rig.tool("icotool", "-c", "-t", 0, "-b", bits, "in.png").stdout, OK, pixels)
        cases["png"] = (rig.tool("icotool", "-c", "-r", "in.png").stdout, UNKNOWN, None)
        file, _, pixels = cases["24"]
        cases["clipped"] = (file[:6] + bytes([30, 10]) + file[8:], OK, pixels[:10, :30])
        bitmap = struct.pack("<3I2H24x", 40, 2, 2, 1, 32) + bytes([1, 2, 3, 0, 4, 5, 6, 0, 0x40, 0, 0, 0])
        directory = struct.pack("<3H4B2H2I", 0, 1, 1, 2, 1, 0, 0, 1, 32, len(bitmap), 22)
        cases["no alpha"] = (directory + bitmap, OK, [[[3, 2, 1, 255], [6, 5, 4, 0]]])
        self.check_decoding(cases)

    def test_reads_the_corners_of_each_syntax(self):
        jbig = pipe("pgmtopbm -threshold | pbmtojbg", to_pnm(MONO))
        planes = pipe("pbmtojbg -b", b"P5 4 1 3\n\0\1\2\3")
        tall_jbig = struct.pack(">4B3I4B", 0, 0, 1, 0, 1, 10**8, 10**8, 0, 0, 0, 0)
        tall_invalid_jbig = tall_jbig + b"\xff\6" + bytes(4) + b"\5\0"
        square = numpy.array([[1, 2], [3, 4]])
        across_planes = [[[7, 7, 9], [7, 9, 9]], [[9, 2, 2], [9, 2, 2]]]
        cases = {
            "comment": (b"P2\n# c\n3 1\n15\n1 99 15", OK, [[17, 255, 255]]),
            "pair": (b"P5\r\n2 1\r\n255\r\n\n\r", OK, [[10, 13]]),
            "no pair": (b"P5\r\n2 1\r\n255\nab", OK, [[97, 98]]),
            "short": (b"P5 2 2 255 abc", DAMAGED, [[97, 98], [99, 0]]),
            "short text": (b"P3 2 1 15 1 2 3 4", DAMAGED, [[[17, 34, 51], [68, 0, 0]]]),
            "short bits": (b"P1 3 2 1 0 1 0", DAMAGED, [[0, 255, 0], [255, 255, 255]]),
            "short words": (b"P5 2 1 65535 \1\2\3", DAMAGED, [[1, 0]]),
            "letter": (b"P5 2x 1 255 ab", UNKNOWN, None),
            "overflow": (b"P5 4294967298 1 255 ab", UNKNOWN, None),
            "maxval": (b"P5 2 1 0 ab", UNKNOWN, None),
            "jbig tail": (jbig + b"tail" * 9, OK, MONO),
            "jbig cut": (jbig[:-9], CORRUPT, None),
            # An ATMOVE beyond the largest offset, in a picture too tall for the decoder of whole pictures.
            "jbig tall invalid": (tall_invalid_jbig, CORRUPT, None),
            "jbig height later": (jbig[:8] + b"\xff" * 4 + jbig[12:], UNKNOWN, None),  # refused, though T.85 allows it
            "jbig planes": (planes, OK, [[0, 0xF0, 0x0F, 0xFF]]),  # the tool puts the top bit first
            "pcx runs": (pcx(8, 3, 2, 2, 2, b"\xc3\7\xc0\1\xc5\x09\xc4\2"), OK, across_planes),
            "pcx cut": (pcx(8, 3, 2, 2, 2, b"\xc7\7"), DAMAGED, [[7, 7]]),
            "pcx palette": (pcx(8, 1, 2, 1, 2, b"\0\1gap\x0a" + b"\x3f\x3f\x3f\x10\x10\x10" * 128), OK, [[255, 65]]),
            "pcx 4 x 2": (pcx(2, 4, 2, 1, 2, bytes(8)), UNKNOWN, None),
            "tga runs": (tga(11, 8, 2, 3, b"\x82\5\x02\6\7\x08"), OK, [[5, 5], [5, 6], [7, 8]]),
            "tga cut": (tga(3, 8, 2, 2, b"\5\6\7"), DAMAGED, [[5, 6], [7, 0]]),
            "tga map": (tga(1, 8, 2, 1, b"\7\7\7\x09\x09\x09\3\2", colour_map=(1, 2, 2, 24)), OK, [[9, 7]]),
            "tga no map": (tga(3, 8, 1, 1, b"\7", colour_map=(0, 0, 9, 24)), OK, [[7]]),
            "tga 16": (tga(2, 16, 1, 1, struct.pack("<H", 31 << 10 | 16 << 5 | 1), 0x21), OK, [[[255, 132, 8, 0]]]),
        }
        for origin, pixels in enumerate((square[::-1], square[::-1, ::-1], square, square[:, ::-1])):
            cases[f"tga origin {origin}"] = (tga(3, 8, 2, 2, b"\1\2\3\4", origin << 4), OK, pixels)
        for name, (file, code, pixels) in cases.items():
            cases[name] = (file, code, None if pixels is None else rgba(numpy.array(pixels)))
        self.check_decoding(cases)

    def test_reads_jbig_a_line_at_a_time_as_the_whole_picture(self):
        """One plane of one layer is decoded a line at a time. With DPLAST set, which such a picture ignores, the same
        file goes to the decoder of whole pictures: both give the same answers and pixels, also when cut or damaged."""
        dplast, vlength = 0x01, 0x20
        pictures = [numpy.tile(MONO, (5, 19, 1)), MONO[:3].repeat(27, 1), RANDOM.integers(0, 2, (50, 3, 1)) * 255]
        options = ["-q", "-q -p 72", "-q -p 0 -s 7", "-q -s 9 -r", "-q -s 5 -c", "-q -C note", "-q -s 10 -Y 400"]
        cases = {}
        for i, pixels in enumerate(pictures):
            # The T.85 encoder announces 900 rows, and their real number in a NEWLEN marker after half of them. A
            # picture whose height may still change (VLENGTH) without a NEWLEN marker is known to be whole at its end.
            coders = [(f"pbmtojbg {choice}", 0) for choice in options] + [("pbmtojbg -q", vlength)]
            coders += [(f"pbmtojbg85 -m 8 -s 8 -Y 900 {len(pixels) // 2}", 0)]
            for j, (coder, set_options) in enumerate(coders):
                lines = bytearray(pipe("pgmtopbm -threshold | " + coder, to_pnm(pixels)))
                lines[19] |= set_options
                lines = bytes(lines)
                whole = lines[:19] + bytes([lines[19] | dplast]) + lines[20:]
                middle = 20 + (len(lines) - 20) // 2  # past the header
                for variant, file in (("lines", lines), ("whole", whole)):
                    damaged = file[:middle] + bytes([file[middle] ^ 0x5A]) + file[middle + 1 :]
                    cases[f"{i}-{j} {variant}"] = (file, OK, rgba(pixels))
                    cases[f"{i}-{j} {variant} cut"] = (file[:middle], CORRUPT, None)
                    cases[f"{i}-{j} {variant} damaged"] = (damaged, None, None)
        for name, (file, _, _) in cases.items():
            Path(name).write_bytes(file)
        lines = rig.run("imgtool", "decode", self.folder, *cases).stdout.splitlines()
        answers = dict(line.split("\t")[:2] for line in lines)
        for name, (_, code, pixels) in cases.items():
            if "whole" in name:
                continue
            with self.subTest(name):
                twin = name.replace("lines", "whole")
                self.assertEqual(answers[name], answers[twin])
                if code is not None:
                    self.assertEqual(answers[name], f"0x{code:08X}")
                if answers[name] != f"0x{OK:08X}":
                    continue
                decoded = from_pam(Path(f"{name}.pam").read_bytes())
                assert_array_equal(decoded, from_pam(Path(f"{twin}.pam").read_bytes()))
                if pixels is not None:
                    assert_array_equal(decoded[: len(pixels)], pixels)
                    self.assertTrue((decoded[len(pixels) :] == 255).all())

    def test_composes_animations(self):
        palette = RANDOM.integers(0, 256, (128, 3))
        first, patch = RANDOM.integers(0, 128, (12, 40)), RANDOM.integers(0, 128, (5, 6))

        def shuffled(at, disposal):
            return gif_image(patch, palette[RANDOM.permutation(128)], at, disposal)

        # The last patch covers the one that is wiped, since tools differ on the colour of the background.
        steps = [((1, 1), 3), ((4, 3), 3), ((20, 2), 1), ((22, 5), 3), ((30, 0), 2), ((30, 0), 1)]
        animation = gif(40, 12, gif_image(first, palette), *(shuffled(*step) for step in steps))
        Path("in.gif").write_bytes(animation)
        rig.tool("convert", "in.gif", "-coalesce", "+adjoin", "-depth", 8, "%d.pam")
        for page in range(1 + len(steps)):
            self.check_decoding({"animation": (animation, OK, from_pam(Path(f"{page}.pam").read_bytes()))}, page=page)

        # An image with a small table of its own leaves the colours of the picture around it as they were.
        frames = ["-size", "40x12", "gradient:red-blue", "(", "-size", "9x5", "xc:green", ")"]
        rig.tool("convert", "-dispose", "None", *frames, "small.gif")
        rig.tool("convert", "small.gif", "-coalesce", "+adjoin", "-depth", 8, "small%d.pam")
        small = (Path("small.gif").read_bytes(), OK, from_pam(Path("small1.pam").read_bytes()))
        self.check_decoding({"small table": small}, page=1)

        whole, second = gif_image(first, palette), gif_image(first[::-1], palette)
        wiped = numpy.zeros_like(first)
        wiped[:5, :6] = patch
        comment = b"\x21\xfe\1a" + b"".join(bytes([size]) + b"," * size for size in (33, 44, 59)) + b"\0"
        ones = numpy.ones_like(first)
        cases = {
            "wiped": (gif(40, 12, gif_image(first, palette, disposal=2), gif_image(patch, palette)), wiped),
            "comment": (gif(40, 12, whole, comment, b"\0\0", second), first[::-1]),
            "lost terminator": (gif(40, 12, whole[:-1], second)[:-1], first[::-1]),
            "blocks of 33": (gif(99, 99, gif_image(ones, palette, block=33), second), first[::-1]),
            "cut": (gif(40, 12, whole, second)[:-200], first[::-1][:5]),
        }
        self.check_decoding({name: (file, OK, rgba(palette[pixels])) for name, (file, pixels) in cases.items()}, page=1)

    def test_images_beyond_every_screen_size_nothing(self):
        palette = RANDOM.integers(0, 256, (128, 3))
        first, patch = RANDOM.integers(0, 128, (100, 100)), RANDOM.integers(0, 128, (5, 6))
        far = gif(100, 100, gif_image(first, palette), gif_image(patch, palette, at=(65535, 65535)))
        with Image.open(io.BytesIO(far)) as shown:
            self.assertEqual(shown.size, (100, 100))
            frame = numpy.array(shown.convert("RGBA"))
        for page in (0, 1):
            self.check_decoding({"far": (far, OK, frame)}, page=page)
        alone = gif(9, 4, gif_image(patch, palette, at=(65535, 0)))
        self.check_decoding({"alone": (alone, OK, rgba(palette[numpy.zeros((4, 9), int)]))})


class Writers(ImgtoolCase):
    def encode(self, source, kind, parameters):
        Path("in").write_bytes(source)
        rig.run("imgtool", "encode", "in", "out", kind, *parameters.split())
        return Path("out").read_bytes()

    def test_outside_tools_read_what_is_written(self):
        jbig2 = "jbig2dec -t pbm -o page out && cat page"
        cases = [(MONO, "PBM", "COMP=0", "cat"), (MONO, "PBM", "TX09=note", "cat"), (GRAY, "PGM", "", "cat")]
        cases += [(COLOUR, "PPM", "COMP=0", "cat"), (COLOUR, "PPM", "", "cat"), (MONO, "WBMP", "", "wbmptopbm")]
        cases += [(few_colours(200, (150, 200)), "GIF", "", "giftopnm"), (MONO, "GIF", "ITYP=1", "giftopnm")]
        cases += [(GRAY, "GIF", "GRAY=1", "giftopnm"), (MONO, "PCX", "ITYP=1", "pcxtoppm")]
        cases += [(few_colours(16), "PCX", "ITYP=5", "pcxtoppm"), (few_colours(99), "PCX", "ITYP=9", "pcxtoppm")]
        cases += [(COLOUR, "PCX", "", "pcxtoppm"), (COLOUR, "DCX", "", "convert dcx:out ppm:-")]
        cases += [(few_colours(99), "TGA", "ITYP=9", "tgatoppm"), (GRAY, "TGA", "COMP=32773", "tgatoppm")]
        cases += [(numpy.repeat(COLOUR, 9, 1), "TGA", "COMP=32773", "tgatoppm")]
        cases += [(MONO, "JBG2", "FORG=0", jbig2), (MONO, "JBG2", "FORG=1 ENC=2", jbig2)]
        written = {}
        for i, (pixels, kind, parameters, reader) in enumerate(cases):
            with self.subTest(f"{kind} {parameters}"):
                file = self.encode(to_pnm(pixels), kind, parameters)
                written[f"{i}-{kind}"] = (file, OK, rgba(pixels))
                assert_array_equal(pnm(pipe(reader, file)), rgba(pixels))
        self.check_decoding(written)

    def test_writes_tga_with_alpha_and_high_colour(self):
        pixels = numpy.dstack([COLOUR, MONO])
        assert_array_equal(magick(self.encode(png(pixels), "TGA", "ITYP=21 COMP=32773"), "tga"), pixels)
        file = self.encode(png(pixels), "TGA", "ITYP=24 TX00=" + "t" * 50)
        assert_allclose(pnm(pipe("tgatoppm", file))[..., :3], COLOUR, atol=8)
        extension = file[struct.unpack("<I", file[-26:-22])[0] : -26]
        self.assertEqual((len(extension), extension[379:420]), (495, b"t" * 40 + b"\0"))
        self.check_decoding({"out": (file, OK, pixels)}, tolerance=7)


rig.main()
