"""NAME.jpg from cjpeg, with djpeg's pixels: NAME.rgb by default, and NAME.plain without smoothing."""

import io
import shutil
from pathlib import Path

from PIL import Image

import rig
from jpeg_tools import cjpeg, djpeg, picture

Path("separate.scans").write_text("0;\n1;\n2;\n")
Path("two.scans").write_text("0 2;\n1;\n")

COLOUR = picture(67, 45)
GREY = picture(67, 45, 1)
CASES = {
    "grey": (GREY, ""),
    "grey_2x2": (GREY, "-sample 2x2"),
    "grey_progressive": (GREY, "-progressive -sample 2x2"),
    "coarse": (GREY, "-quality 3"),
    "fine": (COLOUR, "-rgb -quality 100 -optimize"),
    "rgb": (COLOUR, "-rgb"),
    "rgb_2x2": (COLOUR, "-rgb -sample 2x2"),
    "rgb_2x1": (COLOUR, "-rgb -sample 2x1"),
    "rgb_3x1": (COLOUR, "-rgb -sample 3x1"),
    "rgb_mixed": (COLOUR, "-rgb -sample 1x4,2x2,1x1"),
    "small": (picture(17, 9), "-rgb -sample 2x2"),
    "restart": (COLOUR, "-rgb -sample 2x1 -restart 1B"),
    "progressive": (COLOUR, "-rgb -sample 2x2 -progressive -quality 95"),
    "progressive_restart": (COLOUR, "-rgb -sample 2x1 -progressive -restart 3B"),
    "separate_scans": (COLOUR, "-rgb -sample 2x2 -scans separate.scans"),
    "two_scans": (COLOUR, "-rgb -sample 2x2 -scans two.scans -restart 1"),
    "ycc": (COLOUR, "-quality 90"),
    "standard_tables": (COLOUR, "-quality 50"),
    "ycc_progressive": (COLOUR, "-progressive"),
    "arithmetic": (COLOUR, "-arithmetic"),
    "arithmetic_progressive": (COLOUR, "-arithmetic -progressive"),
    "upper_strip": (COLOUR[:16], ""),
    "lower_strip": (COLOUR[16:32], ""),
    # Taller than the rows that the library must hold of its whole-picture buffers at once.
    "tall_progressive": (picture(40, 700), "-sample 2x2 -progressive"),
    "tall_grey_progressive": (picture(40, 700, 1), "-progressive"),
    "tall_separate_scans": (picture(40, 700), "-rgb -sample 2x2 -scans separate.scans"),
}

for name, (pixels, options) in CASES.items():
    data = cjpeg(pixels, *options.split())
    Path(f"{name}.jpg").write_bytes(data)
    Path(f"{name}.rgb").write_bytes(djpeg(data))
    Path(f"{name}.plain").write_bytes(djpeg(data, "-dct", "float", "-nosmooth"))
Path("source.rgb").write_bytes(COLOUR.astype("u1").tobytes())

# Pillow stores the inks inverted.
cmyk = io.BytesIO()
Image.new("CMYK", (8, 8), (55, 127, 255, 155)).save(cmyk, "JPEG", quality=100)
Path("cmyk.jpg").write_bytes(cmyk.getvalue())

# The library's own sample is the only 12-bit file from outside.
samples = rig.ROOT / "build/third_party/libjpeg-turbo/testimages"
shutil.copy(samples / "testorig12.jpg", "twelve.jpg")
Path("twelve.rgb").write_bytes(Image.open(samples / "testorig.ppm").tobytes())
