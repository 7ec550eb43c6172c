#!/usr/bin/python3
"""Plots frame cost against sprites, rotated sprites and particles.

Runs engine_bench's scaling benchmarks (and the fill limit) three times with
--benchmark_format=json, or reads such a run from --json, and draws the median
CPU ms per frame against N on log-log axes (bars from the least to the most of
the runs): one line per kind and device, the 16.7 ms budget, and where each
median line crosses it, marked and printed; dotted, what the software device's
lines would be at the fill limit (covered screens times its cost). Writes
bench/scaling.png. Needs Debian's python3-matplotlib (tools/scaling-plot
installs it and builds the benchmark first).
"""

import argparse
import json
import math
import os
import subprocess
import sys

BUDGET_MS = 1000.0 / 60.0
KINDS = {"upright_sprites": "upright sprites", "rotated_sprites": "rotated sprites", "particles": "particles"}
DEVICES = {"engine_software": "software device", "null_device": "null device"}
COLOURS = {"upright_sprites": "tab:blue", "rotated_sprites": "tab:orange", "particles": "tab:green"}
STYLES = {"engine_software": "-", "null_device": "--"}
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run_benchmark(binary, repetitions):
    out = subprocess.run(
        [binary, "--benchmark_filter=^(scaling|fill_limit)/", "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}"],
        check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return json.loads(out.stdout)


def median(values):
    v = sorted(values)
    return (v[(len(v) - 1) // 2] + v[len(v) // 2]) / 2


def read_lines(report):
    """{(kind, device): [(n, median ms, least ms, most ms), ...]}, the median
    fill limit in ms (or None), over the runs of each benchmark, and
    {kind: [(n, covered screens), ...]}."""
    runs, fills, covered = {}, [], {}
    for b in report["benchmarks"]:
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        parts = b["name"].split("/")
        ms = b["cpu_time"] * TO_MS[b["time_unit"]]
        if parts[0] == "fill_limit":
            fills.append(ms)
        elif parts[0] == "scaling" and parts[1] in KINDS and parts[2] in DEVICES:
            runs.setdefault((parts[1], parts[2], int(parts[3])), []).append(ms)
            covered.setdefault(parts[1], {})[int(parts[3])] = b.get("covered_screens", 0.0)
    lines = {}
    for (kind, device, n), times in sorted(runs.items()):
        lines.setdefault((kind, device), []).append((n, median(times), min(times), max(times)))
    screens = {kind: sorted(by_n.items()) for kind, by_n in covered.items()}
    return lines, (median(fills) if fills else None), screens


def crossing(points, budget=BUDGET_MS):
    """N where the line first rises through the budget (log-log interpolation);
    'under' if it never reaches it, 'over' if it starts above it."""
    if points[0][1] > budget:
        return "over"
    for (n0, t0, *_), (n1, t1, *_) in zip(points, points[1:]):
        if t0 <= budget < t1:
            f = (math.log(budget) - math.log(t0)) / (math.log(t1) - math.log(t0))
            return math.exp(math.log(n0) + f * (math.log(n1) - math.log(n0)))
    return "under"


def describe(points, cross):
    if cross == "over":
        return f"over {BUDGET_MS:.1f} ms already at {points[0][0]:,}"
    if cross == "under":
        return f"under {BUDGET_MS:.1f} ms up to {points[-1][0]:,} ({points[-1][1]:.2f} ms there)"
    return f"crosses {BUDGET_MS:.1f} ms at N = {cross:,.0f}"


def plot(lines, fill_limit, screens, title_note, out_path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(10, 6.5), dpi=110)
    ax.axhline(BUDGET_MS, color="black", linewidth=1, linestyle=":")
    ax.text(105, BUDGET_MS * 1.08, f"{BUDGET_MS:.1f} ms (60 frames a second)", fontsize=9)
    summary = []
    for kind in KINDS:
        for device in DEVICES:
            points = lines.get((kind, device))
            if not points:
                continue
            ns, ms, least, most = zip(*points)
            cross = crossing(points)
            label, said = f"{KINDS[kind]}, {DEVICES[device]}", describe(points, cross)
            summary.append(f"{label}: {said}")
            spread = [[m - lo for m, lo in zip(ms, least)], [hi - m for m, hi in zip(ms, most)]]
            ax.errorbar(ns, ms, yerr=spread, fmt=STYLES[device], color=COLOURS[kind], marker="o",
                        markersize=4, capsize=3, label=f"{label}: {said}")
            if not isinstance(cross, str):
                ax.plot([cross], [BUDGET_MS], marker="X", markersize=11, color=COLOURS[kind],
                        markeredgecolor="black")
                ax.annotate(f"{cross:,.0f}", (cross, BUDGET_MS), textcoords="offset points",
                            xytext=(6, -14), fontsize=9, color=COLOURS[kind])
    # What the software lines would be if every covered pixel cost what the fill limit's do
    # (upright and rotated sprites cover the same pixels: one line for both).
    ideal = {"upright_sprites": "sprites", "particles": "particles"}
    for kind, points in screens.items() if fill_limit else ():
        if kind not in ideal:
            continue
        at_limit = [(n, fill_limit * c) for n, c in points]
        said = describe(at_limit, crossing(at_limit))
        summary.append(f"{ideal[kind]} at the fill limit: {said}")
        ax.plot(*zip(*at_limit), ":", color=COLOURS[kind], alpha=0.7, linewidth=1.5,
                label=f"{ideal[kind]} at the fill limit (covered screens x {fill_limit:.2f} ms): {said}")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("N on screen (sprites 64 x 64 pt, particles 40 pt)")
    ax.set_ylabel("CPU ms per frame (update, scene, drawing; one core), 1024 x 768")
    title = "Frame cost against what is on screen"
    if fill_limit:
        title += f"\nfill limit here: {fill_limit:.2f} ms a screen of blended pixels"
    if title_note:
        title += f" · {title_note}"
    ax.set_title(title, fontsize=11)
    ax.grid(True, which="both", alpha=0.25)
    ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(out_path)
    return summary


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build"), help="build folder (default: build/)")
    parser.add_argument("--json", help="a saved run of engine_bench --benchmark_format=json instead of a new run")
    parser.add_argument("--repetitions", type=int, default=3, help="runs of each benchmark (default 3)")
    parser.add_argument("--save-json", help="also write the run's JSON here")
    parser.add_argument("--out", default=os.path.join(here, "scaling.png"), help="the PNG (default: bench/scaling.png)")
    args = parser.parse_args()

    if args.json:
        with open(args.json) as f:
            report = json.load(f)
    else:
        binary = os.path.join(args.build, "bench", "engine_bench")
        if not os.access(binary, os.X_OK):
            sys.exit(f"scaling_plot: no {binary}: build the benchmarks first (tools/scaling-plot does)")
        print(f"scaling_plot: running {binary} {args.repetitions} times (about 40 s each)")
        report = run_benchmark(binary, args.repetitions)
    if args.save_json:
        with open(args.save_json, "w") as f:
            json.dump(report, f, indent=1)
    lines, fill_limit, screens = read_lines(report)
    if not lines:
        sys.exit("scaling_plot: the run has no scaling benchmarks")
    try:
        commit = subprocess.run(["git", "-C", root, "rev-parse", "--short", "HEAD"], check=True,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        commit = ""
    note = report.get("context", {}).get("date", "")[:10]
    if commit:
        note = f"{note} at {commit}" if note else commit
    for line in plot(lines, fill_limit, screens, note, args.out):
        print(line)
    print(f"scaling_plot: wrote {args.out}")


if __name__ == "__main__":
    main()
