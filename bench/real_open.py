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
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

LIMIT = 600  # seconds any one wait may take before the run counts as hung


def model_text(parts):
    """The model the open benchmark reads: parts in rows of 300, one block each."""
    rows = []
    for p in range(parts):
        rows.append('{"name": "part %d", "position": [%d, %d, 0], "shapes": [{"type": "block", '
                    '"position": [0, 0, 0], "from": [-1, -1, 0], "to": [1, 1, 2], "uv": [0, 0]}]}'
                    % (p, p % 300 * 4, p // 300 * 4))
    return '{"name": "open", "parts": [' + ", ".join(rows) + "]}"


class Run:
    """One start of the program, its stderr lines and trace frames stamped as they come."""

    def __init__(self, build, root, answers):
        self.lines = []  # (time, line)
        self.frames = []  # (time, frame number)
        self.trace = root / "controls.trace"
        env = dict(os.environ)
        env.update(KELVORA_HOME=str(root / "home"), XDG_DATA_HOME=str(root / "save"),
                   KELVORA_CONTROL_TRACE=str(self.trace), KELVORA_DIALOG_ANSWERS=str(answers))
        self.process = subprocess.Popen([str(build / "kelvora")], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, errors="replace")
        self.done = False
        threading.Thread(target=self._read_lines, daemon=True).start()
        threading.Thread(target=self._watch_frames, daemon=True).start()

    def _read_lines(self):
        for line in self.process.stderr:
            self.lines.append((time.monotonic(), line.rstrip("\n")))

    def _watch_frames(self):
        last = None
        while not self.done:
            try:
                with open(self.trace) as f:
                    first = f.readline().split("\t")
                number = int(first[1]) if len(first) == 2 and first[0] == "#frame" else None
            except (OSError, ValueError):
                number = None
            if number is not None and number != last:
                self.frames.append((time.monotonic(), number))
                last = number
            time.sleep(0.0005)

    def wait(self, what, test):
        deadline = time.monotonic() + LIMIT
        while True:
            found = test()
            if found is not None:
                return found
            if self.process.poll() is not None or time.monotonic() > deadline:
                sys.exit("the program %s before %s" % ("ended" if self.process.poll() is not None
                                                        else "hung", what))
            time.sleep(0.002)

    def cpu_seconds(self):
        """Processor time of the main thread so far (the renderer's threads left out)."""
        pid = self.process.pid
        with open("/proc/%d/task/%d/stat" % (pid, pid)) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def line_time(self, text, after=0.0):
        return next((t for t, line in self.lines if text in line and t > after), None)

    def stop(self):
        self.done = True
        self.process.terminate()
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def time_open(build, model, ssao, perf):
    root = Path(tempfile.mkdtemp(prefix="kelvora-open-"))
    try:
        (root / "save").mkdir()
        shutil.copytree(build / "Data", root / "home" / "Data")
        if not ssao:
            (root / "home" / "Data" / "settings.kvdata").write_text(
                '{\n\t"format": 0,\n\t"graphics": {\n\t\t"modeling_ssao": false\n\t}\n}\n')
        answers = root / "answers"
        answers.write_text(str(model) + "\n")
        run = Run(build, root, answers)
        try:
            run.wait("its first frames", lambda: run.frames[-1][1] if run.frames and run.frames[-1][1] >= 5
                     else None)
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                     str(run.process.pid)], capture_output=True, text=True,
                                    timeout=LIMIT).stdout.split()[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
            recorder = None
            if perf:
                # perf stat or perf record, by the options; record by default
                options = os.environ.get("PERF_OPTIONS", "record -g").split()
                recorder = subprocess.Popen(["perf"] + options + ["-o", perf, "-p", str(run.process.pid)],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(1)  # perf attaches
            cpu = run.cpu_seconds()
            subprocess.run(["xdotool", "key", "--window", window, "ctrl+o"], check=True)
            start = run.wait("the open", lambda: run.line_time("Opening model"))
            step = run.wait("the Step after the open", lambda: run.line_time("Saving recent list", start))
            end = run.wait("the frame showing the model",
                           lambda: next((t for t, _ in run.frames if t > step), None))
            cpu = run.cpu_seconds() - cpu
            if recorder:
                recorder.send_signal(signal.SIGINT)
                recorder.wait()
            return step - start, end - start, cpu
        finally:
            run.stop()
    finally:
        shutil.rmtree(root, ignore_errors=True)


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
