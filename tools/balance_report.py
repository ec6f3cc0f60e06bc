#!/usr/bin/python3
"""Draws the bot's balance figures as pictures and one page that shows them.

    tools/balance_report.py DIR [--before OLD_DIR] [--title TEXT]

DIR holds what `daymerge --autoplay --runs N --strategy S --report DIR` wrote: one
`runs-*.jsonl` per strategy (and variant), one JSON line per run. The pictures (PNG) and
`index.html` are written into DIR. With `--before`, the runs of another report (the same
strategies on older content) are drawn beside these, in grey.

The badge list and the stat thresholds are read from the packaged resources (DAYMERGE_RESOURCES
when set, as the game does). Needs matplotlib: Debian's python3-matplotlib (`/usr/bin/python3`).
"""

import argparse
import html
import json
import math
import os
import statistics
import sys
from collections import defaultdict
from pathlib import Path

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:  # pragma: no cover - told to the person running it
    sys.exit("balance_report.py needs matplotlib: apt-get install python3-matplotlib, and run it with /usr/bin/python3")

# The badges and the stat thresholds come from the resources the runs played, as the game finds them.
RESOURCES = Path(os.environ.get("DAYMERGE_RESOURCES") or Path(__file__).resolve().parent.parent / "resources")
STRATEGIES = ["cheapest", "badges", "random"]
STRATEGY_COLOURS = {"cheapest": "#d9822b", "badges": "#3c8dbc", "random": "#5aa469"}
VARIANT_COLOURS = {"Relaxed": "#5aa469", "Paced": "#c0504d", "Default": "#8064a2"}
STATS = ["Happiness", "Health", "Comfort", "Mental"]
STAT_COLOURS = {"Happiness": "#e3a21a", "Health": "#d9534f", "Comfort": "#3c8dbc", "Mental": "#8064a2"}
BEFORE = "#9a9a9a"


def read_runs(folder):
    """Every run of the report's JSON lines files, in file order."""
    runs = []
    files = sorted(Path(folder).glob("runs-*.jsonl"))
    if not files:
        sys.exit(f"balance_report.py: no runs-*.jsonl in {folder} (make them with daymerge --autoplay --report)")
    for path in files:
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip():
                continue
            try:
                run = json.loads(line)
            except json.JSONDecodeError as e:
                sys.exit(f"balance_report.py: {path}:{number}: not a JSON line ({e})")
            if not isinstance(run, dict) or "eventTaps" not in run:
                sys.exit(f"balance_report.py: {path}:{number}: not a run of the bot")
            run.setdefault("strategy", "cheapest")
            runs.append(run)
    return runs


