#!/usr/bin/env python3
"""Measures the floor, tuxtype, kesu and kesu130 side by side on one private X server.

Started by bench/run, which builds the programs and installs what is missing.
Each run of the benchmark starts every program afresh for each kind of figure,
so that no figure is taken in a process that another one disturbs:

  start   every program once, with only the frame log on (kelvaro.paint): its
          first frame from the log, VmHWM 3 s after start, then its CPU at rest.
          Nothing talks to the X server meanwhile.
  round   every program once more with logging off: the window is looked for and
          polled until its first frame shows (the "mapped" and "seen" figures),
          a round is started (the floor's own is `floor --round`, its label moving
          every 50 ms), and once it runs the program's CPU is read over a window
          in which nothing but the program talks to the X server.
  play    kesu and kesu130 with every kelvaro.* log category on, driven through
          typed rounds and the ending by what their log says; the key-to-frame and
          timing figures come from that log.
  soak    kesu once more, after the runs, playing short games one after another
          (bench/soak.py): its memory after each game, against games played.

Every figure comes from the programs' own logs or from /proc; nothing here judges
a figure. The programs and the X server run in a session of their own, raised
above the machine's other work where the system allows it, so that neighbours on
a shared machine disturb all of them less (and each of them alike).
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"^kelvaro\.(\w+): (.*?)(?: t_us= (\d+))?$")
# The Begin button (begin / begin) and an empty spot of the window, in client pixels.
BEGIN_AT = (436, 260)
EMPTY_AT = (20, 280)
TARGETS = ("floor", "tuxtype", "kesu", "kesu130")


def boot_us():
    return time.clock_gettime_ns(time.CLOCK_BOOTTIME) // 1000


def sh(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout).stdout


def start_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[19])  # field 22 of the stat line: start time in clock ticks since boot


def cpu_ns(pid):
    """CPU time of all the process's threads, in ns (the scheduler's own account)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def context_switches(pid):
    """Voluntary and involuntary context switches of all the process's threads: each is a wake-up."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total


def vm_hwm_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def sleep_until(t_us):
    while True:
        left = (t_us - boot_us()) / 1e6
        if left <= 0:
            return
        time.sleep(min(left, 0.5))


def cpu_percent(prog, seconds):
    return cpu_and_switches(prog, seconds)[0]


def cpu_and_switches(prog, seconds):
    """CPU in % of a core and context switches a second over the same window."""
    s0, c0, t0 = context_switches(prog.pid), cpu_ns(prog.pid), boot_us()
    time.sleep(seconds)
    c1, t1, s1 = cpu_ns(prog.pid), boot_us(), context_switches(prog.pid)
    return 100.0 * (c1 - c0) / 1000 / (t1 - t0), (s1 - s0) * 1e6 / (t1 - t0)


class ProgramEnded(RuntimeError):
    """The program ended before its figure was taken; `output` is the end of what it wrote."""

    def __init__(self, message, output):
        super().__init__(f"{message}:\n{output}")
        self.output = output


class Program:
    """One launched program: its process, window and (for ours) its log."""

    def __init__(self, name, cmd, env, workdir):
        self.name = name
        self.log_path = os.path.join(workdir, f"{name}.log")
        self.log = open(self.log_path, "w")
        self.launched = boot_us()
        self.proc = subprocess.Popen(cmd, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL)
        self.pid = self.proc.pid
        # The log's t_us counts from the kernel's start time of the process, the same one read here.
        self.start_us = start_ticks(self.pid) * 1_000_000 // os.sysconf("SC_CLK_TCK")
        self.window = None
        self._read = 0
        self.events = []  # (category, text, absolute boot µs or None)

    def alive(self):
        if self.proc.poll() is not None:
            raise ProgramEnded(f"{self.name} ended with status {self.proc.returncode}", self.tail())

    def tail(self):
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()[-2000:]

    def wait_mapped(self, timeout=20):
        """Polls the X server for the process's window; the time it took, in ms."""
        end = time.time() + timeout
        while time.time() < end:
            out = sh("xdotool", "search", "--onlyvisible", "--pid", str(self.pid)).split()
            if out:
                self.window = out[0]
                return (boot_us() - self.launched) / 1000
            self.alive()
            time.sleep(0.002)
        raise RuntimeError(f"{self.name}: no window after {timeout} s:\n{self.tail()}")

    def shot(self):
        return subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True).stdout

    def first_seen_ms(self, timeout=10):
        """Polls the window's pixels until something is painted in it (the server's root is black)."""
        end = time.time() + timeout
        while time.time() < end:
            data = self.shot()
            if len(data) > 100:
                header = int.from_bytes(data[0:4], "big")
                ncolors = int.from_bytes(data[76:80], "big")
                if data[header + ncolors * 12:].strip(b"\x00"):
                    return (boot_us() - self.launched) / 1000
            time.sleep(0.002)
        return None

    def moving(self):
        """True when three pictures of the window 0.12 s apart all differ: something moves."""
        shots = []
        for _ in range(3):
            shots.append(self.shot())
            time.sleep(0.12)
        return shots[0] != shots[1] and shots[1] != shots[2]

    def poll(self):
        with open(self.log_path, "rb") as f:
            f.seek(self._read)
            chunk = f.read()
        end = chunk.rfind(b"\n")
        if end < 0:
            return
        self._read += end + 1
        for raw in chunk[: end + 1].decode("utf-8", "replace").splitlines():
            m = LINE.match(raw)
            if m:
                t = int(m.group(3)) + self.start_us if m.group(3) else None
                self.events.append((m.group(1), m.group(2), t))

    def first(self, category, after=0):
        self.poll()
        for i in range(after, len(self.events)):
            if self.events[i][0] == category:
                return i
        return None

    def text(self, label):
        """The label's caption as last logged."""
        self.poll()
        for cat, msg, _ in reversed(self.events):
            if cat == "text" and msg.startswith(f"text {label} = "):
                return msg[len(f"text {label} = "):]
        return ""

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.log.close()


