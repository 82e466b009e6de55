"""Turns the raw figures of bench.py into RESULTS.md and results/*.csv.

Run on its own (python3 bench/report.py [FOLDER]) it writes them again from FOLDER/results
(default: bench/), for instance after NOTES.md has changed."""
import csv
import datetime
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402

OURS = ("kesu", "kesu130")
TARGETS = ("floor", "tuxtype", "kesu", "kesu130")
FIELDS = ["first_frame_ms", "vmhwm_mb", "idle_cpu_pct", "mapped_ms", "first_seen_ms", "round_cpu_pct", "round_switches_per_s", "keys"]


def stats(values):
    values = [v for v in values if v is not None]
    if not values:
        return None
    return {"median": statistics.median(values), "min": min(values), "max": max(values), "n": len(values)}


def fmt(s, digits=1):
    if not s:
        return "–"
    return f"{s['median']:.{digits}f} ({s['min']:.{digits}f}–{s['max']:.{digits}f})"


def by(raw, target, field):
    return [r.get(field) for r in raw if r["target"] == target]


def paired(raw, target, ref, field):
    """Ratios of one run's figure to the reference's figure of the same run."""
    out = []
    for r in raw:
        if r["target"] != target or r.get(field) is None:
            continue
        other = [o for o in raw if o["target"] == ref and o["run"] == r["run"] and o.get(field)]
        if other:
            out.append(r[field] / other[0][field])
    return out


def machine():
    model, cores = "?", os.cpu_count()
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
    except OSError:
        pass
    return f"{model}, {cores} cores"


