"""Makes the benchmark's input files, the same on every machine. They are kept below build/bench."""

import functools
import random
import struct
import zlib

import numpy
import rig
from PIL import Image, ImageDraw, ImageFont

FOLDER = rig.ROOT / "build" / "bench" / "inputs"
FONT = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
PAGE_AT_600_DPI = (4960, 7016)
WORDS = (
    "the of and to in that is for it with as was on be by at this from which or an have not are but they all were when "
    "Printer paper invoice quarterly Report amount delivery, customer signature. 1984 27.50 schedule between whether"
).split()


def cached(name):
    """Turns a function that writes a file into one that answers the file's path, and writes it only once."""

    def decorate(write):
        @functools.wraps(write)
        def path_of():
            path = FOLDER / name
            if not path.exists():
                FOLDER.mkdir(parents=True, exist_ok=True)
                partial = FOLDER / f"partial-{name}"
                write(partial)
                partial.rename(path)
            return path

        return path_of

    return decorate


def texture(size, generator, finest):
    """Noise whose strength falls with its frequency, as in nature, down to features of `finest` pixels."""
    total = numpy.zeros((1, 1), numpy.float32)
    for feature in (1024, 256, 64, 16, 4, 1):
        if feature >= finest:
            grid = (size[0] // feature + 1, size[1] // feature + 1) if feature > 1 else size
            total = numpy.array(Image.fromarray(total).resize(grid, Image.BICUBIC))
            total += generator.standard_normal(total.shape, numpy.float32) * 2 * feature**0.4
    return numpy.asarray(Image.fromarray(total).resize(size, Image.BILINEAR))


def photograph(size):
    """Textured light with sharp-edged shadows and a sensor's grain, under slowly changing colours."""
    generator = numpy.random.default_rng(1)
    light = texture(size, generator, 1) + numpy.where(texture(size, generator, 16) > 0, *numpy.float32([150, 105]))
    channels = [(light + texture(size, generator, 16) / 2).clip(0, 255).astype(numpy.uint8) for _ in "RGB"]
    return Image.fromarray(numpy.dstack(channels))


def text_page(grain):
    """A page of 10-point text. With grain, the letters' edges are ragged and there are specks, as in a scan."""
    return Image.fromarray(grey_text_page(grain) > 128)


def grey_text_page(grain):
    """The page of text_page, before it is made black and white."""
    page = Image.new("L", PAGE_AT_600_DPI, "white")
    draw = ImageDraw.Draw(page)
    font = ImageFont.truetype(FONT, 83)
    choose = random.Random(1)
    for top in range(500, page.height - 500, 105):
        draw.text((500, top), " ".join(choose.choices(WORDS, k=choose.randint(17, 20))), font=font)
    noise = numpy.random.default_rng(1).standard_normal(page.size[::-1], numpy.float32)
    return numpy.asarray(page) + noise * grain


@cached("photo-24mp.bmp")
def large_photo(path):
    photograph((6000, 4000)).save(path)


TALL_PICTURE = (6, 8_000_000)
DECLARED_PICTURE = (6, 16_777_222)


def ramps(width, height):
    """RGB pixels of a large picture that are quick to make, and that differ from row to row and column to column."""
    rows = numpy.arange(height, dtype=numpy.uint32)[:, None, None]
    columns = numpy.arange(width * 3, dtype=numpy.uint32).reshape(1, width, 3)
    return ((rows * 7 + columns * 31) % 251).astype(numpy.uint8)


@cached("tall.bmp")
def tall_picture(path):
    """A valid 24-bit picture of a few columns and millions of rows, whose page lives in a file."""
    Image.fromarray(ramps(*TALL_PICTURE)).save(path)


@cached("declared.bmp")
def declared_picture(path):
    """A 16-bit BMP of a few hundred bytes whose header declares millions of rows: the rest is missing."""
    width, height = DECLARED_PICTURE
    stride = (width * 2 + 3) // 4 * 4
    pixels = bytes(range(240))  # whole rows, since a reader may drop a part of one
    header = b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16, 0, 0, 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


WIDE_PICTURE = (60_000_000, 1)


@cached("wide.tif")
def wide_picture(path):
    """A valid RGB TIFF of one row of millions of columns, whose Orientation 6 turns it into a tall page in a file."""
    width, height = WIDE_PICTURE
    columns = numpy.arange(width * 3, dtype=numpy.uint32).reshape(height, width, 3)
    orientation = 274
    Image.fromarray((columns * 31 % 251).astype(numpy.uint8)).save(path, tiffinfo={orientation: 6})


ONE_STRIP_PICTURE = (6000, 9000)


@cached("one-strip.tif")
def one_strip_picture(path):
    """A valid 24-bit TIFF whose 162 MB of pixels lie in one uncompressed strip, so that its page lives in a file."""
    width, height = ONE_STRIP_PICTURE
    pixels = ramps(width, height).tobytes()
    short, long = 3, 4
    bits_at = 8 + 2 + 9 * 12 + 4
    strip_at = bits_at + 3 * 2
    entries = [
        (256, long, 1, width),  # ImageWidth
        (257, long, 1, height),  # ImageLength
        (258, short, 3, bits_at),  # BitsPerSample, 8 each, after the directory
        (259, short, 1, 1),  # Compression: none
        (262, short, 1, 2),  # PhotometricInterpretation: RGB
        (273, long, 1, strip_at),  # StripOffsets
        (277, short, 1, 3),  # SamplesPerPixel
        (278, long, 1, height),  # RowsPerStrip: all in one
        (279, long, 1, len(pixels)),  # StripByteCounts
    ]
    directory = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        field = struct.pack("<HH", value, 0) if kind == short and count == 1 else struct.pack("<I", value)
        directory += struct.pack("<HHI", tag, kind, count) + field
    header = b"II*\0" + struct.pack("<I", 8) + directory + struct.pack("<I", 0) + struct.pack("<3H", 8, 8, 8)
    assert len(header) == strip_at
    with open(path, "wb") as file:
        file.write(header)
        file.write(pixels)


@cached("photo.tif")
def photo(path):
    photograph((3000, 2000)).save(path)


@cached("scan.pbm")
def scan(path):
    text_page(grain=30).save(path)


@cached("print.pbm")
def clean_print(path):
    text_page(grain=0).save(path)


@cached("grey-scan.tif")
def grey_scan(path):
    """As a scanner gives a page in grey, whose paper is white but for a few levels of noise."""
    Image.fromarray(grey_text_page(grain=3).clip(0, 255).astype(numpy.uint8)).save(path)


@cached("scan.tif")
def scan_tiff(path):
    path.write_bytes(rig.tool("pnmtotiff", "-miniswhite", scan()).stdout)


def tiff(source, compression):
    name = f"{source.__name__}-{compression.replace(':', '')}.tif"
    return cached(name)(lambda path: rig.tool("tiffcp", "-c", compression, "-r", 64, source(), path))


def saved_photo(extension, **options):
    return cached(f"photo.{extension}")(lambda path: Image.open(photo()).save(path, **options))


def jbig2(source, encoding):
    """Debian has no encoder, so this is ours; the peer's reading of it is the check."""
    name = f"{source.__name__}-{encoding}.jb2"
    return cached(name)(lambda path: rig.run("imgtool", "encode", source(), path, "JBG2", f"ENC={encoding}"))


def page_objects(first, choose):
    """A page, its compressed contents and eight links, numbered from `first`."""
    lines = (f"BT /F1 10 Tf 72 {720 - 12 * n} Td ({' '.join(choose.choices(WORDS, k=9))}) Tj ET" for n in range(10))
    contents = zlib.compress("\n".join(lines).encode())
    links = " ".join(f"{number} 0 R" for number in range(first + 2, first + 10))
    yield f"<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents {first + 1} 0 R/Annots[{links}]>>".encode()
    yield b"<</Length %d/Filter/FlateDecode>>\nstream\n%s\nendstream" % (len(contents), contents)
    for _ in range(8):
        box = " ".join(str(choose.randrange(1, 2400, 2) / 4) for _ in range(4))
        yield f"<</Type/Annot/Subtype/Link/Rect[{box}]/Contents({choose.choice(WORDS)})/Dest[{first} 0 R/Fit]>>".encode()


@cached("objects.pdf")
def document(path):
    choose = random.Random(1)
    pages = range(3, 100_003, 10)
    kids = " ".join(f"{number} 0 R" for number in pages)
    objects = [b"<</Type/Catalog/Pages 2 0 R>>", f"<</Type/Pages/Count {len(pages)}/Kids[{kids}]>>".encode()]
    objects += [body for first in pages for body in page_objects(first, choose)]

    data = bytearray(b"%PDF-1.4\n")
    table = [b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)]
    for number, body in enumerate(objects, 1):
        table.append(b"%010d 00000 n \n" % len(data))
        data += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    table.append(b"trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, len(data)))
    path.write_bytes(data + b"".join(table))
