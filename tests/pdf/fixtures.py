"""Encodes noise with Ghostscript's filters and Python's. Each line of cases.txt names one encoded file and tells the
length of its plain data, its filter, its parameters and whether our encoder has to make the very same bytes."""

import base64
import random
import zlib
from pathlib import Path

import rig

generator = random.Random(4)
PLAIN = generator.randbytes(6000) + bytes(3000) + bytes(generator.choice(b"ab") for _ in range(3000))
Path("plain").write_bytes(PLAIN)
cases = []
program = []


def add(length, name, parameters="", exact=False):
    cases.append(f"{len(cases)}.bin|{length}|{name}|{parameters}|{int(exact)}\n")
    return f"{len(cases) - 1}.bin"


def ghostscript(length, name, parameters="", exact=False):
    path = add(length, name, parameters, exact)
    arguments = "0" if name == "RunLength" else f"<<{parameters}>>"
    program.append(
        f"/out ({path}) (w) file def /coder out {arguments} /{name}Encode filter def"
        f" coder (plain) (r) file {length} string readstring pop writestring coder closefile out closefile"
    )


for length in (1, 2, 3, len(PLAIN)):
    for name in ("ASCIIHex", "ASCII85", "RunLength", "LZW", "Flate"):
        ghostscript(length, name)
    Path(add(length, "ASCII85")).write_bytes(base64.a85encode(PLAIN[:length], wrapcol=60) + b"~>")
    Path(add(length, "Flate", exact=length <= 3)).write_bytes(zlib.compress(PLAIN[:length], 9))

# Noise makes nearly one code of each byte, so these lengths end on and around each change of the code width.
for early in (0, 1):
    for length in (*range(252, 259), *range(765, 777), *range(1808, 1822)):
        ghostscript(length, "LZW", f"/EarlyChange {early}", exact=True)
    ghostscript(len(PLAIN), "LZW", f"/EarlyChange {early}")

for bits in (1, 2, 4, 8, 16):
    for predictor in (2, 15):
        ghostscript(1200, "LZW", f"/Predictor {predictor}/Colors 3/Columns 8/BitsPerComponent {bits}", predictor == 2)
for predictor in range(10, 15):
    ghostscript(1200, "Flate", f"/Predictor {predictor}/Colors 2/Columns 15")

rig.tool("gs", "-q", "-dNODISPLAY", "-dNOSAFER", "-dBATCH", "-", input="\n".join(program).encode())
Path("cases.txt").write_text("".join(cases))
