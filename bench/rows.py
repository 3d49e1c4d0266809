"""The rows of the benchmark."""

from typing import Callable, NamedTuple

import checks
import inputs
from workers import Pillow, PillowLoad, debian, debian_without_simd, windows


class Side(NamedTuple):
    worker: Callable
    work: str
    label: str = ""
    source: object = None  # in place of the row's


class Row(NamedTuple):
    name: str
    ours: Side
    peer: Side
    target: float
    source: Callable = str
    check: Callable = checks.same_pixels
    by_cpu_time: bool = True  # not where Wine's server does part of the work, or reading the clock would count
    witness: Side = None  # shows what sets the ratio, where that lies outside our code
    peaks: bool = False  # the most memory that each side holds resident is shown beside the times


OUR_RESULT = object()  # as a source: the file that our side wrote

PRIVATE_MEMORY_ROW = "bitmaps-memory"
MOST_PRIVATE_BYTES = 64 << 20


def ours(work, source=None):
    return Side(windows, work, source=source)


LOAD = ours("load")
LIBTIFF = Side(debian, "tiff", "libtiff")
JBIG2DEC = Side(debian, "jbig2", "jbig2dec")

JPEG = inputs.saved_photo("jpg", quality=85)
JPEG_2000 = inputs.saved_photo("jp2", irreversible=True, mct=1, quality_layers=[20])

UNCHECKED = {"check": checks.nothing_to_compare}


def against_pillow(work, check):
    return Row(work, ours(work), Side(Pillow, work, "Pillow"), 1.0, inputs.large_photo, check)


def tiff_write(name, work, source):
    return Row(name, ours(work), Side(debian, work, "libtiff"), 1.0, source)


ROWS = [
    Row("record", ours("record"), Side(windows, "buffered-write", "buffered write", OUR_RESULT), 2.0,
        check=checks.same_size, by_cpu_time=False,
        witness=Side(windows, "buffered-write-with-waits", "buffered write that waits where we poll", OUR_RESULT)),
    Row("record-scaling", ours("record-paths", 1_000_000), Side(windows, "record-paths", "ours at 10,000", 10_000), 1.5,
        by_cpu_time=False, **UNCHECKED,
        witness=Side(windows, "record-shuffled-paths", "ours at 1,000,000, each round of uses in an order of its own",
                     1_000_000)),
    Row("allocate", ours("pool"), Side(windows, "heap", "HeapAlloc"), 1.0, **UNCHECKED),
    Row("mapped-stream", ours("mapped-stream"), Side(windows, "mapped-view", "memcpy"), 3.0,
        check=checks.same_bytes, by_cpu_time=False,
        witness=Side(windows, "sliding-view", "memcpy into views as small as the stream's")),
    Row("pdf", ours("pdf"), Side(debian, "pdf", "qpdf"), 1.0, inputs.document, checks.same_objects),
    Row("tiff-g4-load", LOAD, LIBTIFF, 1.0, inputs.tiff(inputs.scan_tiff, "g4")),
    tiff_write("tiff-g4-write", "write-g4", inputs.scan_tiff),
    Row("tiff-lzw-load", LOAD, LIBTIFF, 1.0, inputs.tiff(inputs.photo, "lzw:2")),
    tiff_write("tiff-lzw-write", "write-lzw", inputs.photo),
    Row("tiff-packbits-load", LOAD, LIBTIFF, 1.0, inputs.tiff(inputs.grey_scan, "packbits"), by_cpu_time=False),
    Row("tiff-deflate-load", LOAD, LIBTIFF, 1.0, inputs.tiff(inputs.photo, "zip:2")),
    Row("jbig2-generic", ours("jbig2"), JBIG2DEC, 1.0, inputs.jbig2(inputs.scan, encoding=0)),
    Row("jbig2-symbols", ours("jbig2"), JBIG2DEC, 1.0, inputs.jbig2(inputs.clean_print, encoding=2)),
    Row("gif-load", LOAD, Side(debian, "gif", "giflib"), 1.0, inputs.saved_photo("gif", interlace=False)),
    Row("png-load", LOAD, Side(debian, "png", "libpng"), 1.15, inputs.saved_photo("png")),
    Row("jpeg-load", LOAD, Side(debian, "jpeg", "libjpeg-turbo"), 1.15, JPEG),
    Row("jpeg2000-load", LOAD, Side(debian, "jpeg2000", "OpenJPEG"), 1.15, JPEG_2000),
    Row("jpeg-decoder", ours("jpeg"), Side(debian_without_simd, "jpeg-components", "libjpeg-turbo, plain"), 1.5, JPEG,
        checks.same_but_for_rounding),
    Row("jpx-decoder", ours("jpx"), Side(debian, "jpeg2000-new-memory", "OpenJPEG"), 1.2, JPEG_2000),
    Row("tall-picture", LOAD, Side(PillowLoad, "load", "Pillow"), 2.0, inputs.tall_picture, by_cpu_time=False),
    Row("wide-picture", ours("load-file"), Side(PillowLoad, "load-transposed", "Pillow"), 2.0, inputs.wide_picture,
        by_cpu_time=False, peaks=True),
    Row("one-strip-picture", ours("load-file"), Side(PillowLoad, "load", "Pillow"), 2.0, inputs.one_strip_picture,
        by_cpu_time=False, peaks=True),
    Row("declared-picture", LOAD, Side(PillowLoad, "load-truncated", "Pillow"), 3.0, inputs.declared_picture,
        by_cpu_time=False),
    against_pillow("box", checks.same_but_for_rounding),
    # Our cubic takes 4 pixels an axis at every scale. Pillow's widens as it reduces, to 9 when halving; its bilinear
    # takes 4 then.
    Row("cubic", ours("cubic"), Side(Pillow, "bilinear", "Pillow's bilinear"), 1.0, inputs.large_photo,
        checks.same_but_for_rounding, witness=Side(Pillow, "cubic", "Pillow's cubic, of 9 pixels an axis")),
    against_pillow("rotate", checks.same_pixels),
    Row("colours", ours("colours"), Side(debian, "colours", "ImageMagick"), 1.0, inputs.large_photo, checks.as_faithful),
    against_pillow("colours-nearest", checks.as_faithful),
    Row("settings-sheet", ours("settings-sheet"), Side(windows, "empty-sheet", "empty sheet"), 3.0,
        by_cpu_time=False, **UNCHECKED,
        witness=Side(windows, "sheet-of-controls", "a sheet that only creates the first page's standard controls")),
]
