#!/usr/bin/env python3
"""Draws images.bmp and resize.cur beside this file. Needs python3-pil and icoutils."""

import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

FOLDER = Path(__file__).parent
CELL = 16
SMOOTHING = 8

MASK = "#FF00FF"
PAPER = "#FFFFFF"
GREY = "#808890"
SLATE = "#5A6570"
BLUE = "#2670C8"
GREEN = "#2E9E4B"
RED = "#D23B32"
GOLD = "#E8B23A"

# Strokes in fractions of a box.
TICK = [[(0.16, 0.52), (0.40, 0.76), (0.85, 0.24)]]
CROSS = [[(0.2, 0.2), (0.8, 0.8)], [(0.8, 0.2), (0.2, 0.8)]]


def blank():
    cell = Image.new("RGB", (CELL, CELL), MASK)
    return cell, ImageDraw.Draw(cell)


def triangle(points):
    """Lies at the top left of its cell, which the header places by that corner."""
    cell, draw = blank()
    draw.polygon(points, fill=GREY)
    return cell


def box(size, strokes=(), colour=None):
    """Only the mark is smoothed: an edge that met the mask would get a magenta fringe."""
    cell, draw = blank()
    start = (CELL - size) // 2
    draw.rectangle((start, start, start + size - 1, start + size - 1), outline=SLATE)
    inside = size - 2
    large = inside * SMOOTHING
    mark = Image.new("RGB", (large, large), PAPER)
    for stroke in strokes:
        points = [(x * large, y * large) for x, y in stroke]
        ImageDraw.Draw(mark).line(points, fill=colour, width=large // 6, joint="curve")
    cell.paste(mark.resize((inside, inside), Image.BOX), (start + 1, start + 1))
    return cell


def padlock():
    cell, draw = blank()
    draw.rounded_rectangle((4, 1, 11, 11), 3, outline=SLATE, width=2)
    draw.rectangle((2, 7, 13, 14), fill=GOLD)
    draw.rectangle((7, 9, 8, 12), fill=SLATE)
    return cell


def clip():
    cell, draw = blank()
    draw.line([(11, 4), (11, 12), (9, 14), (7, 14), (5, 12), (5, 2), (6, 1), (8, 1), (9, 2), (9, 10), (8, 11),
               (7, 10), (7, 4)], fill=SLATE)
    return cell


def draw_images():
    cells = [triangle([(0, 4), (4, 0), (8, 4)]), triangle([(0, 1), (8, 1), (4, 5)]), box(13), box(13, TICK, BLUE),
             box(13, TICK, GREEN), box(13, CROSS, RED), padlock(), clip(), box(11, TICK, SLATE), box(11, CROSS, SLATE)]
    strip = Image.new("RGB", (CELL * len(cells), CELL))
    for index, cell in enumerate(cells):
        strip.paste(cell, (index * CELL, 0))
    strip.save(FOLDER / "images.bmp")


def draw_cursor():
    """A bar with an arrow to either side, black in a white outline."""
    size, centre = 32, 16
    cursor = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(cursor)
    outline = [(dx, dy, "white") for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
    for dx, dy, colour in outline + [(0, 0, "black")]:
        x, y = centre + dx, centre + dy
        draw.rectangle((x - 1, y - 8, x + 1, y + 8), fill=colour)
        draw.line((x - 8, y, x + 8, y), fill=colour)
        for side in (-1, 1):
            draw.polygon([(x + 9 * side, y), (x + 6 * side, y - 3), (x + 6 * side, y + 3)], fill=colour)
    with tempfile.NamedTemporaryFile(suffix=".png") as picture:
        cursor.save(picture.name)
        subprocess.run(["icotool", "--create", "--cursor", f"--hotspot-x={centre}", f"--hotspot-y={centre}",
                        "--bit-depth=1", "--output", FOLDER / "resize.cur", picture.name], check=True)


draw_images()
draw_cursor()
