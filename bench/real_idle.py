#!/usr/bin/env python3
"""Measures what the real program costs while the user does nothing, as a share of a core.

Starts the built program under the display given (run it under xvfb-run), in a fresh temporary
home and save folder, with the real clock, makes a new model, opens its properties and leaves
the window alone for the span given, first with no field focused, then with the model's name
field clicked, its caret blinking. The share is the process's processor time (all its threads,
the renderer's included, from /proc/PID/stat) over the span.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/real_idle.py build-release
        [--seconds S] [--runs N]

The controls are found through a first start with the control trace, which the measured starts
go without, so its writing after every frame is not counted. Prints each run and min, median and
max of each state.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from real_program import spread  # noqa: E402

LIMIT = 120  # seconds any one wait may take before the run counts as hung
# The steps from the start screen to the focused field: a control to click, and what the log or
# the trace shows once it has acted.
STEPS = [("startupnewmodel", "Model saved"), ("modelpropertiesclose", None)]
FIELD = "assetsmodelname"


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait(what, test, process):
    start = time.monotonic()
    while not test():
        if process.poll() is not None or time.monotonic() - start > LIMIT:
            sys.exit("the program %s while waiting for %s" %
                     ("ended" if process.poll() is not None else "hung", what))
        time.sleep(0.02)


def window_of(pid):
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    return out[0]


def click(window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y))], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


class Program:
    def __init__(self, build, root, trace):
        shutil.rmtree(root, ignore_errors=True)
        (root / "save").mkdir(parents=True)
        shutil.copytree(build / "Data", root / "home" / "Data")
        self.log = root / "save" / "kelvora" / "log.txt"
        self.trace = trace
        env = dict(os.environ)
        env.pop("KELVORA_FRAME_CLOCK", None)
        env.update(KELVORA_HOME=str(root / "home"), XDG_DATA_HOME=str(root / "save"))
        if trace:
            env["KELVORA_CONTROL_TRACE"] = str(trace)
        else:
            env.pop("KELVORA_CONTROL_TRACE", None)
        self.process = subprocess.Popen([str(build / "kelvora")], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait("its window", self.log_has("Windows startup"), self.process)
        self.window = window_of(self.process.pid)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window])

    def log_has(self, text):
        def test():
            try:
                return text in self.log.read_text(errors="replace")
            except OSError:
                return False
        return test

    def box(self, name):
        try:
            for line in self.trace.read_text(errors="replace").splitlines():
                fields = line.split("\t")
                if fields[0] == name and len(fields) == 5:
                    return tuple(float(v) for v in fields[1:])
        except OSError:
            pass
        return None

    def settled_centre(self, name):
        last = None
        while True:
            wait("the control " + name, lambda: self.box(name) is not None, self.process)
            now = self.box(name)
            if now == last:
                return now[0] + now[2] / 2, now[1] + now[3] / 2
            last = now
            time.sleep(0.3)

    def end(self):
        self.process.kill()
        self.process.wait()


def places(build, root):
    """The centre of each control clicked, from a start that traces its controls."""
    program = Program(build, root, root.parent / (root.name + ".trace"))
    try:
        found = {}
        for name, shown in STEPS:
            found[name] = program.settled_centre(name)
            click(program.window, *found[name])
            if shown:
                wait(shown, program.log_has(shown), program.process)
        # The field's box is the foot of the control, under its caption.
        x, y = program.settled_centre(FIELD)
        x0, y0, w, h = program.box(FIELD)
        found[FIELD] = (x, y0 + h - 14)
        return found
    finally:
        program.end()


def measure(build, root, found, seconds):
    program = Program(build, root, None)
    try:
        time.sleep(2)
        for name, shown in STEPS:
            click(program.window, *found[name])
            if shown:
                wait(shown, program.log_has(shown), program.process)
            time.sleep(2)
        # The mouse rests outside the window's controls: over the view, left of its tool bars.
        subprocess.run(["xdotool", "mousemove", "--window", program.window, "400", "600"], check=True)
        time.sleep(3)
        shares = []
        for focus in (False, True):
            if focus:
                x, y = found[FIELD]
                click(program.window, x, y)
                subprocess.run(["xdotool", "mousemove", "--window", program.window, "400", "600"], check=True)
                time.sleep(3)
            start, cpu = time.monotonic(), cpu_seconds(program.process.pid)
            time.sleep(seconds)
            shares.append((cpu_seconds(program.process.pid) - cpu) / (time.monotonic() - start))
        return shares
    finally:
        program.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    build = args.build.resolve()
    base = Path(tempfile.mkdtemp(prefix="kelvora-idle-"))
    try:
        found = places(build, base / "find")
        idle, focused = [], []
        for _ in range(args.runs):
            a, b = measure(build, base / "run", found, args.seconds)
            idle.append(a)
            focused.append(b)
            print("nothing focused %.2f %% of a core, a field focused %.2f %%" % (a * 100, b * 100), flush=True)
        for what, values in (("nothing focused", idle), ("a field focused", focused)):
            print("%s: %s %% of a core" % (what, spread(values, 100, 2)))
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    main()
