"""JPEG 2000 files from opj_compress. NAME.jpx is what CJpxDecoder must give, and NAME.rows what CJp2Io must."""

import struct
from pathlib import Path

import numpy

import rig
from jpeg_tools import opj_compress, picture, pnm_samples

WIDTH, HEIGHT = 35, 20
SRGB, GREY, SYCC = 16, 17, 18


def save(name, samples, kind="u1"):
    Path(name).write_bytes(numpy.asarray(samples).astype(kind).tobytes())


def box(kind, *content):
    body = b"".join(content)
    return struct.pack(">I4s", 8 + len(body), kind) + body


def enumerated(space):
    return box(b"colr", struct.pack(">BBBI", 1, 0, 0, space))


def definitions(*channels):
    """Takes the type and the association of each channel."""
    entries = [struct.pack(">3H", index, *channel) for index, channel in enumerate(channels)]
    return box(b"cdef", struct.pack(">H", len(entries)), *entries)


def compress(name, pixels, *options, bits=8, boxes=None, **layout):
    """With `boxes`, the JP2 header is our own and holds them."""
    if boxes is None:
        opj_compress(name, pixels, *options, bits=bits, **layout)
        return
    opj_compress("content.j2k", pixels, "-mct", 0, *options, bits=bits, **layout)
    height, width, channels = pixels.shape
    size = box(b"ihdr", struct.pack(">IIHBBBB", height, width, channels, bits - 1, 7, 0, 0))
    start = box(b"jP  ", b"\r\n\x87\n") + box(b"ftyp", b"jp2 \0\0\0\0jp2 ")
    Path(name).write_bytes(start + box(b"jp2h", size, *boxes) + box(b"jp2c", Path("content.j2k").read_bytes()))


def expect(name, pixels, bits=8):
    channels = pixels.shape[2]
    if bits == 1 and channels == 1:
        save(f"{name}.jpx", numpy.packbits(pixels[:, :, 0], axis=1))
        save(f"{name}.rows", numpy.packbits(pixels[:, :, 0], axis=1))
        return
    wide = pixels << (16 - bits)
    save(f"{name}.jpx", *((wide, "<u2") if bits > 8 else (wide >> 8,)))
    save(f"{name}.rows", wide[:, :, {1: [0], 2: [0, 0, 0]}.get(channels, [2, 1, 0])] >> 8)


def replicated(pixels, steps):
    y, x = numpy.mgrid[: pixels.shape[0], : pixels.shape[1]]
    return numpy.dstack([pixels[y - y % step, x - x % step, channel] for channel, step in enumerate(steps)])


def lossless(name, channels, *options, bits=8, size=(WIDTH, HEIGHT), **layout):
    pixels = picture(*size, channels, bits)
    compress(name, pixels, *options, bits=bits, **layout)
    expect(name, replicated(pixels, layout.get("steps", [1] * channels)), bits)


def from_ycc(pixels):
    luma, blue, red = pixels[:, :, 0], 1.772 * (pixels[:, :, 1] - 127), 1.402 * (pixels[:, :, 2] - 127)
    return numpy.clip(numpy.dstack([luma + blue, luma - (0.114 * blue + 0.299 * red) / 0.587, luma + red]), 0, 255)