def focus(window):
    sh("xdotool", "windowfocus", "--sync", window)


def click(window, at):
    sh("xdotool", "mousemove", "--window", window, str(at[0]), str(at[1]), "click", "1")


def key(name):
    sh("xdotool", "key", name)


def press_begin(prog, edition):
    focus(prog.window)
    if edition == "kesu130":
        key("space")  # the unseen focusButton holds the focus and takes Space as a click
    else:
        sh("xdotool", "mousemove", "0", "0")
        click(prog.window, BEGIN_AT)


class Game:
    """Drives one of our programs through its rounds by what its log says is on screen."""

    def __init__(self, prog, edition):
        self.p = prog
        self.edition = edition
        self.keys = 0
        self.boxes_seen = 0

    def begin(self):
        """Starts a round and waits until the countdown shows its full time."""
        full = "33" if self.edition == "kesu130" else "30"
        for _ in range(5):
            press_begin(self.p, self.edition)
            if self.wait_for(lambda: self.p.text("countdown") == full, 2):
                return
        raise RuntimeError(f"{self.p.name}: Begin did not start a round")

    def wait_for(self, pred, timeout):
        end = time.time() + timeout
        while time.time() < end:
            self.p.alive()
            self.p.poll()
            if pred():
                return True
            time.sleep(0.005)
        return False

    def type_until(self, score=None, keys=None, deadline=None):
        """Types the falling letter until the round's score or the key count is reached."""
        focus(self.p.window)
        while True:
            self.p.alive()
            if score is not None and int(self.p.text("hitsValue") or 0) >= score:
                return True
            if keys is not None and self.keys >= keys:
                return True
            if deadline is not None and time.time() > deadline:
                return False
            if self.open_boxes():
                return False
            letter, before = self.p.text("letter"), self.p.text("hitsValue")
            if not re.fullmatch(r"[a-z]", letter):
                time.sleep(0.01)
                continue
            key(letter)
            self.keys += 1
            self.wait_for(lambda: self.p.text("hitsValue") != before, 0.3)

    def open_boxes(self):
        self.p.poll()
        return sum(1 for c, _, _ in self.p.events if c == "box") > self.boxes_seen

    def answer_boxes(self, quiet_s=1.5, timeout=60, expect=False):
        """Answers every box as it comes (OK; a name for the input box) until none has come for quiet_s.
        With expect, first waits for the next box (the verdict at the end of a round)."""
        if expect and not self.wait_for(self.open_boxes, 45):
            raise RuntimeError(f"{self.p.name}: no box came")
        last = time.time()
        end = time.time() + timeout
        while time.time() < end:
            self.p.alive()
            self.p.poll()
            boxes = [m for c, m, _ in self.p.events if c == "box"]
            if len(boxes) > self.boxes_seen:
                time.sleep(0.3)
                wins = sh("xdotool", "search", "--onlyvisible", "--pid", str(self.p.pid)).split()
                others = [w for w in wins if w != self.p.window]
                if others:  # else the box took the focus itself
                    focus(others[-1])
                if boxes[self.boxes_seen].startswith("box input"):
                    sh("xdotool", "type", "bench")
                key("Return")
                self.boxes_seen += 1
                last = time.time()
                continue
            if time.time() - last > quiet_s and not self.open_boxes():
                return
            time.sleep(0.05)

    def wait_quiet(self, category, quiet_s=0.5, timeout=30, message=None):
        """Waits until no line of the category (and message) has come for quiet_s."""
        def last_t():
            ts = [t for c, m, t in self.p.events if c == category and t and (message is None or m == message)]
            return ts[-1] if ts else 0
        end = time.time() + timeout
        while time.time() < end:
            self.p.poll()
            if boot_us() - max(last_t(), 0) > quiet_s * 1e6:
                return
            time.sleep(0.05)


