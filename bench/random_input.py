#!/usr/bin/env python3
"""The long random-input run: seeded pointer input through the probe, checked
against the invariants of tests/probe/randomwalk.py, for both programs.

usage: bench/random_input.py PROBE CLICK_WAV [EVENTS_PER_PROGRAM] [FIRST_SEED]
Runs the programs side by side, each in walks of 50,000 events alternating with
and without "1.wav", and prints the figures; exits 1 at the first violation."""
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "probe"))

WALK = 50_000


def one_program(args):
    program, events, first_seed = args
    import randomwalk
    totals = dict(program=program, events=0, chunks=0, runs=0, errorboxes=0, sections_opened=0, walks=0)
    start = time.monotonic()
    seed = first_seed
    try:
        while totals["events"] < events:
            w = randomwalk.Walk(program, seed, wav=seed % 2 == 0).run(min(WALK, events - totals["events"]))
            for k in ("events", "chunks", "runs", "errorboxes", "sections_opened"):
                totals[k] += getattr(w, k)
            totals["walks"] += 1
            seed += 1
            print(f"{program}: {totals['events']} events, {time.monotonic() - start:.0f} s", file=sys.stderr, flush=True)
    except randomwalk.Violation as v:
        totals["violation"] = str(v)
    totals["seconds"] = round(time.monotonic() - start, 1)
    return totals


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    os.environ["KESTU_PROBE"] = os.path.abspath(sys.argv[1])
    os.environ["KESTU_CLICK_WAV"] = os.path.abspath(sys.argv[2])
    events = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    with multiprocessing.Pool(2) as pool:
        results = pool.map(one_program, [("lessons1", events, first), ("lessons2", events, first)])
    failed = False
    for r in results:
        rate = r["events"] / r["seconds"] if r["seconds"] else 0
        print(f"{r['program']}: {r['events']} events in {r['chunks']} chunks, {r['walks']} walks from seed {first}, "
              f"{r['runs']} program runs, {r['sections_opened']} sections opened, {r['errorboxes']} error boxes; "
              f"{r['seconds']} s ({rate:.0f} events/s); "
              + ("VIOLATION:\n" + r["violation"] if "violation" in r else "no crash, hang or broken invariant"))
        failed = failed or "violation" in r
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
