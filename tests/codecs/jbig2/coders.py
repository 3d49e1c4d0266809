"""The entropy coders of T.88, pixel by pixel and bit by bit.

The standard's constant tables are taken from the codec's source, so that the outside reader checks those too.
"""

import re

import rig
from pictures import pixel

SOURCE = rig.ROOT / "codecs/jbig2/coding"
OOB = None

STATES = [
    tuple(int(field, 0) for field in row)
    for row in re.findall(r"\{(0x\w{4}), (\d+), (\d+), (\d)\}", (SOURCE / "mq_states.h").read_text())
]

# The fixed pixels of each template, as the first and last column in rows -2, -1 and 0.
TEMPLATES = [[(-1, 1), (-2, 2), (-4, -1)], [(-1, 2), (-2, 2), (-3, -1)], [(-1, 1), (-2, 1), (-2, -1)],
             [(0, -1), (-3, 1), (-4, -1)]]
NOMINAL_AT = [[(3, -1), (-3, -1), (2, -2), (-2, -2)], [(3, -1)], [(2, -1)], [(2, -1)]]
TYPICAL_CONTEXTS = [0x9B25, 0x0795, 0x00E5, 0x0195]


def number(bits):
    return int("".join(map(str, bits)), 2)


class Mq:
    """Keeps the code as one long number and stuffs its bytes at the end."""

    def __init__(self, contexts=None):
        self.contexts = {} if contexts is None else contexts
        self.interval, self.low, self.shifts = 0x8000, 0, 0

    def bit(self, context, bit):
        index, mps = self.contexts.get(context, (0, 0))
        qe, next_mps, next_lps, switch = STATES[index]
        self.interval -= qe
        if (bit == mps) != (self.interval < qe):
            self.low += qe
        else:
            self.interval = qe
        if self.interval < 0x8000:
            self.contexts[context] = (next_mps, mps) if bit == mps else (next_lps, mps ^ switch)
        while self.interval < 0x8000:
            self.interval, self.low, self.shifts = self.interval * 2, self.low * 2, self.shifts + 1

    def finish(self):
        bits = format(self.low, "b").zfill(self.shifts + 15)
        code = bytearray()
        while bits:
            count = 7 if code[-1:] == b"\xff" else 8
            code.append(int(bits[:count].ljust(count, "0"), 2))
            bits = bits[count:]
        return bytes(code).removesuffix(b"\xff") + b"\xff\xac"

    def value(self, field, value):
        magnitude = abs(value or 0)
        ranges = [("0", 2, 0), ("10", 4, 4), ("110", 6, 20), ("1110", 8, 84), ("11110", 12, 340), ("11111", 32, 4436)]
        prefix, width, first = [entry for entry in ranges if entry[2] <= magnitude][-1]
        previous = 1
        for bit in map(int, str(int(value is OOB or value < 0)) + prefix + format(magnitude - first, f"0{width}b")):
            self.bit((field, previous), bit)
            previous = previous << 1 | bit if previous < 256 else (previous << 1 | bit) & 511 | 256

    def small(self, field, value, _width):
        self.value(field, value)

    def symbol(self, index, count):
        bits = bin(1 << (count - 1).bit_length() | index)[3:]
        for position, bit in enumerate(bits):
            self.bit(("ID", bits[:position]), int(bit))

    def generic(self, picture, template=0, at=None, typical=False, skip=None):
        at = at or NOMINAL_AT[template]
        rows = [[(x, y) for x in range(first, last + 1)] for y, (first, last) in enumerate(TEMPLATES[template], -2)]
        if template == 0:
            places = [at[3], *rows[0], at[2], at[1], *rows[1], at[0], *rows[2]]
        else:
            places = [*rows[0], *rows[1], at[0], *rows[2]]
        repeated = False
        for y, row in enumerate(picture):
            if typical:
                repeats = y > 0 and row == picture[y - 1]
                self.bit(("GB", TYPICAL_CONTEXTS[template]), int(repeats != repeated))
                repeated = repeats
            for x, bit in enumerate(row):
                if not repeated and not (skip and skip[y][x]):
                    self.bit(("GB", number(pixel(picture, x + dx, y + dy) for dx, dy in places)), bit)

    def refine(self, picture, reference, dx=0, dy=0, template=0, at=((-1, -1), (-1, -1)), typical=False):
        square = [(x, y) for y in (-1, 0, 1) for x in (-1, 0, 1)]
        old_places = [(0, -1), (-1, 0), (0, 0), (1, 0), (0, 1), (1, 1)] if template else [at[1], *square[1:]]
        new_places = [(-1, -1) if template else at[0], (0, -1), (1, -1), (-1, 0)]

        def old(x, y, places):
            return [pixel(reference, x - dx + i, y - dy + j) for i, j in places]

        predicted = False
        for y, row in enumerate(picture):
            if typical:
                predictable = all(old(x, y, square) != [1 - bit] * 9 for x, bit in enumerate(row))
                self.bit(("GR", 0x80 if template else 0x100), int(predictable != predicted))
                predicted = predictable
            for x, bit in enumerate(row):
                if not predicted or old(x, y, square) != [bit] * 9:
                    new = [pixel(picture, x + i, y + j) for i, j in new_places]
                    self.bit(("GR", number(old(x, y, old_places) + new)), bit)


def standard_table(index):
    """Lines of (kind, prefix length, range length, value)."""
    text = re.search(rf"kB{index}\[\] =\s*\{{(.*?)\}};", (SOURCE / "standard_tables.cpp").read_text(), re.S)[1]
    lines = []
    for kind, fields in re.findall(r"(\w*)[({]([-\d,\s]+)[)}]", text):
        prefix, *rest = map(int, fields.split(","))
        lines.append((kind, prefix, *([0, OOB], [32, *rest], rest)[len(rest)]))
    return lines


def length_table(lengths):
    return [("", length, 0, value) for value, length in enumerate(lengths)]


class Huffman:
    def __init__(self, tables=None, contexts=None):
        self.tables = tables or {}
        self.contexts = {} if contexts is None else contexts
        self.bits = ""

    def small(self, _field, value, width):
        self.bits += bin(1 << width | value)[3:]

    def value(self, field, value):
        code, length = -1, 0
        for kind, prefix, width, first in sorted(self.tables[field], key=lambda line: line[1]):
            if prefix == 0:
                continue
            code, length = (code + 1) << (prefix - length), prefix
            if OOB in (value, first):
                offset = 0 if value is first else -1
            else:
                offset = first - value if kind == "LowerRange" else value - first
            if 0 <= offset < 1 << width:
                self.small(field, code << width | offset, length + width)
                return
        raise ValueError(f"no code for {field} = {value}")

    def symbol(self, index, count):
        if "ID" in self.tables:
            self.value("ID", index)
        else:
            self.small("ID", index, max((count - 1).bit_length(), 1))

    def raw(self, data=b""):
        self.bits += "0" * (-len(self.bits) % 8) + "".join(format(byte, "08b") for byte in data)

    def refine(self, *arguments, **options):
        coder = Mq(self.contexts)
        coder.refine(*arguments, **options)
        self.value("RSIZE", len(coder.finish()))
        self.raw(coder.finish())

    def finish(self):
        self.raw()
        return bytes(int(self.bits[at : at + 8], 2) for at in range(0, len(self.bits), 8))