def play(prog, edition, quick):
    """The logged session of one of our programs: typed rounds and the ending."""
    out = {}
    g = Game(prog, edition)
    t_begin_wall = time.time()
    g.begin()
    if quick:
        g.type_until(score=10, deadline=time.time() + 15)
        out["keys"] = g.keys
        return out
    round_s = 33 if edition == "kesu130" else 30
    # Round 1: passed with 35 hits, so that the first stage transition plays.
    g.type_until(score=35, deadline=t_begin_wall + round_s - 1)
    g.answer_boxes(expect=True)
    g.wait_quiet("tick", quiet_s=0.6, message="tick animationTimer")  # the transition has ended
    # Round 2: the rest of the 500 keys, as fast as they come; 60 or more hits lead into the ending.
    time.sleep(0.5)
    t2 = time.time()
    g.begin()
    g.type_until(keys=500, deadline=t2 + round_s - 1.5)
    g.type_until(score=60, deadline=t2 + round_s - 1.5)
    g.answer_boxes(quiet_s=2.0, expect=True)
    # The ending: one click per page, each waiting until its frames have stopped.
    clicks = 5 if edition == "kesu" else 4
    for _ in range(clicks):
        g.wait_quiet("paint", quiet_s=0.7)
        click(prog.window, EMPTY_AT)
        time.sleep(0.3)
        g.answer_boxes(quiet_s=0.5)
    g.wait_quiet("paint", quiet_s=1.0)
    out["keys"] = g.keys
    return out


def analyse_log(events, edition):
    """Key-to-frame latencies, round lengths, stage transitions and ending loops from one log."""
    res = {"latency_ms": [], "round_err_ms": [], "transitions": [], "ending_ms": []}
    n = len(events)
    # Key to the end of the frame that shows its hit.
    for i, (c, m, t) in enumerate(events):
        if c != "key" or not t or not re.fullmatch(r"key (9[7-9]|1[01][0-9]|12[0-2])", m):
            continue  # letters only: Space starts kesu130's rounds
        hit = False
        for j in range(i + 1, n):
            c2, m2, t2 = events[j]
            if c2 == "key":
                break
            if c2 == "text" and m2.startswith("text hitsValue = "):
                hit = True
            if c2 == "paint" and hit:
                res["latency_ms"].append((t2 - t) / 1000)
                break
    # A round is a run of countdownTimer ticks a second apart; it began with the last click or key before it.
    ticks_per_round = 33 if edition == "kesu130" else 30
    rounds, current = [], []
    for i, (c, m, t) in enumerate(events):
        if c == "tick" and m == "tick countdownTimer":
            if current and t - events[current[-1]][2] > 1_500_000:
                rounds.append(current)
                current = []
            current.append(i)
    if current:
        rounds.append(current)
    for r in rounds:
        if len(r) < ticks_per_round:
            continue
        begin = ("key", "key 32") if edition == "kesu130" else ("click", None)  # Space on focusButton, or a click
        starts = [t for c, m, t in events[: r[0]] if c == begin[0] and (begin[1] is None or m == begin[1]) and t]
        if starts:
            res["round_err_ms"].append((events[r[ticks_per_round - 1]][2] - starts[-1]) / 1000 - ticks_per_round * 1000)
    # Stage transitions: runs of animationTimer ticks.
    run = []
    ending_at = next((i for i, (c, m, _) in enumerate(events) if c == "box" and "第一白痴" in m), len(events))
    for c, m, t in events[:ending_at] + [("end", "", None)]:
        if c == "tick" and m == "tick animationTimer":
            if run and t - run[-1] > 200_000:
                res["transitions"].append(run)
                run = []
            run.append(t)
        elif c in ("click", "key", "box", "end") and run:
            res["transitions"].append(run)
            run = []
    res["transitions"] = [
        {"ticks": len(r), "ms": (r[-1] - r[0]) / 1000, "nominal_ms": (len(r) - 1) * 8}
        for r in res["transitions"] if len(r) > 20
    ]
    # The ending's clicks: from the click to the last frame of its loop.
    ending = False
    for i, (c, m, t) in enumerate(events):
        if c == "box" and ("第一白痴" in m):
            ending = True
        if not ending or c != "click":
            continue
        last = None
        for j in range(i + 1, n):
            c2, _, t2 = events[j]
            if c2 in ("click", "box", "key", "tick"):
                break  # the loops do not yield: the first event after them ends the handler
            if c2 == "paint":
                last = t2
        if last:
            res["ending_ms"].append((last - t) / 1000)
    return res


