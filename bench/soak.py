#!/usr/bin/env python3
"""Memory over a long session: one kesu plays short games one after another, and after each
game its memory is read from /proc. A figure, not a timed test: nothing here judges it.

A game is Begin, a few letters typed (one in the first game, one more in each), the stage-0
round left to run out, then the boxes answered as they come (the verdict, Game Over, the name
box when the total places), and the ranking's slides left to end. Every step waits for what the program's log or the X server
says, never for a fixed time. bench.py runs it as its "soak" phase; on its own:

    python3 bench/soak.py --bin build/release/bin [--games 20] [--wrap 'heaptrack -o FILE']

prints the table. --wrap runs the program under a profiler that execs or forks it (heaptrack,
valgrind --tool=massif); the figures are then the profiled process's, for the profile's sake.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402



def letters(game):
    """How many letters game N types: 1, 2, ... 25, then again from 1. A long session's games end
    with other scores, so the labels show other numbers from game to game (a round of 30 would
    pass the stage)."""
    return 1 + (game - 1) % 25


STATUS = {"VmRSS": "vmrss_mb", "VmHWM": "vmhwm_mb", "RssAnon": "rss_anon_mb", "RssFile": "rss_file_mb"}


def memory(pid):
    """VmRSS, VmHWM and the anonymous and file-backed parts of the resident set, in MB."""
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name = line.split(":", 1)[0]
            if name in STATUS:
                out[STATUS[name]] = int(line.split()[1]) / 1024
    return out


def descendant(pid, exe):
    """The process under pid (itself included) whose program is exe: a wrapper's child."""
    todo = [pid]
    while todo:
        p = todo.pop()
        try:
            if os.path.basename(os.readlink(f"/proc/{p}/exe")) == exe:
                return p
            with open(f"/proc/{p}/task/{p}/children") as f:
                todo.extend(int(c) for c in f.read().split())
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            pass
    return None


class Soak:
    def __init__(self, prog, edition="kesu"):
        self.p = prog
        self.g = bench.Game(prog, edition)
        self.boxes = []  # the titles of the boxes answered, one list a game

    def box_window(self, timeout):
        """The visible window of the program that is not the game's: an open box."""
        end = time.time() + timeout
        while time.time() < end:
            self.p.alive()
            wins = bench.sh("xdotool", "search", "--onlyvisible", "--pid", str(self.p.pid)).split()
            others = [w for w in wins if w != self.p.window]
            if others:
                return others[-1]
            time.sleep(0.02)
        raise RuntimeError(f"{self.p.name}: the log says a box opened, but no box window is shown:\n{self.p.tail()}")

    def answer_box(self):
        """Answers the box the log announced last: OK, or a name and OK. Returns when it is gone."""
        self.p.poll()
        title = [m for c, m, _ in self.p.events if c == "box"][self.g.boxes_seen]
        win = self.box_window(20)
        bench.focus(win)
        if title.startswith("box input"):
            bench.sh("xdotool", "type", "--window", win, "soak")
        bench.key("Return")
        self.g.boxes_seen += 1
        end = time.time() + 20
        while win in bench.sh("xdotool", "search", "--onlyvisible", "--pid", str(self.p.pid)).split():
            self.p.alive()
            if time.time() > end:
                raise RuntimeError(f"{self.p.name}: the box {title!r} stays open after Return")
            time.sleep(0.02)
        return title

    def game(self, n):
        """Game N, from Begin to the ranking at rest."""
        self.g.begin()
        self.g.type_until(keys=self.g.keys + letters(n), deadline=time.time() + 25)
        # The round runs out: the verdict's box comes about 30 s after Begin.
        if not self.g.wait_for(self.g.open_boxes, 45):
            raise RuntimeError(f"{self.p.name}: no verdict 45 s after Begin:\n{self.p.tail()}")
        titles = [self.answer_box()]
        # Game Over follows the verdict, and the name box follows it when the total places. The
        # ranking's slides paint while the handler runs; the game is over when another box has
        # not come and the frames have stopped.
        while True:
            quiet_since = None
            while True:
                self.p.alive()
                if self.g.open_boxes():
                    break
                frames = [t for c, _, t in self.p.events if c == "paint" and t]
                last = frames[-1] if frames else 0
                if bench.boot_us() - last > 1_000_000:
                    quiet_since = quiet_since or time.time()
                    if time.time() - quiet_since > 0.5:
                        break
                else:
                    quiet_since = None
                time.sleep(0.02)
                self.p.poll()
            if not self.g.open_boxes():
                break
            titles.append(self.answer_box())
        self.boxes.append(titles)
        return titles


