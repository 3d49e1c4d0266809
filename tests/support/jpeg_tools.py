"""Test pictures as arrays of rows, columns and channels, and their way into and out of outside codecs."""

from pathlib import Path

import numpy

import rig


def picture(width, height, channels=3, bits=8):
    """Waves with noise on them, different in every channel; reaches both ends of the range."""
    y, x, channel = numpy.mgrid[:height, :width, :channels]
    waves = numpy.sin(x / (3 + channel) + channel) * numpy.cos(y / (7 - channel))
    noise = numpy.random.default_rng(1).uniform(-0.1, 0.1, waves.shape)
    return numpy.clip((0.5 + waves / 2 + noise) * 2**bits, 0, 2**bits - 1).astype(numpy.int64)


def to_pnm(pixels):
    height, width, channels = pixels.shape
    return b"P%d %d %d 255\n" % (6 if channels == 3 else 5, width, height) + pixels.astype("u1").tobytes()


def pnm_samples(pnm):
    """The samples of a binary PGM or PPM file whose header has a line for each of its three parts."""
    lines = pnm.split(b"\n", 1)[1]
    while lines.startswith(b"#"):
        lines = lines.split(b"\n", 1)[1]
    return lines.split(b"\n", 2)[2]


def cjpeg(pixels, *options):
    return rig.tool("cjpeg", *options, input=to_pnm(pixels)).stdout


def djpeg(data, *options):
    return pnm_samples(rig.tool("djpeg", "-pnm", *options, input=data).stdout)


def opj_compress(name, pixels, *options, bits=8, signed=False, steps=None):
    """Writes the JPEG 2000 file `name`. `steps` has the sub-sampling of each channel, the same in both directions.

    The tool refuses raw input whose width, height, channel count and depth have a set bit in common. At an odd size
    it takes the last few samples of a sub-sampled channel to be 0.
    """
    height, width, channels = pixels.shape
    steps = steps or [1] * channels
    offset = 2 ** (bits - 1) if signed else 0
    kind = ("<i" if signed else "<u") + ("2" if bits > 8 else "1")
    planes = [(pixels[::step, ::step, channel] - offset).astype(kind) for channel, step in enumerate(steps)]
    source = Path("source.rawl")
    read = [plane.flatten()[: width * height // step**2] for plane, step in zip(planes, steps)]
    source.write_bytes(b"".join(plane.tobytes() for plane in read))
    layout = f"{width},{height},{channels},{bits},{'s' if signed else 'u'}@" + ":".join(f"{s}x{s}" for s in steps)
    rig.tool("opj_compress", "-i", source, "-F", layout, "-o", name, "-n", 2, *options)
    source.unlink()
