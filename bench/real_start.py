#!/usr/bin/env python3
"""Times the start of the real program, from launch to the end of its first frame.

Starts the built program under the display given (run it under xvfb-run), in a fresh temporary
home (a copy of the build's Data/) and save folder, as on a first start, and times from the launch
to the first frame that the control trace names. The main thread's processor time up to then is
printed too (it leaves out the time the thread waited for a processor).

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/real_start.py build-release
        [--runs N] [--perf FILE]

Prints each run and min, median and max. --perf runs the last start under "perf record -g"
(PERF_OPTIONS gives another perf command and its options), writing into FILE, and stops it at
the first frame.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

LIMIT = 120  # seconds the start may take before the run counts as hung


def main_thread_cpu(pid):
    with open("/proc/%d/task/%d/stat" % (pid, pid)) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def time_start(build, perf):
    root = Path(tempfile.mkdtemp(prefix="kelvora-start-"))
    try:
        (root / "save").mkdir()
        shutil.copytree(build / "Data", root / "home" / "Data")
        trace = root / "controls.trace"
        env = dict(os.environ)
        env.update(KELVORA_HOME=str(root / "home"), XDG_DATA_HOME=str(root / "save"),
                   KELVORA_CONTROL_TRACE=str(trace))
        command = [str(build / "kelvora")]
        if perf:
            command = ["perf"] + os.environ.get("PERF_OPTIONS", "record -g").split() + ["-o", perf, "--"] + command
        start = time.monotonic()
        program = None
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while not trace.exists():
                if process.poll() is not None or time.monotonic() - start > LIMIT:
                    sys.exit("the program %s before its first frame" %
                             ("ended" if process.poll() is not None else "hung"))
                time.sleep(0.0005)
            shown = time.monotonic() - start
            program = process.pid
            if perf:
                children = subprocess.run(["pgrep", "-P", str(process.pid)], capture_output=True,
                                          text=True).stdout.split()
                program = int(children[0]) if children else None
            cpu = main_thread_cpu(program) if program else float("nan")
            return shown, cpu
        finally:
            # Under perf the program is ended, and perf writes its record as it ends.
            if program:
                os.kill(program, signal.SIGTERM)
            else:
                process.terminate()
            try:
                process.wait(60)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--perf")
    args = parser.parse_args()
    shown = []
    for i in range(args.runs):
        perf = args.perf if i == args.runs - 1 else None
        seconds, cpu = time_start(args.build.resolve(), perf)
        shown.append(seconds)
        print("start to the first frame %.3f s (main thread's processor time %.2f s)%s"
              % (seconds, cpu, " under perf" if perf else ""), flush=True)
    print("min %.3f, median %.3f, max %.3f s" % (min(shown), statistics.median(shown), max(shown)))


if __name__ == "__main__":
    main()