def read_json(path, fallback):
    try:
        return json.loads(Path(path).read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return fallback


def badge_names():
    """The badges in the order of the badge settings (the phone's collection)."""
    settings = read_json(RESOURCES / "Settings" / "BadgeSettings.json", {})
    return [entry["_badgeId"] for entry in settings.get("_badgeSettingsDataList", []) if "_badgeId" in entry]


def stat_thresholds():
    layout = read_json(RESOURCES / "Settings" / "GameLayout.json", {})
    numbers = layout.get("numbers", {})
    return numbers.get("stat.midValue", 0.33), numbers.get("stat.highValue", 0.66)


def by(runs, key):
    groups = defaultdict(list)
    for run in runs:
        groups[key(run)].append(run)
    return groups


def ordered_strategies(runs):
    present = {run["strategy"] for run in runs}
    return [s for s in STRATEGIES if s in present] + sorted(present - set(STRATEGIES))


def percentile(values, q):
    values = sorted(values)
    if not values:
        return math.nan
    k = (len(values) - 1) * q
    lo, hi = math.floor(k), math.ceil(k)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def per_event(runs, field):
    """Lists of a per-event figure, one list per event, over the runs that got that far."""
    columns = defaultdict(list)
    for run in runs:
        for i, value in enumerate(run.get(field, [])):
            if value is not None:
                columns[i].append(value)
    return [columns[i] for i in range(len(columns))]


def walls(medians):
    """From the sixth event on: the limit max(2 M, M + 6), M the median of the five before."""
    rows = []
    for i in range(5, len(medians)):
        before = statistics.median(medians[i - 5 : i])
        limit = max(2 * before, before + 6)
        rows.append((i + 1, medians[i], limit, medians[i] <= limit))
    return rows


def save(fig, folder, name):
    fig.tight_layout()
    fig.savefig(Path(folder) / name, dpi=110)
    plt.close(fig)
    return name


def draw_taps_per_event(runs, before, folder):
    strategies = ordered_strategies(runs)
    fig, axes = plt.subplots(len(strategies), 1, figsize=(10, 3.2 * len(strategies)), sharex=True, squeeze=False)
    for ax, strategy in zip(axes[:, 0], strategies):
        columns = per_event([r for r in runs if r["strategy"] == strategy], "eventTaps")
        x = list(range(1, len(columns) + 1))
        med = [statistics.median(c) for c in columns]
        ax.fill_between(x, [min(c) for c in columns], [max(c) for c in columns], color=STRATEGY_COLOURS.get(strategy),
                        alpha=0.15, label="lowest to highest")
        ax.fill_between(x, [percentile(c, 0.25) for c in columns], [percentile(c, 0.75) for c in columns],
                        color=STRATEGY_COLOURS.get(strategy), alpha=0.35, label="middle half")
        ax.plot(x, med, color=STRATEGY_COLOURS.get(strategy), marker="o", markersize=3, label="median")
        limits = walls(med)
        ax.step([row[0] for row in limits], [row[2] for row in limits], where="mid", color="#c0392b", linewidth=0.8,
                linestyle=":", label="wall limit")
        if before:
            old = per_event([r for r in before if r["strategy"] == strategy], "eventTaps")
            if old:
                ax.plot(range(1, len(old) + 1), [statistics.median(c) for c in old], color=BEFORE, linestyle="--",
                        label="median before")
        ax.set_title(f"Taps per event: {strategy} ({sum(r['strategy'] == strategy for r in runs)} runs)")
        ax.set_ylabel("generator taps")
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left", fontsize=8)
    axes[-1, 0].set_xlabel("event")
    axes[-1, 0].set_xticks(range(1, 31))
    return save(fig, folder, "taps_per_event.png")


def energy_curve(run, grid):
    """The run's energy at each time of the grid (nothing after the run's end)."""
    trace = run.get("energyTrace", [])
    values, j, current = [], 0, trace[0][1] if trace else math.nan
    end = run.get("gameSeconds", 0)
    for t in grid:
        while j < len(trace) and trace[j][0] <= t:
            current = trace[j][1]
            j += 1
        values.append(current if t <= end else math.nan)
    return values


def draw_energy(runs, folder):
    variants = sorted({r["variant"] for r in runs})
    fig, axes = plt.subplots(1, len(variants), figsize=(6 * len(variants), 4), squeeze=False)
    longest = max((r.get("gameSeconds", 0) for r in runs), default=1)
    grid = [longest * i / 200 for i in range(201)]
    for ax, variant in zip(axes[0], variants):
        for strategy in ordered_strategies(runs):
            group = [r for r in runs if r["variant"] == variant and r["strategy"] == strategy and r.get("energyTrace")]
            if not group:
                continue
            curves = [energy_curve(r, grid) for r in group]
            med, lo, hi = [], [], []
            for i in range(len(grid)):
                alive = [c[i] for c in curves if not math.isnan(c[i])]
                # Only while at least half the runs are still going.
                ok = len(alive) * 2 >= len(curves)
                med.append(statistics.median(alive) if ok else math.nan)
                lo.append(percentile(alive, 0.1) if ok else math.nan)
                hi.append(percentile(alive, 0.9) if ok else math.nan)
            colour = STRATEGY_COLOURS.get(strategy)
            ax.fill_between(grid, lo, hi, color=colour, alpha=0.15)
            ax.plot(grid, med, color=colour, label=f"{strategy} median (band: 10 to 90 %)")
        ax.set_title(f"Energy over a run: {variant}")
        ax.set_xlabel("game seconds")
        ax.set_ylabel("energy")
        ax.set_ylim(bottom=0)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    return save(fig, folder, "energy.png")


def grouped_boxes(ax, runs, field, title, ylabel):
    labels, data, colours = [], [], []
    for strategy in ordered_strategies(runs):
        for variant in sorted({r["variant"] for r in runs}):
            values = [r[field] for r in runs if r["strategy"] == strategy and r["variant"] == variant]
            if values:
                labels.append(f"{strategy}\n{variant}")
                data.append(values)
                colours.append(VARIANT_COLOURS.get(variant, "#888888"))
    boxes = ax.boxplot(data, patch_artist=True)
    ax.set_xticks(range(1, len(labels) + 1))
    ax.set_xticklabels(labels, fontsize=8)
    for patch, colour in zip(boxes["boxes"], colours):
        patch.set_facecolor(colour)
        patch.set_alpha(0.5)
    ax.set_title(title)
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3, axis="y")


def draw_refills(runs, folder):
    fig, ax = plt.subplots(figsize=(8, 4))
    grouped_boxes(ax, runs, "refills", "Presses of the refill button per run", "presses")
    return save(fig, folder, "refills.png")


