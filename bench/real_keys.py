#!/usr/bin/env python3
"""Times the keys a user presses on a large model in the real program, as bench_large_model does.

Starts the built program under the display given (run it under xvfb-run), in a temporary home
and save folder, with the pointer resting over the view, and opens a generated model of N
top-level parts of 3 blocks each (the model bench_large_model makes) by Ctrl+O, the dialog's
answer queued. Then it presses Ctrl+A (select all), Ctrl+R (remove), Ctrl+Z (undo) and Ctrl+Y
(redo), each once the program has settled after the one before.

The keys go through the X server's test extension, as the bench's do. Each is timed from the key
going down to the frame that shows its result: the first control trace whose controls differ from
those traced before the key (the element editor opens beside the view or closes). The program
writes its trace at the end of a frame's Draw, before the copy to the window and the swap, and
reads the key at its next pass, up to a frame period after it went down; the bench times from the
key to the end of the swap. The open is timed as bench/real_open.py times it, to the first frame
after the Step that lists the model among the recent ones. The main thread's processor time over
each span is printed too.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/real_keys.py build-release [PARTS ...]
        [--runs N] [--perf FILE] [--perf-step NAME] [--shots DIR]

Default size 100000, one run; prints each run, then min, median and max of each step.
--perf runs perf on the last run's step named by --perf-step (default select_all), from before
the key to its frame, into FILE: "perf record -g" unless PERF_OPTIONS gives the command and its
options.
--shots saves the screen once the program has settled after each step, as DIR/PARTS-STEP.png
(ImageMagick's import), to compare the pictures of two builds.
"""
import argparse
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from real_program import (XK_CONTROL_L, Keyboard, Run, large_model_text, perf_start, perf_stop,  # noqa: E402
                          program_root, spread)

STEPS = [("select_all", ord("a")), ("remove_all", ord("r")), ("undo", ord("z")), ("redo", ord("y"))]


def shot(shots, name):
    if shots:
        subprocess.run(["import", "-window", "root", str(Path(shots) / (name + ".png"))], check=True)


def time_keys(build, model, keyboard, perf, perf_step, shots=None, parts=0):
    """The seconds of the open and of each key's step, and the main thread's processor time."""
    with program_root(build, "kelvora-keys-", model) as (root, answers):
        run = Run(build, root, answers)
        try:
            run.focus()
            run.settle()
            figures = {}
            cpu = run.cpu_seconds()
            keyboard.key(XK_CONTROL_L, True)
            keyboard.key(ord("o"), True)
            start = time.monotonic()
            keyboard.key(ord("o"), False)
            keyboard.key(XK_CONTROL_L, False)
            step = run.wait("the Step after the open", lambda: run.line_time("Saving recent list", start))
            end = run.wait("the frame showing the model", lambda: next((t for t, _, _ in run.frames if t > step),
                                                                         None))
            figures["open"] = (end - start, run.cpu_seconds() - cpu)
            for name, keysym in STEPS:
                before = run.settle()
                shot(shots, "%d-%s" % (parts, "open" if name == STEPS[0][0] else previous))
                recorder = perf_start(run, perf if name == perf_step else None)
                cpu = run.cpu_seconds()
                keyboard.key(XK_CONTROL_L, True)
                start = time.monotonic()
                keyboard.key(keysym, True)
                end = run.wait("the frame after " + name,
                               lambda: next((t for t, _, c in run.frames if t > start and c != before), None))
                figures[name] = (end - start, run.cpu_seconds() - cpu)
                keyboard.key(keysym, False)
                keyboard.key(XK_CONTROL_L, False)
                perf_stop(recorder)
                previous = name
            run.settle()
            shot(shots, "%d-%s" % (parts, previous))
            return figures
        finally:
            run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("parts", type=int, nargs="*", default=[100000])
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--perf")
    parser.add_argument("--perf-step", default="select_all")
    parser.add_argument("--shots")
    args = parser.parse_args()
    keyboard = Keyboard()
    models = Path(tempfile.mkdtemp(prefix="kelvora-models-"))
    try:
        for parts in args.parts:
            model = models / ("large%d.ormodel" % parts)
            model.write_text(large_model_text(parts))
            runs = []
            for i in range(args.runs):
                perf = args.perf if args.perf and parts == args.parts[-1] and i == args.runs - 1 else None
                shots = args.shots if i == args.runs - 1 else None
                figures = time_keys(args.build.resolve(), model, keyboard, perf, args.perf_step, shots, parts)
                runs.append(figures)
                print("%7d parts: " % parts + ", ".join("%s %.3f s (cpu %.2f)" % (name, s, cpu)
                                                         for name, (s, cpu) in figures.items()), flush=True)
            for name in runs[0]:
                values = [r[name][0] for r in runs]
                print("%7d parts %-10s %s s" % (parts, name, spread(values)))
    finally:
        shutil.rmtree(models, ignore_errors=True)


if __name__ == "__main__":
    main()
