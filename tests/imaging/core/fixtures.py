"""Pictures, and what netpbm and Pillow make of them. All are bitmap files."""

import random

from PIL import Image

import rig

noise = random.Random(7).randbytes
FLIPS = {"mirror": "-lr", "flip": "-tb", "90": "-r90", "180": "-r180", "270": "-r270"}

for name, picture in {
    "mono": Image.frombytes("1", (2061, 267), noise(258 * 267)),
    "colour": Image.frombytes("RGB", (150, 75), noise(150 * 75 * 3)),
}.items():
    picture.save(f"{name}.bmp")
    picture.save("source.pnm", "PPM")
    for flip, option in FLIPS.items():
        with open("flipped.pnm", "wb") as flipped:
            flipped.write(rig.tool("pamflip", option, "source.pnm").stdout)
        Image.open("flipped.pnm").save(f"{name}-{flip}.bmp")

Image.open("colour.bmp").resize((50, 15), Image.Resampling.BOX).save("colour-box.bmp")
