"""Whether both sides of a row gave the same result. Each check takes the paths of ours, the peer's and the input."""

import filecmp
import re
from collections import Counter

from PIL import Image, ImageChops, ImageStat


def difference(first, second):
    first, second = (Image.open(path).convert("RGB") for path in (first, second))
    if first.size != second.size:
        raise RuntimeError(f"the pictures measure {first.size} and {second.size}")
    return ImageChops.difference(first, second)


def mean_error(first, second):
    return max(ImageStat.Stat(difference(first, second)).mean)


def nothing_to_compare(ours, peers, source):
    return True


def same_size(ours, peers, source):
    return ours.stat().st_size == peers.stat().st_size


def same_bytes(ours, peers, source):
    return filecmp.cmp(ours, peers, shallow=False)


def same_pixels(ours, peers, source):
    return difference(ours, peers).getbbox() is None


def same_but_for_rounding(ours, peers, source):
    return mean_error(ours, peers) < 1


def as_faithful(ours, peers, source):
    """Two palettes differ; ours may not be much further from the original."""
    return mean_error(ours, source) < 1.25 * mean_error(peers, source)


def same_objects(ours, peers, source):
    """Apart from their order, their numbers, their spacing and the order of their keys."""

    def objects(path):
        data = re.sub(rb"\d+ 0 R", b"R", path.read_bytes()).replace(b"endstream", b" ")
        bodies = (piece.partition(b" 0 obj")[2] for piece in data.split(b"endobj")[:-1])
        return Counter(b" ".join(sorted(re.findall(rb"[^\s/()<>\[\]]+", body))) for body in bodies)

    return objects(ours) == objects(peers)
