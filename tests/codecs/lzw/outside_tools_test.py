"""Compares the stream codecs, in both directions, with libtiff, Ghostscript, qpdf and Python's zlib."""

import random
import struct
import tempfile
import zlib
from pathlib import Path

import rig
from pdf_streams import ghostscript, pdf_file, pdf_stream

ALIGN_8, PAD_8, BLACK_IS_1, ALIGNED_EOL, END_MARKER = 0x1, 0x8, 0x40, 0x80, 0x100
GROUP_3, TWO_DIMENSIONAL, NO_EOLS, WRITE_EOLS = 0x200, 0x400, 0x800, 0x4000

WIDTH, LENGTH, BITS, COMPRESSION, PHOTOMETRIC = 256, 257, 258, 259, 262
STRIP_OFFSET, ROWS_PER_STRIP, STRIP_BYTES, T4_OPTIONS = 273, 278, 279, 292


def ours(jobs):
    """The results of (operation, data, numbers...) jobs, which share one start of the driver."""
    with tempfile.TemporaryDirectory() as folder:
        lines = ""
        for index, (operation, data, *numbers) in enumerate(jobs):
            Path(folder, f"{index}.in").write_bytes(data)
            lines += f"{operation} {folder}/{index}.in {folder}/{index}.out {' '.join(map(str, numbers))}\n"
        rig.run("stream_codec_driver", input=lines.encode())
        return [Path(folder, f"{index}.out").read_bytes() for index in range(len(jobs))]


def tiffcp(strip, tags, compression):
    """Has libtiff recode the one strip of a minimal TIFF file."""
    tags = {PHOTOMETRIC: 0, STRIP_OFFSET: 8, ROWS_PER_STRIP: tags[LENGTH], STRIP_BYTES: len(strip), **tags}
    strip += bytes(len(strip) % 2)
    entries = b"".join(struct.pack("<HHII", tag, 4, 1, tags[tag]) for tag in sorted(tags))
    with tempfile.TemporaryDirectory() as folder:
        header = struct.pack("<2sHI", b"II", 42, 8 + len(strip))
        Path(folder, "in.tif").write_bytes(header + strip + struct.pack("<H", len(tags)) + entries + bytes(4))
        rig.tool("tiffcp", "-L", "-f", "msb2lsb", "-r", tags[LENGTH], "-c", compression, "in.tif", "out.tif", cwd=folder)
        file = Path(folder, "out.tif").read_bytes()
    (directory,) = struct.unpack_from("<I", file, 4)
    (count,) = struct.unpack_from("<H", file, directory)
    found = dict(struct.iter_unpack("<H6xI", file[directory + 2 :][: 12 * count]))
    return file[found[STRIP_OFFSET] :][: found[STRIP_BYTES]]


def qpdf(stream, entries):
    """Has qpdf decode the one stream of a minimal PDF file."""
    file = pdf_file([b"<< /Type /Catalog /Pages << /Type /Pages /Kids [] /Count 0 >> >>", pdf_stream(stream, entries)])
    with tempfile.NamedTemporaryFile() as pdf:
        Path(pdf.name).write_bytes(file)
        return rig.tool("qpdf", "--show-object=2", "--filtered-stream-data", pdf.name).stdout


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


def mixed_bytes(size):
    """Noise, few symbols and long repeats, which fill the LZW table at very different rates."""
    rng = random.Random(2)
    return b"".join([rng.randbytes(size // 4), bytes(rng.choices(b"abc", k=size // 2)), bytes(size // 4)])


class CodecTest(rig.TestCase):
    def assert_same(self, actual, expected, case=None):
        self.assertTrue(actual == expected, f"{case}: {len(actual)} bytes differ from the {len(expected)} expected")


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


class ByteCodecTest(CodecTest):
    DATA = mixed_bytes(240000)

    def test_lzw(self):
        image = {WIDTH: 1000, LENGTH: len(self.DATA) // 1000, BITS: 8}
        decoded, encoded = ours([("decode-lzw", tiffcp(self.DATA, image, "lzw")), ("encode-lzw", self.DATA)])
        self.assert_same(decoded, self.DATA)
        self.assert_same(tiffcp(encoded, image | {COMPRESSION: 5}, "none"), self.DATA)
        self.assert_same(qpdf(encoded, "/Filter /LZWDecode"), self.DATA)

    def test_flate(self):
        inflated, deflated = ours([("inflate", zlib.compress(self.DATA)), ("deflate", self.DATA)])
        self.assert_same(inflated, self.DATA)
        self.assert_same(zlib.decompress(deflated), self.DATA)

    def test_png_filters(self):
        row_bytes, samples = 600, self.DATA[54000:66000]
        masks = (0x08, 0x10, 0x20, 0x40, 0x80, 0xF8)
        cases = [(colors, bits, mask) for colors, bits in ((1, 1), (3, 8), (4, 16)) for mask in masks]
        filtered = ours([("filter", samples, row_bytes, colors * bits, mask) for colors, bits, mask in cases])
        restored = ours([("unfilter", rows, row_bytes, case[0] * case[1]) for case, rows in zip(cases, filtered)])
        for case, rows, again in zip(cases, filtered, restored):
            colors, bits, _ = case
            layout = f"/Colors {colors} /BitsPerComponent {bits} /Columns {row_bytes * 8 // (colors * bits)}"
            entries = f"/Filter /FlateDecode /DecodeParms << /Predictor 15 {layout} >>"
            self.assert_same(qpdf(zlib.compress(rows), entries), samples, case)
            self.assert_same(again, samples, case)


if __name__ == "__main__":
    rig.main()
