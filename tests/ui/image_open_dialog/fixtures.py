"""Files for the preview to show, made by ImageMagick."""

import struct
import subprocess
from pathlib import Path


def convert(*arguments):
    subprocess.run(["convert", *arguments], check=True)


def halves(width, height):
    """Red on the left, blue on the right."""
    return ["-size", f"{width // 2}x{height}", "xc:red", "xc:blue", "+append", "+repage"]


convert(*halves(40, 30), "PNG24:small.png")
convert(*halves(1600, 1200), "PNG24:full.png")
convert(*halves(3000, 2000), "large.jpg")
convert(*halves(5000, 2), "PNG8:thin.png")
convert(*halves(40, 30), "-duplicate", "2", "pages.tif")
convert("-size", "40x30", "xc:none", "-define", "png:exclude-chunk=bKGD", "PNG32:clear.png")
convert("-size", "640x400", "gradient:skyblue-orange", "-fill", "white", "-draw", "circle 440,130 440,190", "sun.png")

Path("text.png").write_text("This is no picture.\n")
whole = Path("sun.png").read_bytes()
Path("cut.png").write_bytes(whole[: len(whole) // 2])

# A few hundred bytes whose header declares six columns and sixteen million rows, of which it holds a few.
width, height = 6, 16_777_222
header = b"BM" + struct.pack("<IHHI", 54 + 12 * height, 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16, 0, 0, 2835, 2835, 0, 0)
Path("declared.bmp").write_bytes(header + info + bytes(range(256)))
