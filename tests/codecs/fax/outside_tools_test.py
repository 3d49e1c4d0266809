"""Compares the fax codec, in both directions, with libtiff and Ghostscript."""

import random

import rig
from codec_jobs import BITS, COMPRESSION, LENGTH, T4_OPTIONS, WIDTH, CodecTest, ours, tiffcp
from pdf_streams import ghostscript

ALIGN_8, PAD_8, BLACK_IS_1, ALIGNED_EOL, END_MARKER = 0x1, 0x8, 0x40, 0x80, 0x100
GROUP_3, TWO_DIMENSIONAL, NO_EOLS, WRITE_EOLS = 0x200, 0x400, 0x800, 0x4000


def bilevel_rows(columns):
    """Runs of every code of both colours, then rows that drift from the one above so that every mode occurs."""
    lengths = [*range(64), *range(64, 2700, 63), 2623, 2624, 3000, 5200]
    rows = [(first * n + second * n + first * columns)[:columns] for n in lengths for first, second in ("01", "10")]
    rng = random.Random(1)
    changes = []
    for _ in range(60):
        changes = [x + rng.randint(-4, 4) for x in changes if rng.random() < 0.9] + rng.sample(range(columns), 8)
        edges = [0, *sorted(min(max(x, 0), columns) for x in changes), columns]
        rows.append("".join("01"[i % 2] * (edges[i + 1] - edges[i]) for i in range(len(edges) - 1)))
    rows.append(("10" * columns)[:columns])
    padding = -columns % 8
    return b"".join((int(row, 2) << padding).to_bytes((columns + 7) // 8, "big") for row in rows), len(rows)


class FaxTest(CodecTest):
    COLUMNS = 10403
    PIXELS, ROWS = bilevel_rows(COLUMNS)

    def compare(self, cases, outside_encode, outside_decode):
        """`cases` maps each variant to the options for decoding, those for encoding, and K."""
        jobs = []
        for case, (decoding, encoding, k) in cases.items():
            size = (self.COLUMNS, self.ROWS, k)
            jobs.append(("decode-fax", outside_encode(case), decoding | PAD_8 | BLACK_IS_1, *size))
            jobs.append(("encode-fax", self.PIXELS, encoding | PAD_8 | BLACK_IS_1, *size))
        results = ours(jobs)
        for case, decoded, encoded in zip(cases, results[::2], results[1::2]):
            self.assert_same(decoded, self.PIXELS, f"decoding {case}")
            self.assert_same(self.without_padding(outside_decode(case, encoded)), self.PIXELS, f"encoding {case}")

    def without_padding(self, pixels):
        pixels, row_bytes = bytearray(pixels), (self.COLUMNS + 7) // 8
        for last in range(row_bytes - 1, len(pixels), row_bytes):
            pixels[last] &= 0xFF << -self.COLUMNS % 8
        return pixels

    def test_libtiff(self):
        group_3 = GROUP_3 | ALIGNED_EOL
        variants = {
            "g3:1d": (group_3, {COMPRESSION: 3}),
            "g3:1d:fill": (group_3 | ALIGN_8, {COMPRESSION: 3, T4_OPTIONS: 4}),
            "g3:2d": (group_3 | TWO_DIMENSIONAL, {COMPRESSION: 3, T4_OPTIONS: 1}),
            "g3:2d:fill": (group_3 | TWO_DIMENSIONAL | ALIGN_8, {COMPRESSION: 3, T4_OPTIONS: 5}),
            "g4": (TWO_DIMENSIONAL | NO_EOLS, {COMPRESSION: 4}),
        }
        image = {WIDTH: self.COLUMNS, LENGTH: self.ROWS, BITS: 1}
        self.compare(
            {name: (options, options, 1) for name, (options, _) in variants.items()},
            lambda name: tiffcp(self.PIXELS, image, name),
            lambda name, data: tiffcp(data, image | variants[name][1], "none"),
        )

    def test_ghostscript(self):
        cases = {}
        for k, coding in ((-1, TWO_DIMENSIONAL), (0, GROUP_3), (4, GROUP_3 | TWO_DIMENSIONAL)):
            for eols in (False, True):
                for align in (False, True):
                    options = coding | END_MARKER | WRITE_EOLS * eols
                    options |= ALIGN_8 * (align and (k != 0 or not eols))
                    parameters = f"/K {k} /EndOfLine {str(eols).lower()} /EncodedByteAlign {str(align).lower()}"
                    parameters += f" /Columns {self.COLUMNS} /BlackIs1 true"
                    cases[parameters] = (options | NO_EOLS, options, max(k, 1))
        self.compare(
            cases,
            lambda parameters: ghostscript(self.PIXELS, parameters, "Encode"),
            lambda parameters, data: ghostscript(data, parameters, "Decode"),
        )


if __name__ == "__main__":
    rig.main()
