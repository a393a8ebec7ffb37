#!/usr/bin/env python3
"""Times opening a model in the real program, as a user waits for it.

Starts the built program under the display given (run it under xvfb-run), in a temporary home
and save folder, opens a generated model of N top-level parts with a block each by Ctrl+O (the
dialog's answer queued), and times from the log's "Opening model" to the end of the first frame
after the Step that follows the open (the Step that writes "Saving recent list"; the Draw of
that frame shows the model). The end of a frame is when the control trace names its number. The
main thread's processor time over the same span (from the key press, in clock ticks) is printed
too: it leaves out the time the thread waited for a processor.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/real_open.py build-release [PARTS ...]
        [--runs N] [--no-ssao] [--perf FILE]

Default sizes 10000 and 100000, one run each; prints each run and the ratio of the medians.
--no-ssao opens without ambient occlusion in the modelling view, as the end-to-end tests run.
--perf runs perf on the last run's open, from before the key press to the frame that shows the
model, writing into FILE: "perf record -g" unless PERF_OPTIONS gives the command and its options
(PERF_OPTIONS="stat -e page-faults,task-clock --per-thread" counts instead).
"""
import argparse
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from real_program import Run, perf_start, perf_stop, program_root  # noqa: E402

def model_text(parts):
    """The model the open benchmark reads: parts in rows of 300, one block each."""
    rows = []
    for p in range(parts):
        rows.append('{"name": "part %d", "position": [%d, %d, 0], "shapes": [{"type": "block", '
                    '"position": [0, 0, 0], "from": [-1, -1, 0], "to": [1, 1, 2], "uv": [0, 0]}]}'
                    % (p, p % 300 * 4, p // 300 * 4))
    return '{"name": "open", "parts": [' + ", ".join(rows) + "]}"


def time_open(build, model, ssao, perf):
    settings = None if ssao else '{\n\t"format": 0,\n\t"graphics": {\n\t\t"modeling_ssao": false\n\t}\n}\n'
    with program_root(build, "kelvora-open-", model, settings) as (root, answers):
        run = Run(build, root, answers)
        try:
            window = run.focus()
            recorder = perf_start(run, perf)
            cpu = run.cpu_seconds()
            subprocess.run(["xdotool", "key", "--window", window, "ctrl+o"], check=True)
            start = run.wait("the open", lambda: run.line_time("Opening model"))
            step = run.wait("the Step after the open", lambda: run.line_time("Saving recent list", start))
            end = run.wait("the frame showing the model",
                           lambda: next((t for t, _, _ in run.frames if t > step), None))
            cpu = run.cpu_seconds() - cpu
            perf_stop(recorder)
            return step - start, end - start, cpu
        finally:
            run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("parts", type=int, nargs="*", default=[10000, 100000])
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--no-ssao", dest="ssao", action="store_false")
    parser.add_argument("--perf")
    args = parser.parse_args()
    models = Path(tempfile.mkdtemp(prefix="kelvora-models-"))
    medians = {}
    try:
        for parts in args.parts:
            model = models / ("open%d.ormodel" % parts)
            model.write_text(model_text(parts))
            shown = []
            for i in range(args.runs):
                perf = args.perf if args.perf and parts == args.parts[-1] and i == args.runs - 1 else None
                to_step, to_frame, cpu = time_open(args.build.resolve(), model, args.ssao, perf)
                shown.append(to_frame)
                print("%7d parts: to the Step's recent list %.3f s, to the first frame after it %.3f s "
                      "(main thread's processor time %.2f s)" % (parts, to_step, to_frame, cpu), flush=True)
            medians[parts] = statistics.median(shown)
    finally:
        shutil.rmtree(models, ignore_errors=True)
    sizes = sorted(medians)
    for small, large in zip(sizes, sizes[1:]):
        print("%d parts take %.1f times as long as %d" % (large, medians[large] / medians[small], small))


if __name__ == "__main__":
    main()