def run(cmd, env, work, games, wrap=None, progress=print):
    """Plays games in one process; a record with the memory at start and after each game."""
    exe = os.path.basename(cmd[0])
    prog = bench.Program(exe, (shlex.split(wrap) if wrap else []) + cmd, env, work)
    rec = {"target": exe, "phase": "soak", "games": [], "wrapped": wrap or ""}
    try:
        if wrap:  # the figures, the window and the log's clock are the program's, not the wrapper's
            end = time.time() + 30
            while (pid := descendant(prog.pid, exe)) is None:
                prog.alive()
                if time.time() > end:
                    raise RuntimeError(f"{exe}: not started under {wrap}:\n{prog.tail()}")
                time.sleep(0.05)
            prog.pid = pid
            prog.start_us = bench.start_ticks(pid) * 1_000_000 // os.sysconf("SC_CLK_TCK")
        prog.wait_mapped(timeout=60)
        if not bench.Game(prog, exe).wait_for(lambda: prog.first("paint") is not None, 30):
            raise RuntimeError(f"{exe}: no first frame:\n{prog.tail()}")
        rec["start"] = memory(prog.pid)
        soak = Soak(prog, exe)
        for n in range(1, games + 1):
            titles = soak.game(n)
            m = dict(memory(prog.pid), game=n, boxes=len(titles))
            rec["games"].append(m)
            progress(f"soak: game {n}/{games}, {letters(n)} letters: VmRSS {m['vmrss_mb']:.1f} MB, VmHWM {m['vmhwm_mb']:.1f} MB, "
                     f"anonymous {m['rss_anon_mb']:.1f} MB, file {m['rss_file_mb']:.1f} MB; boxes: "
                     + ", ".join(t.split(" ", 2)[-1] for t in titles))
    finally:
        if wrap and prog.proc.poll() is None:
            # A profiler writes its file when the program ends of itself: end the program, then wait.
            pid = descendant(prog.proc.pid, exe)
            if pid:
                os.kill(pid, 15)
            try:
                prog.proc.wait(timeout=120)
            except subprocess.TimeoutExpired:
                pass
        prog.stop()
    return rec


def table(rec):
    """Memory against games played, as a Markdown table with the change from game 1."""
    lines = ["| After game | letters typed | VmRSS, MB | VmHWM, MB | anonymous, MB | file-backed, MB | VmRSS − game 1, MB |",
             "|---|---|---|---|---|---|---|"]
    s = rec.get("start")
    if s:
        lines.append(f"| start (first frame) | | {s['vmrss_mb']:.1f} | {s['vmhwm_mb']:.1f} | {s['rss_anon_mb']:.1f} "
                     f"| {s['rss_file_mb']:.1f} | |")
    first = rec["games"][0]["vmrss_mb"] if rec["games"] else 0
    for g in rec["games"]:
        lines.append(f"| {g['game']} | {letters(g['game'])} | {g['vmrss_mb']:.1f} | {g['vmhwm_mb']:.1f} | {g['rss_anon_mb']:.1f} "
                     f"| {g['rss_file_mb']:.1f} | {g['vmrss_mb'] - first:+.1f} |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with kesu")
    ap.add_argument("--games", type=int, default=20)
    ap.add_argument("--wrap", help="a profiler's command line that runs the program, e.g. 'heaptrack -o FILE'")
    ap.add_argument("--json", help="also write the record here")
    args = ap.parse_args()
    bench.own_session()
    work = tempfile.mkdtemp(prefix="kelvaro-soak-")
    xvfb, display = bench.private_display()
    os.environ["DISPLAY"] = f":{display}"
    try:
        home = tempfile.mkdtemp(prefix="home-", dir=work)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home,
                   QT_LOGGING_RULES=SOAK_LOG_RULES)
        env.pop("SESSION_MANAGER", None)
        rec = run([os.path.join(args.bin, "kesu")], env, work, args.games, args.wrap)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    if args.json:
        import json
        with open(args.json, "w") as f:
            json.dump(rec, f, indent=1, ensure_ascii=False)
    print(table(rec))


# What the script reads: the labels, the boxes and the frames; the keys and clicks for a failure's log.
SOAK_LOG_RULES = "kelvaro.text=true;kelvaro.box=true;kelvaro.paint=true;kelvaro.key=true;kelvaro.click=true"

if __name__ == "__main__":
    main()
