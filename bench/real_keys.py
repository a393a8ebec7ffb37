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
import ctypes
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
SETTLE = 2.0  # seconds without a new drawn frame before the next key
POINTER = (400, 600)  # over the view, where bench_large_model rests it
XK_CONTROL_L = 0xFFE3
STEPS = [("select_all", ord("a")), ("remove_all", ord("r")), ("undo", ord("z")), ("redo", ord("y"))]


def model_text(parts):
    """The model bench_large_model reads: parts in rows of 300, three blocks each in a row."""
    block = ('{"type": "block", "position": [%d, 0, 0], "from": [-1, -1, 0], "to": [1, 1, 2], '
             '"uv": [0, 0]}')
    shapes = ", ".join(block % (s * 2) for s in range(3))
    rows = ['{"name": "part %d", "position": [%d, %d, 0], "shapes": [%s]}'
            % (p, p % 300 * 8, p // 300 * 4, shapes) for p in range(parts)]
    return '{"name": "large", "parts": [' + ", ".join(rows) + "]}"


class Keyboard:
    """Keys pressed through the X test extension, synced so the server has sent them on."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no display to press keys on")

    def key(self, keysym, down):
        self.xtst.XTestFakeKeyEvent(self.display, self.x11.XKeysymToKeycode(self.display, keysym),
                                    1 if down else 0, 0)
        self.x11.XSync(self.display, 0)


class Run:
    """One start of the program, its stderr lines and trace frames stamped as they come."""

    def __init__(self, build, root, answers):
        self.lines = []  # (time, line)
        self.frames = []  # (time, frame number, the controls traced)
        self.trace = root / "controls.trace"
        env = dict(os.environ)
        env.pop("KELVORA_FRAME_CLOCK", None)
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
                    number = int(first[1]) if len(first) >= 2 and first[0] == "#frame" else None
                    controls = f.read() if number is not None and number != last else None
            except (OSError, ValueError):
                number = None
            if number is not None and number != last:
                self.frames.append((time.monotonic(), number, controls))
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

    def settle(self):
        """Waits until the trace's controls have not changed for SETTLE seconds; returns them."""
        def settled():
            if not self.frames:
                return None
            t, _, controls = self.frames[-1]
            changed = max((t for t, _, c in self.frames if c != controls), default=0.0)
            return controls if time.monotonic() - max(changed, self.frames[0][0]) > SETTLE else None
        return self.wait("the program settling", settled)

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


def perf_start(run, perf):
    if not perf:
        return None
    options = os.environ.get("PERF_OPTIONS", "record -g").split()
    recorder = subprocess.Popen(["perf"] + options + ["-o", perf, "-p", str(run.process.pid)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)  # perf attaches
    return recorder


def perf_stop(recorder):
    if recorder:
        recorder.send_signal(signal.SIGINT)
        recorder.wait()


def shot(shots, name):
    if shots:
        subprocess.run(["import", "-window", "root", str(Path(shots) / (name + ".png"))], check=True)


def time_keys(build, model, keyboard, perf, perf_step, shots=None, parts=0):
    """The seconds of the open and of each key's step, and the main thread's processor time."""
    root = Path(tempfile.mkdtemp(prefix="kelvora-keys-"))
    try:
        (root / "save").mkdir()
        shutil.copytree(build / "Data", root / "home" / "Data")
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
            subprocess.run(["xdotool", "mousemove", "--window", window] + [str(v) for v in POINTER], check=True)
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
    finally:
        shutil.rmtree(root, ignore_errors=True)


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
            model.write_text(model_text(parts))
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
                print("%7d parts %-10s min %.3f, median %.3f, max %.3f s" %
                      (parts, name, min(values), statistics.median(values), max(values)))
    finally:
        shutil.rmtree(models, ignore_errors=True)


if __name__ == "__main__":
    main()
