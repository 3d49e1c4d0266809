"""What the Python tests and the fixture scripts share: running built programs and outside tools."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ARCH = os.environ.get("QUILLET_ARCH", "win64")
BUILD = ROOT / "build" / ARCH
FIXTURES = Path(os.environ.get("QUILLET_FIXTURES", "."))


def tool(*command, check=True, **options):
    """Runs an outside tool and returns the finished process, with its output as bytes. A missing tool is an error."""
    process = subprocess.run([str(word) for word in command], capture_output=True, **options)
    if check and process.returncode != 0:
        output = (process.stdout[-2000:] + process.stderr[-2000:]).decode(errors="replace")
        raise AssertionError(f"{' '.join(process.args)} ended with {process.returncode}:\n{output}")
    return process


def run(program, *arguments, check=True, **options):
    """Runs a built program, or one of Wine's, by its bare name. Its output is text with Unix line ends."""
    process = tool(ROOT / "scripts" / "run", program, *arguments, check=check, **options)
    process.stdout = process.stdout.decode(errors="replace").replace("\r\n", "\n")
    process.stderr = process.stderr.decode(errors="replace").replace("\r\n", "\n")
    return process


class TestCase(unittest.TestCase):
    """Gives each test an empty folder of its own, as self.folder."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)


main = unittest.main
