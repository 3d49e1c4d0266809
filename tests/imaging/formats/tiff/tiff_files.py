"""Assembles TIFF files of the kinds that no outside tool writes."""

import struct

SHORT, LONG = 3, 4
CODES = {SHORT: "H", LONG: "I"}
DATA_START = 8


def assemble(width, height, strips, tags, prefix=b"", order="<"):
    """One page. `prefix` stands at DATA_START, before the strips. A tag has SHORT values, or a (type, values) pair."""
    file = bytearray(DATA_START) + prefix
    offsets = []
    for strip in strips:
        offsets.append(len(file))
        file += strip
    tags = {256: [width], 257: [height], 273: (LONG, offsets), 279: (LONG, [len(s) for s in strips]), **tags}
    entries = []
    for tag, values in sorted(tags.items()):
        kind, values = values if isinstance(values, tuple) else (SHORT, values)
        data = struct.pack(f"{order}{len(values)}{CODES[kind]}", *values)
        field = data if len(data) <= 4 else struct.pack(order + "I", len(file))
        file += data
        entries.append(struct.pack(order + "HHI4s", tag, kind, len(values), field))
    file[:DATA_START] = struct.pack(order + "2sHI", b"II" if order == "<" else b"MM", 42, len(file))
    return bytes(file + struct.pack(order + "H", len(entries)) + b"".join(entries) + bytes(4))


def samples(photometric, count, bits, compression=1):
    return {258: [bits], 259: [compression], 262: [photometric], 277: [count]}


def split_jpeg(data):
    """The marker segments up to the scan header as (marker, contents) pairs, and the entropy-coded data."""
    segments, position = [], 2
    while not segments or segments[-1][0] != 0xDA:
        _, marker, length = struct.unpack_from(">BBH", data, position)
        segments.append((marker, data[position + 4 : position + 2 + length]))
        position += 2 + length
    return segments, data[position:-2]
