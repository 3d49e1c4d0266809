"""Fails when a library includes a later one, or when portable code includes a Windows header.

Usage: check_layers.py ROOT LIBRARY...   (the libraries in their order)
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
PORTABLE = ("codecs/", "pdf/")
WINDOWS_HEADERS = ("windows.h", "foundation/windows/")


def faults_of(root, source, forbidden):
    name = source.relative_to(root).as_posix()
    for header in INCLUDE.findall(source.read_text(encoding="utf-8")):
        if header.startswith("..") or header.split("/")[0] in forbidden:
            yield f"{name}: includes {header}, which is not in an earlier library"
        elif name.startswith(PORTABLE) and header.startswith(WINDOWS_HEADERS):
            yield f"{name}: includes {header}; reach the system through foundation/system/"


def main(root, *libraries):
    root = Path(root)
    faults = []
    for index, library in enumerate(libraries):
        forbidden = {*libraries[index + 1 :], "dll", "stand_ins", "tools", "tests"}
        for source in sorted((root / library).rglob("*")):
            if source.suffix in (".h", ".cpp"):
                faults += faults_of(root, source, forbidden)
    return "\n".join(faults) or None


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
