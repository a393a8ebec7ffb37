"""What the scripts that time the real program share: its start in a temporary home and save
folder with the real clock, its log lines and traced frames stamped as they come, its window
focused, keys pressed through the X server's test extension, and perf on it."""
import contextlib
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
SETTLE = 2.0  # seconds without a change of the traced controls before the program counts as settled
POINTER = (400, 600)  # over the view, where bench_large_model rests it
XK_CONTROL_L = 0xFFE3


def spread(values, scale=1, digits=3):
    """The min, median and max of the values, each times scale, as the scripts print them."""
    v = [x * scale for x in values]
    return "min %.*f, median %.*f, max %.*f" % (digits, min(v), digits, statistics.median(v), digits, max(v))


def large_model_text(parts, shapes=3):
    """The model bench_large_model reads: parts in rows of 300, blocks in a row in each."""
    block = ('{"type": "block", "position": [%d, 0, 0], "from": [-1, -1, 0], "to": [1, 1, 2], '
             '"uv": [0, 0]}')
    shapes_text = ", ".join(block % (s * 2) for s in range(shapes))
    rows = ['{"name": "part %d", "position": [%d, %d, 0], "shapes": [%s]}'
            % (p, p % 300 * 8, p // 300 * 4, shapes_text) for p in range(parts)]
    return '{"name": "large", "parts": [' + ", ".join(rows) + "]}"


class Keyboard:
    """Keys pressed through the X test extension, synced so the server has sent them on."""

    def __init__(self):
        import ctypes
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


@contextlib.contextmanager
def program_root(build, prefix, model=None, settings=None):
    """A temporary home (a copy of the build's Data/, with the settings text given) and save
    folder; the open dialog answers with the model. Yields the folder and the answers file."""
    root = Path(tempfile.mkdtemp(prefix=prefix))
    # The control trace is written at every frame: on a disk its rename waits on the journal and
    # on whatever the program writes meanwhile (a backup), which no user pays; in memory it costs
    # the frame little and always as much.
    traces = Path(tempfile.mkdtemp(prefix=prefix, dir="/dev/shm")) if Path("/dev/shm").is_dir() else root / "traces"
    try:
        traces.mkdir(exist_ok=True)
        if traces.parent != root:
            (root / "traces").symlink_to(traces)
        (root / "save").mkdir()
        shutil.copytree(build / "Data", root / "home" / "Data")
        if settings:
            (root / "home" / "Data" / "settings.kvdata").write_text(settings)
        answers = root / "answers"
        answers.write_text((str(model) if model else "") + "\n")
        yield root, answers
    finally:
        shutil.rmtree(root, ignore_errors=True)
        shutil.rmtree(traces, ignore_errors=True)


class Run:
    """One start of the program with the real clock, its stderr lines and trace frames stamped as
    they come."""

    def __init__(self, build, root, answers, env_extra=None):
        self.lines = []  # (time, line)
        self.frames = []  # (time, frame number, the controls traced)
        self.trace = root / "traces" / "controls.trace"
        env = dict(os.environ)
        env.pop("KELVORA_FRAME_CLOCK", None)
        env.update(KELVORA_HOME=str(root / "home"), XDG_DATA_HOME=str(root / "save"),
                   KELVORA_CONTROL_TRACE=str(self.trace), KELVORA_DIALOG_ANSWERS=str(answers))
        env.update(env_extra or {})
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

    def focus(self):
        """Waits for the first frames, gives the window the keyboard and rests the pointer over
        the view; returns the window."""
        self.wait("its first frames", lambda: self.frames[-1][1] if self.frames and self.frames[-1][1] >= 5
                  else None)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(self.process.pid)], capture_output=True, text=True,
                                timeout=LIMIT).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        subprocess.run(["xdotool", "mousemove", "--window", window] + [str(v) for v in POINTER], check=True)
        return window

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
    """perf on the program into the file perf, if given: "perf record -g" unless PERF_OPTIONS gives
    the command and its options."""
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
