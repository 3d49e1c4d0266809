"""Expected numbers and colours from Python's own libraries, and fonts with chosen licences."""

import colorsys
import itertools
import struct
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

SCALES = [(1, 254, 3), (1, 10, 1), (72, 254, 1), (1, 8, 2), (1, 20, 1)]
VALUES = [*range(-30, 31), 100, 127, -127, 254, 2100, 2970, 50800, -50800, 2**31 - 1, -(2**31) + 1]
SOURCE_FONT = next(Path("/usr/share/fonts").rglob("LiberationSans-Regular.ttf"))


def write_lines(name, rows):
    Path(name).write_text("".join(" ".join(map(str, row)) + "\n" for row in rows))


def fixed_point_row(scale, value):
    mul, div, decimals = scale
    shown = (Decimal(value) * mul / div).quantize(Decimal(10) ** -decimals, ROUND_HALF_UP)
    whole, fraction = f"{shown:f}".split(".")
    parsed = int((shown * div / mul).quantize(1, ROUND_HALF_UP))
    return *scale, value, f"{whole}.{fraction.rstrip('0') or '0'}", max(-(2**31) + 1, min(parsed, 2**31 - 1))


def colour_row(levels):
    fractions = [level / 255 for level in levels]
    converted = (*colorsys.rgb_to_hls(*fractions), *colorsys.hls_to_rgb(*fractions))
    return *levels, *(int(part * 255) for part in converted)


def write_font(licence):
    """Renames the font in place, with a name of the same length, and sets fsType, 8 bytes into the OS/2 table."""
    font = bytearray(SOURCE_FONT.read_bytes())
    for encoding in ("ascii", "utf-16-be"):
        font = font.replace("Liberation".encode(encoding), f"Licence{licence:03}".encode(encoding))
    _tag, _checksum, table = struct.unpack_from(">4sII", font, font.index(b"OS/2"))
    struct.pack_into(">H", font, table + 8, licence)
    Path(f"licence{licence}.ttf").write_bytes(font)


write_lines("fixed_point.txt", itertools.starmap(fixed_point_row, itertools.product(SCALES, VALUES)))
write_lines("colours.txt", map(colour_row, itertools.product([0, 1, 40, 100, 127, 128, 200, 254, 255], repeat=3)))
for fs_type in (0, 2, 6):
    write_font(fs_type)
