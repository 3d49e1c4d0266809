"""The fax parameters that are tried in both directions, and the rows for them."""

from itertools import product

import numpy

from jpeg_tools import picture

COLUMNS, ROWS = 1003, 120
PIXELS = picture(COLUMNS, ROWS, 1, bits=1)[:, :, 0]
PARAMETERS = [
    f"/Columns {COLUMNS} /K {k} /EndOfLine {eol} /EncodedByteAlign {align} /BlackIs1 {black}"
    for k, eol, align, black in product((-1, 0, 4), *[("false", "true")] * 3)
]


def packed(pixels=PIXELS):
    return numpy.packbits(pixels, axis=1).tobytes()
