"""Bi-level pictures as lists of rows, and the outside tools that read and write them."""

import io
import random
import tempfile
from pathlib import Path

import rig
from PIL import Image

OR, AND, XOR, XNOR, REPLACE = range(5)


def blank(width, height, value=0):
    return [[value] * width for _ in range(height)]


def noise(width, height, seed, ink=0.4):
    generator = random.Random(seed)
    return [[int(generator.random() < ink) for _ in range(width)] for _ in range(height)]


def size(picture):
    return len(picture[0]), len(picture)


def pixel(picture, x, y):
    return picture[y][x] if 0 <= y < len(picture) and 0 <= x < len(picture[0]) else 0


def cut(picture, left, top, width, height):
    return [[pixel(picture, left + x, top + y) for x in range(width)] for y in range(height)]


def side_by_side(pictures):
    return [sum(rows, []) for rows in zip(*pictures)]


def draw(target, source, left=0, top=0, operator=OR):
    for y, row in enumerate(source, top):
        for x, new in enumerate(row, left):
            if 0 <= y < len(target) and 0 <= x < len(target[0]):
                old = target[y][x]
                target[y][x] = (old | new, old & new, old ^ new, 1 ^ old ^ new, new)[operator]
    return target


def packed(picture):
    return b"".join(
        bytes(sum(bit << (7 - i) for i, bit in enumerate(row[x : x + 8])) for x in range(0, len(row), 8))
        for row in picture
    )


def pbm(picture):
    return b"P4\n%d %d\n" % size(picture) + packed(picture)


def group4(picture):
    """The picture as libtiff codes it."""
    file = io.BytesIO()
    Image.frombytes("1", size(picture), packed(picture)).save(file, "TIFF", compression="group4")
    tags = Image.open(file).tag_v2
    (offset,), (length,) = tags[273], tags[279]
    return file.getvalue()[offset : offset + length]


def read_with_poppler(segments, width, height):
    """What pdfimages makes of the segments, as a PBM file."""
    contents = b"/Im Do"
    objects = [
        b"<</Type/Catalog/Pages 2 0 R>>",
        b"<</Type/Pages/Kids[3 0 R]/Count 1>>",
        b"<</Type/Page/Parent 2 0 R/MediaBox[0 0 9 9]/Contents 4 0 R/Resources<</XObject<</Im 5 0 R>>>>>>",
        b"<</Length %d>>stream\n%s\nendstream" % (len(contents), contents),
        b"<</Subtype/Image/Width %d/Height %d/ColorSpace/DeviceGray/BitsPerComponent 1/Filter/JBIG2Decode"
        b"/Length %d>>stream\n%s\nendstream" % (width, height, len(segments), segments),
    ]
    pdf = b"%PDF-1.4\n"
    table = b"xref\n0 6\n0000000000 65535 f \n"
    for number, body in enumerate(objects, 1):
        table += b"%010d 00000 n \n" % len(pdf)
        pdf += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    pdf += table + b"trailer\n<</Size 6/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % len(pdf)
    with tempfile.TemporaryDirectory() as folder:
        Path(folder, "page.pdf").write_bytes(pdf)
        rig.tool("pdfimages", "page.pdf", "out", cwd=folder)
        with Image.open(Path(folder, "out-000.pbm")) as image:
            return pbm([[int(not image.getpixel((x, y))) for x in range(image.width)] for y in range(image.height)])
