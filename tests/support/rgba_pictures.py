"""Pictures as arrays of red, green, blue and alpha, the form in which `imgtool decode` is compared."""

import re

import numpy

import rig


def rgba(pixels):
    """Spreads grey, and adds an opaque alpha where there is none."""
    pixels = numpy.atleast_3d(pixels).astype(int)
    if pixels.shape[2] % 2:
        pixels = numpy.dstack([pixels, numpy.full(pixels.shape[:2], 255)])
    return pixels[..., [0, 0, 0, 1]] if pixels.shape[2] == 2 else pixels


def from_pam(pam):
    header, data = pam.split(b"ENDHDR\n", 1)
    width, height, depth, top = (int(number) for number in re.findall(rb" (\d+)\n", header))
    samples = numpy.frombuffer(data, ">u2" if top > 255 else "u1").reshape(height, width, depth).astype(int)
    return rgba((samples * 255 + top // 2) // top)


def magick(file, kind, *options):
    """The picture as ImageMagick reads it."""
    return from_pam(rig.tool("convert", f"{kind}:-", *options, "-depth", 8, "pam:-", input=file).stdout)
