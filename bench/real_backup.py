#!/usr/bin/env python3
"""Times what a timed backup takes of the real program's main thread, as bench_model_backup does.

Starts the built program under the display given (run it under xvfb-run) with the backup every
minute, opens the model bench/real_keys.py makes (N top-level parts of 3 blocks each) by Ctrl+O,
and waits for the timed backups. The main thread's processor time is sampled all along; for each
backup it prints the main thread's time from half a second before the log's "Backup" line (the
frame that takes the backup writes it) to half a second after "Backup saved", less what the
idle program takes in as long a span (its rate over the 10 s before), the longest stretch in that
span in which the main thread ran without a break (the window standing still), and the main
thread's page faults beyond the idle rate. Nothing moves meanwhile, so the program is otherwise idle.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/real_backup.py build-release [PARTS]
        [--backups N]

Default 100000 parts, 2 backups (the first after an open also makes the room its snapshot keeps).
It also prints what the backup's own calls took of the main thread, from entry to return, which is
what bench_model_backup's BM_BackupFrame times: their sum and the longest (the frame that took the
most of it). The program times them itself and logs them when KELVORA_BACKUP_TIMING is set; probes
from outside (perf's) would slow the very calls they time, on a virtual machine by half again.
"""
import argparse
import bisect
import json
import shutil
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from real_program import XK_CONTROL_L, Keyboard, Run, large_model_text, program_root, spread  # noqa: E402

MARGIN = 0.5  # seconds around a backup's log lines that count as its own
IDLE = 10.0  # seconds before a backup over which the idle program's rate is taken


class CpuSamples:
    """The main thread's processor time, sampled every few milliseconds."""

    def __init__(self, run):
        self.run = run
        self.times, self.cpu, self.faults = [], [], []
        self.done = False
        threading.Thread(target=self._sample, daemon=True).start()

    def _sample(self):
        pid = self.run.process.pid
        while not self.done:
            try:
                # The scheduler's own count, in nanoseconds: the stat file's is in ticks of 10 ms.
                with open("/proc/%d/task/%d/schedstat" % (pid, pid)) as f:
                    cpu = int(f.read().split()[0]) * 1e-9
                with open("/proc/%d/task/%d/stat" % (pid, pid)) as f:
                    faults = int(f.read().rsplit(")", 1)[1].split()[7])  # minflt
            except (OSError, ValueError, IndexError):
                return
            self.times.append(time.monotonic())
            self.cpu.append(cpu)
            self.faults.append(faults)
            time.sleep(0.002)

    def span(self, start, end, series=None):
        """What the main thread's processor time (or the series given) grew by from start to end."""
        series = self.cpu if series is None else series

        def at(t):
            return series[max(0, bisect.bisect_right(self.times, t) - 1)]
        return at(end) - at(start)

    def longest_busy(self, start, end, share=0.9):
        """The longest stretch between start and end in which the main thread ran nearly all the
        time: how long the window stood still."""
        lo, hi = bisect.bisect_left(self.times, start), bisect.bisect_right(self.times, end)
        t, c = self.times[lo:hi], self.cpu[lo:hi]
        best = 0.0
        for i in range(len(t)):
            for j in range(len(t) - 1, i, -1):
                if t[j] - t[i] <= best:
                    break
                if c[j] - c[i] >= share * (t[j] - t[i]):
                    best = t[j] - t[i]
                    break
        return best


def time_backups(build, model, keyboard, backups):
    settings = json.dumps({"format": 0, "general": {"backup": True, "backup_time": 1}})
    with program_root(build, "kelvora-backup-", model, settings) as (root, answers):
        run = Run(build, root, answers, {"KELVORA_BACKUP_TIMING": "1"})
        samples = CpuSamples(run)
        try:
            run.focus()
            run.settle()
            keyboard.key(XK_CONTROL_L, True)
            keyboard.key(ord("o"), True)
            start = time.monotonic()
            keyboard.key(ord("o"), False)
            keyboard.key(XK_CONTROL_L, False)
            run.wait("the open", lambda: run.line_time("Saving recent list", start))
            figures = []
            after = start
            for _ in range(backups):
                began = run.wait("a timed backup", lambda: next(
                    (t for t, line in run.lines if t > after and " Backup: " in line), None))
                saved = run.wait("the backup saved", lambda: next(
                    (t for t, line in run.lines if t > began and ("Backup saved" in line or "Backup failed" in line)),
                    None))
                # "Backup timing: sum, longest call, calls, processor time in them" (times in ms),
                # logged when the last call returns.
                timing = run.wait("the backup's timing", lambda: next(
                    (line for t, line in run.lines if t >= saved and " Backup timing: " in line), None))
                fields = timing.split(": ", 1)[1].split(", ")
                own_sum, own_longest, own_processor = (float(fields[i]) / 1000 for i in (0, 1, 3))
                own_calls = int(float(fields[2]))
                time.sleep(MARGIN + 0.05)
                length = saved - began + 2 * MARGIN
                busy = samples.span(began - MARGIN, saved + MARGIN)
                # The idle rate over a longer span before it: a short one varies with the frames it
                # happens to hold.
                idle = samples.span(began - MARGIN - IDLE, began - MARGIN) * length / IDLE
                faults = samples.span(began - MARGIN, saved + MARGIN, samples.faults)
                idle_faults = samples.span(began - MARGIN - IDLE, began - MARGIN, samples.faults) * length / IDLE
                figures.append([busy - idle, samples.longest_busy(began - MARGIN, saved + MARGIN), saved - began,
                                faults - idle_faults, own_sum, own_longest, own_processor, own_calls])
                after = saved
            return figures
        finally:
            samples.done = True
            run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("parts", type=int, nargs="?", default=100000)
    parser.add_argument("--backups", type=int, default=2)
    args = parser.parse_args()
    keyboard = Keyboard()
    models = Path(tempfile.mkdtemp(prefix="kelvora-models-"))
    try:
        model = models / ("large%d.ormodel" % args.parts)
        model.write_text(large_model_text(args.parts))
        figures = time_backups(args.build.resolve(), model, keyboard, args.backups)
        for i, f in enumerate(figures):
            cpu, still, whole, faults, own_sum, own_longest, own_processor, own_calls = f
            print("backup %d: main thread %.0f ms, longest still %.0f ms, log line to saved %.3f s, "
                  "main thread page faults %.0f, in the backup's %d calls %.1f ms (processor %.1f ms), "
                  "the longest %.1f ms"
                  % (i + 1, cpu * 1000, still * 1000, whole, faults, own_calls, own_sum * 1000,
                     own_processor * 1000, own_longest * 1000))
        for name, k in (("main thread", 0), ("longest still", 1), ("in the backup's calls", 4),
                        ("the longest call", 5)):
            print("%s, the first backup after the open: %.0f ms" % (name, figures[0][k] * 1000))
            later = [f[k] for f in figures[1:]] or [figures[0][k]]
            print("%s per backup after the first: %s ms" % (name, spread(later, 1000, 0)))
    finally:
        shutil.rmtree(models, ignore_errors=True)


if __name__ == "__main__":
    main()
