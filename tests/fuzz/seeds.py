"""Writes small valid files for each fuzz target, into a folder of the target's name in the current directory."""

import os
import sys
from pathlib import Path

from profile_files import profile_file
from rig import ROOT, tool

LARGEST_SEED = 32768

PICTURE = ["-seed", "1", "-size", "37x21", "plasma:", "-depth", "8"]
KINDS = {
    "mono": ["-monochrome"],
    "grey": ["-colorspace", "gray"],
    "palette": ["-colors", "13", "-type", "Palette"],
    "colour": ["-type", "TrueColor"],
    "deep": ["-depth", "16"],
    "alpha": ["-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"],
    "pages": ["(", "+clone", "-flip", ")", "-interlace", "line"],
}

LANGUAGE = '\ufeff$langid = 0x407\n$productID=PDFQL40 ; comment\n$langname="Deutsch"\r\n"Open" = "\\"Öffnen\\"\\n"\n'

PROFILE = profile_file(
    "<< /Name (Seed) /Paper << /Nup 2 /Width 21.5 /Center true >> /Watermarks 3 0 R >>",
    "<< /Watermarks [ << /Name <FEFF0041> /Text (a\\051) >> ] >>",
)


def folder(target):
    Path(target).mkdir(exist_ok=True)
    return Path(target)


def convert(target, name, *options):
    tool("convert", *PICTURE, *options, f"{name.split('.')[-1]}:{folder(target) / name}")


def add_fixtures(target, tests):
    """Runs the fixture script of a folder of tests, and keeps its small files."""
    place = folder(target) / tests.replace("/", "_")
    place.mkdir(exist_ok=True)
    tool(sys.executable, "-B", ROOT / "tests" / tests / "fixtures.py", cwd=place, env=os.environ)
    for path in place.rglob("*"):
        if path.is_file() and path.stat().st_size > LARGEST_SEED:
            path.unlink()


for kind, options in KINDS.items():
    for extension in "bmp bmp2 bmp3 png jng jpg jp2 j2k gif pcx dcx tga pnm ico wbmp".split():
        convert("image", f"{kind}.{extension}", *options)
    for compression in "None LZW Zip RLE JPEG Fax Group4".split():
        convert("tiff", f"{kind}-{compression}.tiff", *options, "-compress", compression)

convert("image", "mono.pbm")
tool("pbmtojbg", "-d", "2", "image/mono.pbm", "image/mono.jbg")
for name, options in {
    "tiled": ["-t", "-w", "16", "-l", "16", "-c", "lzw:2"],
    "planar": ["-p", "separate", "-B", "-c", "zip"],
    "ycbcr": ["-c", "jpeg", "-r", "16"],
}.items():
    tool("tiffcp", *options, "tiff/colour-None.tiff", f"tiff/{name}.tiff")
tool("tiff2rgba", "tiff/palette-None.tiff", "tiff/rgba.tiff")
for space in "CMYK Lab YCbCr".split():
    convert("tiff", f"{space}.tiff", "-colorspace", space)

for target, tests in [
    ("image", "imaging/core"),
    ("image", "imaging/formats/standard"),
    ("tiff", "imaging/formats/tiff"),
    ("jbig2", "codecs/jbig2"),
    ("jpeg", "codecs/jpeg"),
    ("jpeg2000", "codecs/jpeg2000"),
    ("pdf", "pdf"),
    ("pdf", "pdf/image_filters"),
]:
    add_fixtures(target, tests)

(folder("profile") / "table.ppr").write_bytes(PROFILE)
tool("qpdf", "--object-streams=generate", "--compress-streams=n", "profile/table.ppr", "profile/packed.ppr", check=False)

# Documents of every structure: a table, cross-reference and object streams, a linearized file with its two sections.
PAGES = "/Helvetica findfont 12 scalefont setfont 72 72 moveto (One) show showpage 72 72 moveto (Two) show showpage"
tool("gs", "-q", "-sDEVICE=pdfwrite", "-o", folder("pdf") / "pages.pdf", "-c", PAGES)
for name, options in {
    "plain": ["--object-streams=disable", "--compress-streams=n"],
    "packed": ["--object-streams=generate"],
    "linearized": ["--linearize"],
    "qdf": ["--qdf"],
}.items():
    tool("qpdf", *options, "pdf/pages.pdf", f"pdf/{name}.pdf")
(folder("language") / "german.qll").write_bytes(LANGUAGE.encode("utf-16-le"))