class Bench:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.quick = args.quick
        self.hwm_s = 1 if self.quick else 3
        self.idle_s = 1 if self.quick else 10
        self.round_cpu_s = 2 if self.quick else 20
        self.cmds = {
            "floor": [args.floor],
            "tuxtype": [shutil.which("tuxtype") or "/usr/games/tuxtype", "--window", "--nosound"],
            "kesu": [os.path.join(args.bin, "kesu")],
            "kesu130": [os.path.join(args.bin, "kesu130")],
        }

    def launch(self, name, run, phase, cmd, log_rules):
        home = tempfile.mkdtemp(prefix=f"home-{name}-{run}-{phase}-", dir=self.work)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home)
        # SDL falls back to drawing on the terminal when it cannot open the display; fail instead.
        env["SDL_VIDEODRIVER"] = "x11"
        env.pop("SESSION_MANAGER", None)
        env.pop("QT_LOGGING_RULES", None)
        if log_rules:
            env["QT_LOGGING_RULES"] = log_rules
        return Program(os.path.basename(home), cmd, env, self.work)

    def start(self, name, run):
        """First frame from the log, VmHWM at 3 s, then CPU at rest; nothing talks to the X server."""
        rec = {"target": name, "run": run, "phase": "start"}
        prog = self.launch(name, run, "start", self.cmds[name], "kelvaro.paint=true")
        try:
            if name != "tuxtype":  # it has no frame log
                end = time.time() + 20
                while (i := prog.first("paint")) is None:
                    prog.alive()
                    if time.time() > end:
                        raise RuntimeError(f"{prog.name}: no frame after 20 s:\n{prog.tail()}")
                    time.sleep(0.005)
                rec["first_frame_ms"] = (prog.events[i][2] - prog.launched) / 1000
            sleep_until(prog.launched + self.hwm_s * 1_000_000)
            prog.alive()
            rec["vmhwm_mb"] = vm_hwm_kb(prog.pid) / 1024
            sleep_until(prog.launched + (self.hwm_s + 1) * 1_000_000)
            rec["idle_cpu_pct"] = cpu_percent(prog, self.idle_s)
        finally:
            prog.stop()
        return rec

    def round(self, name, run):
        """The polled start figures, then a round's CPU with logging off and nobody polling."""
        rec = {"target": name, "run": run, "phase": "round"}
        cmd = self.cmds[name] + (["--round"] if name == "floor" else [])
        prog = self.launch(name, run, "round", cmd, None)
        try:
            rec["mapped_ms"] = prog.wait_mapped()
            rec["first_seen_ms"] = prog.first_seen_ms()
            time.sleep(1)
            for _ in range(5):
                if name == "tuxtype":
                    focus(prog.window)
                    for _ in range(3):  # Fish Cascade, Easy, the first word list
                        sh("xdotool", "key", "--window", prog.window, "Return")
                        time.sleep(1.5)
                elif name != "floor":  # the floor's label moves from the start
                    press_begin(prog, name)
                time.sleep(0.5)
                if prog.moving():
                    break
            else:
                raise RuntimeError(f"{prog.name}: nothing moves in its window")
            time.sleep(1)  # the screenshots' traffic settles
            prog.alive()
            rec["round_cpu_pct"], rec["round_switches_per_s"] = cpu_and_switches(prog, self.round_cpu_s)
            prog.alive()
        finally:
            prog.stop()
        return rec

    def soak(self, games):
        """One kesu playing short games back to back; its memory after each (bench/soak.py)."""
        import soak
        home = tempfile.mkdtemp(prefix="home-kesu-soak-", dir=self.work)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home,
                   QT_LOGGING_RULES=soak.SOAK_LOG_RULES)
        env.pop("SESSION_MANAGER", None)
        rec = soak.run(self.cmds["kesu"], env, self.work, games, progress=lambda line: print(line, flush=True))
        rec["run"] = 0
        return rec

    def play(self, name, run):
        rec = {"target": name, "run": run, "phase": "play"}
        prog = self.launch(name, run, "play", self.cmds[name], "kelvaro.*=true")
        try:
            prog.wait_mapped()
            rec.update(play(prog, name, self.quick))
            prog.poll()
            rec.update(analyse_log(prog.events, name))
        finally:
            prog.stop()
        return rec