def draw_run_length(runs, folder):
    fig, axes = plt.subplots(1, 2, figsize=(13, 4))
    grouped_boxes(axes[0], runs, "taps", "Generator taps per run", "taps")
    grouped_boxes(axes[1], runs, "gameSeconds", "Game seconds per run", "seconds")
    return save(fig, folder, "run_length.png")


def badge_shares(runs, names):
    shares = {}
    for strategy in ordered_strategies(runs):
        group = [r for r in runs if r["strategy"] == strategy]
        shares[strategy] = [sum(name in r["badges"] for r in group) / len(group) for name in names]
    return shares


def draw_badges(runs, before, folder, names):
    shares = badge_shares(runs, names)
    fig, ax = plt.subplots(figsize=(10, 0.42 * len(names) + 1.5))
    height = 0.8 / max(1, len(shares))
    for k, (strategy, values) in enumerate(shares.items()):
        ax.barh([i + k * height for i in range(len(names))], values, height=height,
                color=STRATEGY_COLOURS.get(strategy), label=strategy)
    if before:
        old = badge_shares(before, names)
        best = [max(values[i] for values in old.values()) for i in range(len(names))]
        ax.scatter(best, [i + 0.4 - height / 2 for i in range(len(names))], marker="|", s=200, color=BEFORE,
                   label="best strategy before", zorder=3)
    ax.set_yticks([i + 0.4 - height / 2 for i in range(len(names))])
    ax.set_yticklabels(names)
    ax.invert_yaxis()
    ax.set_xlim(0, 1)
    ax.set_xlabel("share of runs that earned the badge")
    ax.set_title("Badges earned, per strategy")
    ax.grid(alpha=0.3, axis="x")
    ax.legend(fontsize=8, loc="lower right")
    return save(fig, folder, "badges.png")


def draw_choices(runs, folder):
    fig, axes = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    for strategy in ordered_strategies(runs):
        group = [r for r in runs if r["strategy"] == strategy]
        length = max(len(r["choices"]) for r in group)
        share = [sum(len(r["choices"]) > i and r["choices"][i] == "A" for r in group) /
                 max(1, sum(len(r["choices"]) > i for r in group)) for i in range(length)]
        axes[0].plot(range(1, length + 1), share, marker="o", markersize=3, color=STRATEGY_COLOURS.get(strategy),
                     label=strategy)
    axes[0].axhline(0.5, color="#777777", linewidth=0.8)
    axes[0].set_ylim(-0.05, 1.05)
    axes[0].set_ylabel("share of runs choosing A")
    axes[0].set_title("Which side the bots took")
    axes[0].legend(fontsize=8)
    axes[0].grid(alpha=0.3)

    cheapest = [r for r in runs if r["strategy"] == "cheapest" and r.get("choiceCosts")] or \
        [r for r in runs if r.get("choiceCosts")]
    costs = defaultdict(lambda: ([], []))
    for run in cheapest:
        for i, pair in enumerate(run["choiceCosts"]):
            for side in (0, 1):
                if pair[side] is not None:
                    costs[i][side].append(pair[side])
    x = sorted(costs)
    for side, colour in ((0, "#d9822b"), (1, "#3c8dbc")):
        axes[1].plot([i + 1 for i in x], [statistics.median(costs[i][side]) if costs[i][side] else math.nan for i in x],
                     marker="o", markersize=3, color=colour, label="choice " + "AB"[side])
    axes[1].set_ylabel("taps still needed (median)")
    axes[1].set_title("What each side costs when the event shows (the bot's estimate from the board)")
    axes[1].set_xlabel("event")
    axes[1].set_xticks(range(1, 31))
    axes[1].legend(fontsize=8)
    axes[1].grid(alpha=0.3)
    return save(fig, folder, "choices.png")


def draw_stats(runs, folder):
    mid, high = stat_thresholds()
    fig, axes = plt.subplots(2, 2, figsize=(12, 7), sharex=True, sharey=True)
    for ax, stat in zip(axes.flat, STATS):
        for strategy in ordered_strategies(runs):
            series = [r["statsPerEvent"][stat] for r in runs if r["strategy"] == strategy and r.get("statsPerEvent")]
            if not series:
                continue
            columns = [[0.35] * len(series)] + [[s[i] for s in series if len(s) > i] for i in range(max(map(len, series)))]
            x = list(range(len(columns)))
            colour = STRATEGY_COLOURS.get(strategy)
            ax.fill_between(x, [min(c) for c in columns], [max(c) for c in columns], color=colour, alpha=0.12)
            ax.plot(x, [statistics.median(c) for c in columns], color=colour, label=f"{strategy} median")
        ax.axhline(mid, color="#c0392b", linestyle=":", linewidth=1, label=f"red below {mid}")
        ax.axhline(high, color="#27ae60", linestyle=":", linewidth=1, label=f"green above {high}")
        ax.set_title(stat)
        ax.grid(alpha=0.3)
    axes[0, 0].legend(fontsize=7)
    for ax in axes[1]:
        ax.set_xlabel("events completed")
    return save(fig, folder, "stats.png")


