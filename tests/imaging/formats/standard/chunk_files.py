"""Builds PNG files of any shape, and takes PNG and JNG files apart."""

import struct
import zlib

import numpy

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
ADAM7 = ((0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2), (0, 1, 1, 2))
PNG = b"\x89PNG\r\n\x1a\n"
JNG = b"\x8bJNG\r\n\x1a\n"


def join(signature, chunks):
    return signature + b"".join(
        struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data)) for kind, data in chunks
    )


def split(file):
    chunks, at = [], len(PNG)
    while at < len(file):
        length, kind = struct.unpack_from(">I4s", file, at)
        chunks.append((kind, file[at + 8 : at + 8 + length]))
        at += length + 12
    return chunks


def data_of(file, kind):
    return b"".join(data for found, data in split(file) if found == kind)


def pieces(kind, data, size):
    return [(kind, data[at : at + size]) for at in range(0, len(data), size)]


def image_data(samples, depth, interlaced=False):
    """Deflated rows, of which every other one is filtered against the row above."""
    rows = []
    for x, x_step, y, y_step in ADAM7 if interlaced else [(0, 1, 0, 1)]:
        above = numpy.uint8(0)
        for index, row in enumerate(samples[y::y_step, x::x_step]):
            stored = numpy.packbits(row.reshape(-1, 1) >> numpy.arange(depth)[::-1] & 1)
            if row.size:
                rows.append(b"\0" + stored.tobytes() if index % 2 else b"\2" + (stored - above).tobytes())
            above = stored
    return zlib.compress(b"".join(rows))


def png(samples, colour_type, depth, interlaced=False, extra=()):
    height, width, _ = samples.shape
    header = (b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlaced))
    data = pieces(b"IDAT", image_data(samples, depth, interlaced), 97)
    return join(PNG, [header, *extra, (b"IDAT", b""), *data, (b"IEND", b"")])
