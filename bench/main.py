"""Measures the rows that the arguments name, and prints the table. scripts/bench starts it."""

import contextlib
import os
import statistics
import sys
import tempfile
import time
from pathlib import Path

import rows
import workers

FEWEST_ROUNDS = 5
SECONDS_FOR_EACH_ROW = 3
LINE = "{:<20}{:>11}{:>11}{:>7}{:>8}  {:<6}{}"


def duration(seconds):
    return f"{seconds * 1e3:.1f} ms" if seconds >= 1e-5 else f"{seconds * 1e9:.1f} ns"


def medians(row, folder):
    """Of our side, the peer's and the witness's. They take turns, so that a busy machine slows all of them alike, and
    keep to one processor, so that they compare on the same core and caches."""
    with workers.one_processor():
        return medians_on_one_processor(row, folder)


def medians_on_one_processor(row, folder):
    sides = [side for side in (row.ours, row.peer, row.witness) if side]
    results = [folder / f"result-{number}" for number in range(len(sides))]
    sources = [results[0] if side.source is rows.OUR_RESULT else side.source or row.source() for side in sides]
    with contextlib.ExitStack() as stack:
        running = [stack.enter_context(contextlib.closing(side.worker())) for side in sides]

        def run_round(outputs):
            return [worker.run(side.work, *paths) for worker, side, *paths in zip(running, sides, sources, outputs)]

        run_round(results)
        if not all(row.check(results[0], result, sources[0]) for result in results[1:]):
            raise RuntimeError("the results differ")

        rounds = []
        end = time.monotonic() + SECONDS_FOR_EACH_ROW
        while len(rounds) < FEWEST_ROUNDS or time.monotonic() < end:
            rounds.append([sample.cpu_seconds if row.by_cpu_time else sample.figure for sample in run_round([""] * 3)])
    return [statistics.median(samples) for samples in zip(*rounds)]


def report(name, ours, peers, ratio, target, met, label):
    print(LINE.format(name, ours, peers, ratio, target, "ok" if met else "over", label), flush=True)
    return met


def compare(row):
    try:
        with tempfile.TemporaryDirectory() as folder:
            ours, peers, *witnessed = medians(row, Path(folder))
    except RuntimeError as error:
        print(f"{row.name:<20}failed: {error}", flush=True)
        return False
    ratio = ours / peers
    met = report(row.name, duration(ours), duration(peers), f"{ratio:.2f}", f"{row.target:.2f}", ratio <= row.target,
                 row.peer.label)
    for seconds in witnessed:
        print(LINE.format("", "", duration(seconds), f"{ours / seconds:.2f}", "", "", row.witness.label), flush=True)
    if row.peaks:
        peaks = [workers.resident_peak(side, side.source or row.source()) for side in (row.ours, row.peer)]
        print(LINE.format("", *(f"{peak / 2**20:.0f} MB" for peak in peaks), "", "", "", "peak resident"), flush=True)
    return met


def measure_private_memory():
    with workers.one_processor(), contextlib.closing(workers.windows()) as worker:
        used = worker.run("record-bitmaps", "", "").figure
    most = rows.MOST_PRIVATE_BYTES
    return report(rows.PRIVATE_MEMORY_ROW, f"{used / 2**20:.1f} MB", "", "", f"{most >> 20} MB", used < most, "")


def main(beginnings):
    measures = {row.name: lambda row=row: compare(row) for row in rows.ROWS}
    measures[rows.PRIVATE_MEMORY_ROW] = measure_private_memory
    for beginning in beginnings:
        if not any(name.startswith(beginning) for name in measures):
            sys.exit(f"bench: there is no row '{beginning}'. The rows are: {' '.join(measures)}")

    print(LINE.format("row", "ours", "peer", "ratio", "target", "", "").rstrip())
    met = [measure() for name, measure in measures.items() if name.startswith(tuple(beginnings) or "")]
    print(f"Load over the last five minutes: {os.getloadavg()[1]:.1f} on {os.cpu_count()} cores")
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
