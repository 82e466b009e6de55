#!/usr/bin/env python3
"""Measures the floor, tuxtype, kesu and kesu130 side by side on one private X server.

Started by bench/run, which builds the programs and installs what is missing.
Every figure comes from the programs' own logs (kelvaro.* categories, with
process-relative microseconds) or from /proc; nothing here judges a figure.
"""
import argparse
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HZ = os.sysconf("SC_CLK_TCK")
LOG_RULES = "kelvaro.*=true"
LINE = re.compile(r"^kelvaro\.(\w+): (.*?)(?: t_us= (\d+))?$")
# The Begin button (begin / begin) and an empty spot of the window, in client pixels.
BEGIN_AT = (436, 260)
EMPTY_AT = (20, 280)


def boot_us():
    return time.clock_gettime_ns(time.CLOCK_BOOTTIME) // 1000


def sh(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout).stdout


def proc_stat(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is field 3 of the stat line
    return {"cpu": int(fields[11]) + int(fields[12]), "start": int(fields[19])}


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
        self.start_us = proc_stat(self.pid)["start"] * 1_000_000 // HZ
        self.window = None
        self.mapped_ms = None
        self._read = 0
        self.events = []  # (category, text, absolute boot µs or None)

    def wait_mapped(self, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            out = sh("xdotool", "search", "--onlyvisible", "--pid", str(self.pid)).split()
            if out:
                self.mapped_ms = (boot_us() - self.launched) / 1000
                self.window = out[0]
                return
            time.sleep(0.002)
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            tail = f.read()[-2000:]
        state = "running" if self.proc.poll() is None else f"ended with status {self.proc.returncode}"
        raise RuntimeError(f"{self.name}: no window after {timeout} s ({state}); its output:\n{tail}")

    def first_seen_ms(self, timeout=10):
        """Polls the window's pixels until something is painted in it (the server's root is black)."""
        end = time.time() + timeout
        while time.time() < end:
            data = subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True).stdout
            if len(data) > 100:
                header = int.from_bytes(data[0:4], "big")
                ncolors = int.from_bytes(data[76:80], "big")
                if data[header + ncolors * 12:].strip(b"\x00"):
                    return (boot_us() - self.launched) / 1000
            time.sleep(0.002)
        return None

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

    def cpu(self):
        return proc_stat(self.pid)["cpu"]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.log.close()


def cpu_percent(prog, seconds):
    c0, t0 = prog.cpu(), boot_us()
    time.sleep(seconds)
    c1, t1 = prog.cpu(), boot_us()
    return 100.0 * (c1 - c0) / HZ / ((t1 - t0) / 1e6)


def focus(window):
    sh("xdotool", "windowfocus", "--sync", window)


def click(window, at):
    sh("xdotool", "mousemove", "--window", window, str(at[0]), str(at[1]), "click", "1")


def key(name):
    sh("xdotool", "key", name)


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
            focus(self.p.window)
            if self.edition == "kesu130":
                key("space")  # the unseen focusButton holds the focus and takes Space as a click
            else:
                sh("xdotool", "mousemove", "0", "0")
                click(self.p.window, BEGIN_AT)
            if self.wait_for(lambda: self.p.text("countdown") == full, 2):
                return
        raise RuntimeError(f"{self.p.name}: Begin did not start a round")

    def alive(self):
        if self.p.proc.poll() is not None:
            raise RuntimeError(f"{self.p.name} ended with status {self.p.proc.returncode}")

    def wait_for(self, pred, timeout):
        end = time.time() + timeout
        while time.time() < end:
            self.alive()
            self.p.poll()
            if pred():
                return True
            time.sleep(0.005)
        return False

    def type_until(self, score=None, keys=None, deadline=None):
        """Types the falling letter until the round's score or the key count is reached."""
        focus(self.p.window)
        while True:
            self.alive()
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
            self.alive()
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


def play(prog, edition, quick, idle_s, round_cpu_s):
    """The measured session of one of our programs: idle, a round without keys, typed rounds, the ending."""
    out = {}
    g = Game(prog, edition)
    t_begin_wall = time.time()
    g.begin()
    time.sleep(1)
    out["round_cpu_pct"] = cpu_percent(prog, round_cpu_s)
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
    # Rounds: from the event that started it to the countdown's last tick.
    ticks_per_round = 33 if edition == "kesu130" else 30
    # A round is a run of countdownTimer ticks a second apart; it began with the last click or key before it.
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


def stats(values):
    values = [v for v in values if v is not None]
    if not values:
        return None
    return {"median": statistics.median(values), "min": min(values), "max": max(values), "n": len(values)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with kesu and kesu130")
    ap.add_argument("--floor", required=True)
    ap.add_argument("--out", required=True, help="folder for RESULTS.md and results/")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    quick = args.quick
    runs = 1 if quick else args.runs
    idle_s = 2 if quick else 20
    round_cpu_s = 2 if quick else 20

    work = tempfile.mkdtemp(prefix="kelvaro-bench-")
    # A display number of our own, away from the low ones that other X test runs pick first.
    xvfb, display = None, None
    for n in random.sample(range(200, 400), 20):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-br", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or xvfb.poll() is not None:
                break
            time.sleep(0.05)
        if xvfb.poll() is None:
            display = n
            break
    if display is None:
        raise RuntimeError("no Xvfb could be started")
    os.environ["DISPLAY"] = f":{display}"
    raw = []
    targets = {
        "floor": [args.floor],
        "tuxtype": [shutil.which("tuxtype") or "/usr/games/tuxtype", "--window", "--nosound"],
        "kesu": [os.path.join(args.bin, "kesu")],
        "kesu130": [os.path.join(args.bin, "kesu130")],
    }
    try:
        for run in range(runs):
            for name, cmd in targets.items():
                home = os.path.join(work, f"home-{name}-{run}")
                os.makedirs(home)
                env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                           QT_LOGGING_RULES=LOG_RULES, XDG_RUNTIME_DIR=home)
                env.pop("SESSION_MANAGER", None)
                prog = Program(f"{name}-{run}", cmd, env, work)
                rec = {"target": name, "run": run}
                try:
                    prog.wait_mapped()
                    rec["mapped_ms"] = prog.mapped_ms
                    rec["first_seen_ms"] = prog.first_seen_ms()
                    i = prog.first("paint") if name != "tuxtype" else None
                    end = time.time() + 5
                    while name != "tuxtype" and i is None and time.time() < end:
                        time.sleep(0.01)
                        i = prog.first("paint")
                    if i is not None:
                        rec["first_frame_ms"] = (prog.events[i][2] - prog.launched) / 1000
                    sleep_until(prog.launched + 3_000_000)
                    rec["vmhwm_mb"] = vm_hwm_kb(prog.pid) / 1024
                    sleep_until(prog.launched + 4_000_000)
                    rec["idle_cpu_pct"] = cpu_percent(prog, idle_s)
                    if name == "tuxtype":
                        focus(prog.window)
                        for _ in range(3):  # Fish Cascade, Easy, the first word list
                            sh("xdotool", "key", "--window", prog.window, "Return")
                            time.sleep(1.5)
                        time.sleep(1)
                        rec["round_cpu_pct"] = cpu_percent(prog, round_cpu_s)
                    elif name in ("kesu", "kesu130"):
                        rec.update(play(prog, name, quick, idle_s, round_cpu_s))
                        prog.poll()
                        rec.update(analyse_log(prog.events, name))
                finally:
                    prog.stop()
                print(f"bench: {name} run {run + 1}/{runs}: " + ", ".join(
                    f"{k}={v:.3g}" if isinstance(v, float) else f"{k}={len(v) if isinstance(v, list) else v}"
                    for k, v in rec.items() if k not in ("target", "run")), flush=True)
                raw.append(rec)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    os.makedirs(os.path.join(args.out, "results"), exist_ok=True)
    with open(os.path.join(args.out, "results", "raw.json"), "w") as f:
        json.dump(raw, f, indent=1, ensure_ascii=False)
    write_report(raw, args.out, runs, quick)


def write_report(raw, out, runs, quick):
    import report
    report.write(raw, out, runs, quick)


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