def commit():
    # A source tree unpacked from an archive, or a machine without git, has no commit to name.
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        rev = subprocess.run(["git", "-C", here, "rev-parse", "--short", "HEAD"], capture_output=True,
                             text=True).stdout.strip()
    except OSError:
        return "unknown (no git)"
    if not rev:
        return "unknown (not a git checkout)"
    dirty = subprocess.run(["git", "-C", here, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    return rev + (" with uncommitted changes" if dirty else "")


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def now_and_load():
    return datetime.datetime.now().astimezone().strftime('%Y-%m-%d %H:%M %Z'), load_average()


def pooled(raw, target, field):
    out = []
    for r in raw:
        if r["target"] == target:
            out.extend(r.get(field) or [])
    return out


def ratio_cells(raw, field, refs):
    cells = []
    for ours in OURS:
        for ref in refs:
            cells.append(fmt(stats(paired(raw, ours, ref, field)), 2))  # "–" where the reference was 0 in every run
    return cells


def tables(raw, runs, play_runs, quick, session, measured_at=None, when=None, measured_on=None):
    S = {t: {k: stats(by(raw, t, k)) for k in FIELDS} for t in TARGETS}
    lines = []
    add = lines.append
    add("# Benchmark results" + (" (quick mode: one short run, figures not meaningful)" if quick else ""))
    add("")
    add(f"- Machine: {measured_on or machine()}; X server: Xvfb 1024x768x24, no window manager")
    when = when or now_and_load()
    add(f"- Date: {when[0]}; load average at the end: {when[1]}")
    add(f"- Commit: {measured_at or commit()}")
    add(f"- Runs: {runs}; in each, every program is started afresh for its start figures, again for its round, "
        f"and (the first {play_runs} runs) kesu and kesu130 once more to play; the order of the programs turns "
        "from run to run. The X server and the programs ran " + session + ".")
    add("- Command: `bench/run` (raw figures in `results/`)")
    add("")
    add("Figures are median (min–max) over the runs. Ratios are paired: each run of ours divided by the")
    add("reference's figure from the same run, then the median (min–max) of those ratios.")
    add("")
    add("## Start, memory, rest")
    add("")
    add("| Figure | floor | tuxtype | kesu | kesu130 | kesu ÷ floor | kesu ÷ tuxtype | kesu130 ÷ floor | kesu130 ÷ tuxtype | Target for ours |")
    add("|---|---|---|---|---|---|---|---|---|---|")
    rows = [
        ("Start to first frame painted (log), ms", "first_frame_ms", 0, "≤ 1.10 × floor"),
        ("VmHWM 3 s after start, MB", "vmhwm_mb", 1, "≤ tuxtype"),
        ("CPU at rest (4 s after start, for the next 10 s), % of a core", "idle_cpu_pct", 3, "< 0.1 %"),
        ("Start to window mapped (polled), ms", "mapped_ms", 0, ""),
        ("Start to first frame seen on the server (polled), ms", "first_seen_ms", 0, "≤ tuxtype"),
    ]
    for title, k, d, target in rows:
        cells = [fmt(S[t][k], d) for t in TARGETS]
        add(f"| {title} | " + " | ".join(cells) + " | " + " | ".join(ratio_cells(raw, k, ("floor", "tuxtype")))
            + f" | {target} |")
    add("")
    add("The first three rows come from processes that only log their frames and that nothing polls. The")
    add("polled rows come from the round's processes, before their round: the window is looked for and")
    add("its pixels read every few ms until something shows (tuxtype has no frame log, so it has only these).")
    add("")
    add("## A round")
    add("")
    add("| Figure | floor 20 Hz | tuxtype | kesu | kesu130 | kesu ÷ floor 20 Hz | kesu ÷ tuxtype | kesu130 ÷ floor 20 Hz | kesu130 ÷ tuxtype | Target for ours |")
    add("|---|---|---|---|---|---|---|---|---|---|")
    cells = [fmt(S[t]["round_cpu_pct"], 3) for t in TARGETS]
    add("| CPU during a round (no keys), % of a core | " + " | ".join(cells) + " | "
        + " | ".join(ratio_cells(raw, "round_cpu_pct", ("floor", "tuxtype"))) + " | ≤ 1.0 × floor 20 Hz and ≤ 1.5 × tuxtype |")
    cells = [fmt(S[t]["round_switches_per_s"], 0) for t in TARGETS]
    add("| Context switches a second in a round, all threads | " + " | ".join(cells) + " | "
        + " | ".join(ratio_cells(raw, "round_switches_per_s", ("floor", "tuxtype"))) + " | one wake-up a frame |")
    add("")
    add("Logging off, read from the scheduler's account of every thread (`/proc/PID/task/*/schedstat`; the")
    add("context switches, voluntary and involuntary, from `/proc/PID/task/*/status`) over")
    add("20 s that start a second after the round is seen to move; nothing else talks to the X server meanwhile.")
    add("The floor's round is `floor --round`, the same window with its label moved every 50 ms; tuxtype's is")
    add("Fish Cascade, Easy, the first word list, started from its menus with Return.")
    add("")
    add("## Key to frame, timing")
    add("")
    add("| Figure | kesu | kesu130 | Target |")
    add("|---|---|---|---|")
    lat = {t: stats(pooled(raw, t, "latency_ms")) for t in OURS}
    keys = {t: sum(r.get("keys") or 0 for r in raw if r["target"] == t) for t in OURS}
    add(f"| Key to end of the frame showing its hit, ms (all hits of all runs) | {fmt(lat['kesu'], 2)}, {lat['kesu']['n'] if lat['kesu'] else 0} hits of {keys['kesu']} keys | {fmt(lat['kesu130'], 2)}, {lat['kesu130']['n'] if lat['kesu130'] else 0} hits of {keys['kesu130']} keys | median < 2 ms |")
    p95 = {}
    for t in OURS:
        v = sorted(pooled(raw, t, "latency_ms"))
        p95[t] = f"{v[int(0.95 * (len(v) - 1))]:.2f}" if v else "–"
    add(f"| Key to frame, 95th percentile, ms | {p95['kesu']} | {p95['kesu130']} | |")
    rounds = {t: stats(pooled(raw, t, "round_err_ms")) for t in OURS}
    add(f"| Round (Begin to the countdown's last tick) minus 30 s / 33 s, ms | {fmt(rounds['kesu'], 1)} | {fmt(rounds['kesu130'], 1)} | within ±30 ms |")
    tr = {t: [x for r in raw if r["target"] == t for x in (r.get("transitions") or [])] for t in OURS}
    cell = {}
    for t in OURS:
        if tr[t]:
            ms = stats([x["ms"] for x in tr[t]])
            nominal = stats([x["nominal_ms"] for x in tr[t]])
            ratio = stats([x["ms"] / x["nominal_ms"] for x in tr[t] if x["nominal_ms"]])
            cell[t] = f"{fmt(ms, 0)} for {fmt(nominal, 0)} nominal; ratio {fmt(ratio, 3)}"
        else:
            cell[t] = "–"
    add(f"| First stage transition: first to last animationTimer tick, ms, against (ticks − 1) × 8 ms | {cell['kesu']} | {cell['kesu130']} | |")
    end_cells = {}
    for t in OURS:
        per_click = {}
        for r in raw:
            if r["target"] == t:
                for i, v in enumerate(r.get("ending_ms") or []):
                    per_click.setdefault(i, []).append(v)
        end_cells[t] = "; ".join(f"click {i + 1}: {fmt(stats(v), 0)}" for i, v in sorted(per_click.items())) or "–"
    add(f"| Ending: click to the last frame of its loop, ms | {end_cells['kesu']} | {end_cells['kesu130']} | |")
    add("")
    add(f"These come from the play processes (the first {play_runs} runs), with every `kelvaro.*` log category on.")
    add("")
    for rec in (r for r in raw if r["phase"] == "soak"):
        add("## Memory over a long session")
        add("")
        n = len(rec["games"])
        add(f"One {rec['target']} playing {n} short game{'s' if n != 1 else ''} back to back (`bench/soak.py`): each is")
        add("Begin, a few letters typed (one more each game, from 1 to 25), the stage-0 round run out, its boxes answered")
        add("(the verdict, Game Over, the name when the total places) and the ranking's slides ended; then")
        add("`/proc/PID/status` is read. A figure, not a target.")
        add("")
        add(soak.table(rec))
        add("")
    return "\n".join(lines)


def write_csvs(raw, results):
    os.makedirs(results, exist_ok=True)
    with open(os.path.join(results, "runs.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["target", "run", "phase"] + FIELDS)
        for r in raw:
            if r["phase"] == "soak":
                continue  # soak.csv
            w.writerow([r["target"], r["run"], r["phase"]]
                       + [f"{r[k]:.3f}" if isinstance(r.get(k), float) else r.get(k, "") for k in FIELDS])
    with open(os.path.join(results, "latency.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["target", "run", "key_to_frame_ms"])
        for r in raw:
            for v in r.get("latency_ms") or []:
                w.writerow([r["target"], r["run"], f"{v:.3f}"])
    with open(os.path.join(results, "timing.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["target", "run", "what", "ticks", "measured_ms", "nominal_ms"])
        for r in raw:
            for v in r.get("round_err_ms") or []:
                n = 33 if r["target"] == "kesu130" else 30
                w.writerow([r["target"], r["run"], "round", n, f"{n * 1000 + v:.3f}", n * 1000])
            for tr in r.get("transitions") or []:
                w.writerow([r["target"], r["run"], "transition", tr["ticks"], f"{tr['ms']:.3f}", tr["nominal_ms"]])
            for i, v in enumerate(r.get("ending_ms") or []):
                w.writerow([r["target"], r["run"], f"ending click {i + 1}", "", f"{v:.3f}", ""])


def write_soak_csv(raw, results):
    soaks = [r for r in raw if r["phase"] == "soak"]
    if not soaks:
        return
    with open(os.path.join(results, "soak.csv"), "w", newline="") as f:
        w = csv.writer(f)
        fields = ["vmrss_mb", "vmhwm_mb", "rss_anon_mb", "rss_file_mb"]
        w.writerow(["target", "game"] + fields)
        for r in soaks:
            for g in ([dict(r["start"], game=0)] if r.get("start") else []) + r["games"]:
                w.writerow([r["target"], g["game"]] + [f"{g[k]:.3f}" for k in fields])


def write(raw, out, runs, play_runs, quick, session, measured_at=None, when=None, measured_on=None):
    """RESULTS.md: the generated tables, then (for a full run) the notes kept by hand in NOTES.md, once."""
    write_csvs(raw, os.path.join(out, "results"))
    write_soak_csv(raw, os.path.join(out, "results"))
    text = tables(raw, runs, play_runs, quick, session, measured_at, when, measured_on)
    notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "NOTES.md")
    if os.path.exists(notes) and not quick:
        with open(notes) as f:
            text += "\n" + f.read()
    with open(os.path.join(out, "RESULTS.md"), "w") as f:
        f.write(text.rstrip("\n") + "\n")
    print(text)


if __name__ == "__main__":
    import json
    import sys
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, "results", "raw.json")) as f:
        raw = json.load(f)
    with open(os.path.join(out, "results", "meta.json")) as f:
        meta = json.load(f)
    # Written again later, perhaps elsewhere: the machine is the one the figures were taken on.
    write(raw, out, meta["runs"], meta["play_runs"], meta["quick"], meta["session"], meta.get("commit"),
          meta.get("when"), meta.get("machine"))
