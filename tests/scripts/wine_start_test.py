"""Holds the tests' Wine to starting every 64-bit program, wherever the kernel puts the loader's heap."""

import errno
import os
from pathlib import Path

import rig

SHARED_USER_DATA = 0x7FFE0000
LOADER = os.environ.get("QUILLET_LOADER", "/usr/lib/wine/wine64").split()


class HeapOverSharedUserData(rig.TestCase):
    """The kernel puts a 64-bit process's heap at a random page up to 1 GiB above Wine's loader, and now and then
    across the page where Wine must map the shared user data. Without address randomisation the heap starts just above
    the loader, and a preloaded library moves it up past that page every time."""

    def setUp(self):
        super().setUp()
        self.library = self.folder / "high_break.so"
        rig.tool("gcc", "-shared", "-fPIC", "-O2", "-o", self.library, Path(__file__).with_name("high_break.c"))
        self.report = self.folder / "report"

    def start(self, forced=True, **environment):
        """Starts a 64-bit program, and returns the finished process and the breaks that the library reported."""
        environment = dict(os.environ, **environment)
        if forced:
            environment.update(LD_PRELOAD=str(self.library), HIGH_BREAK_REPORT=str(self.report))
        process = rig.tool("setarch", "-R", *LOADER, "cmd", "/c", "echo", "started", check=False, env=environment)
        process.stdout = process.stdout.decode(errors="replace").replace("\r\n", "\n")
        process.stderr = process.stderr.decode(errors="replace")
        breaks = []
        if self.report.exists():
            for line in self.report.read_text().splitlines():
                program, first, last, error = line.split()
                breaks.append((program, int(first, 16), int(last, 16), int(error)))
            self.report.unlink()
        return process, breaks

    def test_the_preloader_holds_the_page_and_the_program_runs(self):
        preloader = Path(LOADER[-1] + "-preloader")
        self.assertTrue(preloader.is_file(), f"there is no {preloader}; scripts/setup installs it")
        process, breaks = self.start()
        self.assertEqual((process.returncode, process.stdout), (0, "started\n"), process.stderr)
        # The process that ran the program is the preloader's, and the page was already taken when the library asked.
        held = [entry for entry in breaks if entry[0] == str(preloader.resolve())]
        self.assertTrue(held, breaks)
        for _, first, last, error in held:
            self.assertEqual((last, error), (first, errno.ENOMEM))
            self.assertLess(last, SHARED_USER_DATA)

    def test_without_the_preloader_the_start_dies_and_says_why(self):
        # Wine's loader goes through the preloader beside it unless WINELOADERNOEXEC says that it already has.
        process, _ = self.start(forced=False, WINELOADERNOEXEC="1")
        self.assertEqual((process.returncode, process.stdout), (0, "started\n"), process.stderr)

        process, breaks = self.start(WINELOADERNOEXEC="1")
        self.assertEqual((process.returncode, process.stdout), (1, ""))
        self.assertRegex(process.stderr, r"err:virtual:.*failed to map the shared user data")
        self.assertTrue(breaks)
        for _, _, last, error in breaks:
            self.assertEqual(error, 0)
            self.assertGreater(last, SHARED_USER_DATA)


rig.main()
