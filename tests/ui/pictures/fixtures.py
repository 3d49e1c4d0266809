"""The pictures that pictures.rc embeds."""

from PIL import Image

# Two rows of two 12 x 12 cells, each a 10 x 10 square on a transparent ground.
strip = Image.new("RGBA", (24, 24))
for cell, colour in enumerate(["#ff0000", "#00ff00", "#0000ff", "#000000"]):
    x, y = cell % 2 * 12 + 1, cell // 2 * 12 + 1
    strip.paste(colour, (x, y, x + 10, y + 10))
strip.save("strip.png")

# 32 x 32 and red, with the middle 20 x 20 blue.
framed = Image.new("RGB", (32, 32), "#ff0000")
framed.paste("#0000ff", (6, 6, 26, 26))
framed.save("framed.png")
