"""Runs the stream codecs' driver, and has libtiff and qpdf code the same data, for the tests that compare them."""

import random
import struct
import tempfile
from pathlib import Path

import rig
from pdf_streams import pdf_file, pdf_stream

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


def mixed_bytes(size):
    """Noise, few symbols and long repeats, which fill the LZW table at very different rates."""
    rng = random.Random(2)
    return b"".join([rng.randbytes(size // 4), bytes(rng.choices(b"abc", k=size // 2)), bytes(size // 4)])


class CodecTest(rig.TestCase):
    def assert_same(self, actual, expected, case=None):
        self.assertTrue(actual == expected, f"{case}: {len(actual)} bytes differ from the {len(expected)} expected")