lossless("grey1.jp2", 1, bits=1)
lossless("grey4.j2k", 1, bits=4)
lossless("grey8.jp2", 1)
lossless("grey12.jp2", 1, bits=12)
lossless("grey16.j2k", 1, "-t", "16,16", bits=16)
lossless("tile_row.j2k", 1, "-t", "8,16", size=(40, 16))
lossless("signed8.j2k", 1, signed=True)
lossless("signed16.j2k", 3, bits=16, signed=True)
lossless("rgb1.j2k", 3, "-mct", 0, bits=1)
lossless("rgb4.j2k", 3, bits=4)
lossless("rgb8.jp2", 3)
lossless("two.j2k", 2)
lossless("rgba.jp2", 4, boxes=[enumerated(SRGB), definitions((0, 1), (0, 2), (0, 3), (1, 0))])
lossless("offsets.j2k", 3, "-d", "7,5", "-T", "3,1", "-t", "13,11")
lossless("tile_parts.j2k", 3, "-t", "16,8", "-TP", "R")
lossless("banks.j2k", 1, "-t", "256,256", size=(1100, 300))
lossless("subsampled.j2k", 3, "-mct", 0, "-t", "16,8", steps=[1, 2, 2], size=(36, 20))
lossless("subsampled16.j2k", 3, "-mct", 0, "-t", "16,8", bits=16, steps=[1, 2, 1], size=(36, 20))
lossless("profile.jp2", 1, boxes=[box(b"colr", b"\2\0\0", bytes(16), b"GRAY", bytes(108))])
lossless("sliver.j2k", 3, "-mct", 0, "-t", "35,19", steps=[1, 2, 2], size=(36, 20))
lossless("stray_alpha.jp2", 1, boxes=[enumerated(GREY), definitions((0, 1), (1, 0))])

for name, steps in ("ycc444.jp2", [1, 1, 1]), ("ycc420.jp2", [1, 2, 2]):
    ycc = picture(35, 19)
    ycc[-1, :, 1:] = 0
    compress(name, ycc, boxes=[enumerated(SYCC)], steps=steps)
    save(f"{name}.jpx", replicated(ycc, steps))
    save(f"{name}.rows", from_ycc(replicated(ycc, steps)))

lossless("large.jp2", 3, "-n", 6, size=(70, 40))
lossless("blocks.j2k", 3, "-n", 4, "-c", "[16,16]", "-b", "8,8", size=(200, 120))
lossless("layers.j2k", 1, "-n", 3, "-r", "20,10,1", size=(200, 120))
opj_compress("layered_blocks.j2k", picture(1000, 1000, 1), "-b", "16,16", "-r", "320,280,240,200,160,120,80,40")
compress("red_pixel.jp2", numpy.array([[[255, 0, 0]]]), "-n", 1)

colours = picture(WIDTH, HEIGHT, 4)
compress("argb.jp2", colours[:, :, [3, 0, 1, 2]], boxes=[enumerated(SRGB), definitions((2, 0), (0, 1), (0, 2), (0, 3))])
expect("argb.jp2", colours)
compress("argb_tiles.jp2", colours[:, :, [3, 0, 1, 2]], "-t", "8,8",
         boxes=[enumerated(SRGB), definitions((2, 0), (0, 1), (0, 2), (0, 3))])
expect("argb_tiles.jp2", colours)

palette = numpy.array([[255, 0, 1], [254, 128, 127], [3, 77, 200]])
indices = picture(WIDTH, HEIGHT, 1, 2) % 3
table = box(b"pclr", struct.pack(">HB3B", 3, 3, 7, 7, 7), palette.astype("u1").tobytes())
mapping = box(b"cmap", *[struct.pack(">HBB", 0, 1, column) for column in range(3)])
compress("palette.jp2", indices, bits=2, boxes=[enumerated(SRGB), table, mapping])
expect("palette.jp2", palette[indices[:, :, 0]])
save("palette.jp2.jpx", indices)
compress("palette_tiles.jp2", indices, "-t", "8,8", bits=2, boxes=[enumerated(SRGB), table, mapping])
expect("palette_tiles.jp2", palette[indices[:, :, 0]])

opj_compress("lossy.jp2", picture(WIDTH, HEIGHT), "-I", "-r", 4)
rig.tool("opj_decompress", "-i", "lossy.jp2", "-o", "lossy.ppm")
decoded = numpy.frombuffer(pnm_samples(Path("lossy.ppm").read_bytes()), "u1")
expect("lossy.jp2", decoded.reshape(HEIGHT, WIDTH, 3).astype(int))