def summary_rows(runs):
    rows = []
    for strategy in ordered_strategies(runs):
        for variant in sorted({r["variant"] for r in runs}):
            group = [r for r in runs if r["strategy"] == strategy and r["variant"] == variant]
            if not group:
                continue
            rows.append([strategy, variant, len(group), sum(r["finished"] for r in group),
                         statistics.median(r["taps"] for r in group), statistics.median(r["refills"] for r in group),
                         statistics.median(r["gameSeconds"] for r in group),
                         statistics.median(len(r["badges"]) for r in group)])
    return rows


def table(head, rows):
    cells = "".join(f"<th>{html.escape(str(h))}</th>" for h in head)
    body = "".join("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in row) + "</tr>" for row in rows)
    return f"<table><tr>{cells}</tr>{body}</table>"


def fmt(value):
    return f"{value:g}" if isinstance(value, float) else str(value)


def write_page(folder, runs, before, pictures, names, title):
    parts = [f"<h1>{html.escape(title)}</h1>",
             f"<p>{len(runs)} runs of the bot"
             + (f", beside {len(before)} runs of the earlier content (grey)" if before else "") + ".</p>"]
    parts.append("<h2>Runs</h2>" + table(
        ["strategy", "variant", "runs", "finished", "median taps", "median refills", "median game seconds",
         "median badges"], [[fmt(c) for c in row] for row in summary_rows(runs)]))

    wall_rows = []
    for strategy in ordered_strategies(runs):
        medians = [statistics.median(c) for c in per_event([r for r in runs if r["strategy"] == strategy], "eventTaps")]
        bad = [row for row in walls(medians) if not row[3]]
        wall_rows.append([strategy, "none" if not bad else ", ".join(f"event {e}: {m:g} > {lim:g}" for e, m, lim, _ in bad),
                          f"{max(medians):g} (event {medians.index(max(medians)) + 1})" if medians else "-"])
    parts.append("<h2>Walls</h2><p>From the sixth event on, an event's median taps above the larger of twice the "
                 "median of the five events before it and that median plus six.</p>"
                 + table(["strategy", "walls", "highest median"], wall_rows))

    shares = badge_shares(runs, names)
    parts.append("<h2>Badges</h2>" + table(
        ["badge"] + list(shares) + ["earned by some strategy"],
        [[name] + [f"{values[i]:.0%}" for values in shares.values()] + ["yes" if any(v[i] > 0 for v in shares.values())
                                                                       else "NO"]
         for i, name in enumerate(names)]))
    for picture, caption in pictures:
        parts.append(f"<h2>{html.escape(caption)}</h2><img src=\"{html.escape(picture)}\" alt=\"{html.escape(caption)}\">")
    style = ("body{font-family:sans-serif;margin:2em;max-width:1100px;color:#333}img{max-width:100%;"
             "border:1px solid #ddd}table{border-collapse:collapse;margin:0.5em 0}td,th{border:1px solid #ccc;"
             "padding:3px 8px;text-align:left;font-size:90%}th{background:#f3efe6}")
    page = (f"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{html.escape(title)}</title>"
            f"<style>{style}</style></head><body>{''.join(parts)}</body></html>\n")
    (Path(folder) / "index.html").write_text(page, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description="Draws the bot's balance report.")
    parser.add_argument("folder", help="the folder daymerge --report wrote")
    parser.add_argument("--before", help="a report of the earlier content, drawn beside in grey")
    parser.add_argument("--title", default="Daymerge balance report")
    args = parser.parse_args()
    runs = read_runs(args.folder)
    before = read_runs(args.before) if args.before else []
    names = badge_names() or sorted({b for r in runs for b in r["badges"]})
    pictures = [
        (draw_taps_per_event(runs, before, args.folder), "Taps per event (median and spread)"),
        (draw_choices(runs, args.folder), "Sides taken and what they cost"),
        (draw_badges(runs, before, args.folder, names), "Badges earned per strategy"),
        (draw_energy(runs, args.folder), "Energy over a run"),
        (draw_refills(runs, args.folder), "Refills"),
        (draw_run_length(runs, args.folder), "Run length"),
        (draw_stats(runs, args.folder), "Stats over a run"),
    ]
    write_page(args.folder, runs, before, pictures, names, args.title)
    print(f"{Path(args.folder) / 'index.html'}: {len(pictures)} pictures from {len(runs)} runs")


if __name__ == "__main__":
    main()
