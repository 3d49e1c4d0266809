"""Draws paper.bmp, the dotted pattern that stands for a page's text in the watermark preview."""

from pathlib import Path

from PIL import Image

picture = Image.new("RGB", (8, 8), "white")
for y in (0, 4):
    for x in range(0, 8, 2):
        picture.putpixel((x, y), (192, 192, 192))
picture.save(Path(__file__).with_suffix(".bmp"))