def private_display():
    """An Xvfb of our own, on a display number away from the low ones that other X test runs pick first.

    -noreset: without it the server resets when its last client leaves, and a program that connects
    during the reset is refused, which is exactly when one measured program has quit and the next
    one starts. The server must answer a client before it is handed out."""
    for n in random.sample(range(200, 400), 20):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{n}", "-noreset", "-screen", "0", "1024x768x24", "-br",
                                 "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + 10
        while xvfb.poll() is None and time.time() < end:
            if subprocess.run(["xdpyinfo", "-display", f":{n}"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return xvfb, n
            time.sleep(0.05)
        if xvfb.poll() is None:
            xvfb.kill()
            xvfb.wait()
    raise RuntimeError("no Xvfb could be started that answers")


def own_session():
    """Puts this process (and so the X server and the programs) in a session of its own, whose
    scheduling group is raised where allowed. Returns what was done, for the report."""
    if os.getpid() == os.getpgrp():
        # A group leader cannot start a session: a child does, and this process waits for it.
        child = os.fork()
        if child:
            for sig in (signal.SIGINT, signal.SIGTERM):
                signal.signal(sig, lambda s, _f: os.kill(child, s))
            while True:
                try:
                    _, status = os.waitpid(child, 0)
                    break
                except InterruptedError:
                    continue
            sys.exit(os.waitstatus_to_exitcode(status))
    os.setsid()
    try:
        with open("/proc/self/autogroup", "w") as f:
            f.write("-10")
        return "in a session of their own, its scheduling group at nice −10"
    except OSError:
        return "in a session of their own"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with kesu and kesu130")
    ap.add_argument("--floor", required=True)
    ap.add_argument("--out", required=True, help="folder for RESULTS.md and results/")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--play-runs", type=int, default=2, help="runs that also play (key to frame, timing)")
    ap.add_argument("--soak-games", type=int, default=20, help="short games of the soak run (quick mode: 1)")
    ap.add_argument("--only", choices=("start", "round", "play", "soak"), action="append",
                    help="measure only these phases (repeatable); the report is printed, not written")
    args = ap.parse_args()
    runs = 1 if args.quick else args.runs
    play_runs = 1 if args.quick else min(args.play_runs, runs)
    phases = args.only or ["start", "round", "play", "soak"]
    session = own_session()

    work = tempfile.mkdtemp(prefix="kelvaro-bench-")
    xvfb, display = private_display()
    os.environ["DISPLAY"] = f":{display}"
    bench = Bench(args, work)
    raw = []
    try:
        for run in range(runs):
            # Each run takes the programs in another order, so none is always first or last.
            order = list(TARGETS[run % 4:] + TARGETS[: run % 4])
            steps = [(p, t) for p in ("start", "round") if p in phases for t in order]
            if "play" in phases and run < play_runs:
                steps += [("play", t) for t in order if t in ("kesu", "kesu130")]
            for phase, name in steps:
                for attempt in range(3):
                    try:
                        rec = getattr(bench, phase)(name, run)
                        break
                    except ProgramEnded as e:
                        # Now and then a connection to the X server is refused under load; the
                        # program is started again rather than the whole benchmark lost.
                        if "could not connect to display" not in e.output or attempt == 2:
                            raise
                        print(f"bench: {name} could not connect to the X server; started again", flush=True)
                print(f"bench: run {run + 1}/{runs} {phase} {name}: " + ", ".join(
                    f"{k}={v:.3g}" if isinstance(v, float) else f"{k}={len(v) if isinstance(v, list) else v}"
                    for k, v in rec.items() if k not in ("target", "run", "phase")), flush=True)
                raw.append(rec)
        if "soak" in phases:
            raw.append(bench.soak(1 if args.quick else args.soak_games))
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import report
    when = report.now_and_load()
    if args.only:
        print(report.tables(raw, runs, play_runs, args.quick, session, report.commit()))
        return
    os.makedirs(os.path.join(args.out, "results"), exist_ok=True)
    with open(os.path.join(args.out, "results", "raw.json"), "w") as f:
        json.dump(raw, f, indent=1, ensure_ascii=False)
    with open(os.path.join(args.out, "results", "meta.json"), "w") as f:
        json.dump({"runs": runs, "play_runs": play_runs, "quick": args.quick, "session": session,
                   "commit": report.commit(), "when": when, "machine": report.machine()}, f,
                  ensure_ascii=False)
    report.write(raw, args.out, runs, play_runs, args.quick, session, report.commit(), when)


if __name__ == "__main__":
    main()
