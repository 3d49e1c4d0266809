"""Draws preview.bmp, the picture of the toolbar button that shows and hides the preview."""

from pathlib import Path

from PIL import Image, ImageDraw

TRANSPARENT = "#c0c0c0"

picture = Image.new("RGB", (16, 16), TRANSPARENT)
draw = ImageDraw.Draw(picture)
draw.rectangle((0, 1, 15, 14), fill="#ffffff", outline="#4a5a6a")
draw.rectangle((2, 3, 13, 12), fill="#a8d4f5")
draw.ellipse((9, 4, 12, 7), fill="#f5b82e")
draw.polygon([(7, 12), (10, 9), (13, 12)], fill="#6dbb6a")
draw.polygon([(2, 12), (2, 10), (5, 7), (10, 12)], fill="#3d8f4a")
picture.save(Path(__file__).with_suffix(".bmp"))
