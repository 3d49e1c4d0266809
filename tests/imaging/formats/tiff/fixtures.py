"""Files of several pages, which are told apart by their widths."""

import struct
from pathlib import Path

import numpy
import tifffile


def linked(name, links):
    """A page for each (next, SubIFDs) pair of page numbers, which count from 1 and give the widths."""

    def offset(page):
        return 8 + (page - 1) * size if page else 0

    def entry(tag, value, count=1):
        return struct.pack("<HHII", tag, 4, count, value)

    size = 2 + 4 * 12 + 4
    file = [b"II*\0" + struct.pack("<I", 8)]
    for page, (following, children) in enumerate(links, 1):
        last = entry(330, offset(children[0]), len(children)) if children else entry(279, 1)
        file += [b"\4\0", entry(256, page), entry(257, 1), entry(273, 0), last, struct.pack("<I", offset(following))]
    Path(name).write_bytes(b"".join(file))


for name, order in ("two_little.tif", "<"), ("two_big.tif", ">"):
    with tifffile.TiffWriter(name, byteorder=order) as writer:
        for width in 1, 2:
            tags = dict(description="abc", software="A scanner", resolution=(118.11, 118.11), resolutionunit=3)
            writer.write(numpy.zeros((2, width), "u1"), metadata=None, **tags)

tifffile.imwrite("tiles.tif", numpy.random.default_rng(1).random((801, 803)) > 0.5, tile=(256, 256))
linked("nested.tif", [(4, [2]), (3, []), (0, []), (0, [5]), (0, [])])
linked("loop.tif", [(2, []), (1, [2])])
linked("link_out.tif", [(2, []), (9, [])])
linked("two_sub_ifds.tif", [(0, [1, 1])])
linked("chain.tif", [((page + 1) % 50001, []) for page in range(1, 50001)])
