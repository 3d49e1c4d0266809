"""Those who do a row's work. Each answers a Sample, and writes its result when it is given an output path."""

import contextlib
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import NamedTuple

import rig
from PIL import Image, ImageFile, ImageOps, TiffImagePlugin


class Sample(NamedTuple):
    figure: float  # the work's own: the seconds that passed, unless it says otherwise
    cpu_seconds: float


# The field of /proc/self/stat, after the program's name, that holds the processor that the process last ran on.
LAST_PROCESSOR_FIELD = 36


@contextlib.contextmanager
def one_processor():
    """Keeps this process to the processor that it runs on, and with it every side of a row: the ones in this process
    and the worker processes that it starts meanwhile, with every thread of theirs, Wine's included. A thread that waits,
    as `record` does when it polls the receiver, would otherwise wake on another processor, whose caches hold nothing
    of its work, and each side would meet other caches and other neighbours."""
    before = os.sched_getaffinity(0)
    with open("/proc/self/stat") as stat:
        processor = int(stat.read().rpartition(")")[2].split()[LAST_PROCESSOR_FIELD])
    os.sched_setaffinity(0, {processor})
    try:
        yield processor
    finally:
        os.sched_setaffinity(0, before)


class Program:
    """A process that speaks the protocol of worker.h."""

    def __init__(self, *command, **environment):
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1, env=os.environ | environment
        )
        self.cpu_clock = ~self.process.pid << 3 | 2  # what clock_getcpuclockid answers on Linux

    def run(self, work, source, output):
        print(work, source, output, sep="\t", file=self.process.stdin)
        marks = []
        while (answer := self.process.stdout.readline().strip()) == "mark":
            marks.append(time.clock_gettime(self.cpu_clock))
            print(file=self.process.stdin)
        if not answer:
            raise RuntimeError(f"the work '{work}' failed")
        return Sample(float(answer), sum(marks[1::2]) - sum(marks[::2]))

    def close(self):
        self.process.communicate()


def windows(wrapper=()):
    return Program(*wrapper, rig.ROOT / "scripts" / "run", "bench")


def debian(**environment):
    return Program(rig.ROOT / "build" / "bench" / "peers" / "peers", **environment)


def debian_without_simd():
    return debian(JSIMD_FORCENONE="1")


class Pillow:
    WORKS = {
        "box": lambda image: image.resize((image.width // 2, image.height // 2), Image.BOX),
        "cubic": lambda image: image.resize((image.width // 2, image.height // 2), Image.BICUBIC),
        "bilinear": lambda image: image.resize((image.width // 2, image.height // 2), Image.BILINEAR),
        "rotate": lambda image: image.transpose(Image.ROTATE_90),
        # Like ours, it chooses the colours with an octree, and then maps each pixel once, to a colour near its own.
        "colours-nearest": lambda image: image.quantize(method=Image.FASTOCTREE),
    }

    def __init__(self):
        self.image = None

    def run(self, work, source, output):
        self.image = self.image or Image.open(source).convert("RGB")
        image = self.image.copy()
        start = Sample(time.perf_counter(), time.process_time())
        image = self.WORKS[work](image)  # frees the old pixels, as ours does
        sample = Sample(time.perf_counter() - start.figure, time.process_time() - start.cpu_seconds)
        if output:
            image.convert("RGB").save(output, "PPM")
        return sample

    def close(self):
        self.image = None


class PillowLoad:
    """Loads the whole picture, as our side's "load" does; "load-truncated" keeps what a cut file holds, and
    "load-transposed" turns the picture as its orientation says, as ours does while it loads. That one reads through
    Pillow's libtiff decoder, since Pillow's own takes minutes over a row of a few hundred megabytes."""

    def run(self, work, source, output):
        Image.MAX_IMAGE_PIXELS = None
        ImageFile.LOAD_TRUNCATED_IMAGES = work == "load-truncated"
        TiffImagePlugin.READ_LIBTIFF = work == "load-transposed"
        start = Sample(time.perf_counter(), time.process_time())
        image = Image.open(source)
        declared = image.size
        image.load()
        # Pillow 9.4 turns a TIFF while it loads it, yet still reports the file's orientation; other versions may not.
        # The picture of the row is not square, so it is turned here only while it has its file's size: once in all.
        if work == "load-transposed" and image.size == declared:
            image = ImageOps.exif_transpose(image)
        sample = Sample(time.perf_counter() - start.figure, time.process_time() - start.cpu_seconds)
        if output:
            image.convert("RGB").save(output, "PPM")
        return sample

    def close(self):
        pass


# Runs a command and writes, in kilobytes, the most that one of its processes that it waited for held resident.
PEAK_OF_CHILDREN = """
import resource, subprocess, sys
status = subprocess.call(sys.argv[2:])
with open(sys.argv[1], "w") as report:
    print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, file=report)
sys.exit(status)
"""

PILLOW_LOAD_ALONE = """
import sys
sys.path.insert(0, sys.argv[1])
from workers import PillowLoad
PillowLoad().run(sys.argv[2], sys.argv[3], "")
"""


def resident_peak(side, source):
    """The most bytes that a process of the side holds resident while it does the work once, in processes of its own."""
    with tempfile.TemporaryDirectory() as folder:
        report = Path(folder) / "peak"
        wrapper = (sys.executable, "-c", PEAK_OF_CHILDREN, report)
        if side.worker is PillowLoad:
            alone = (sys.executable, "-c", PILLOW_LOAD_ALONE, Path(__file__).parent, side.work, source)
            subprocess.run([*wrapper, *alone], check=True)
        else:
            with contextlib.closing(side.worker(wrapper=wrapper)) as worker:
                worker.run(side.work, source, "")
        return int(report.read_text()) << 10
