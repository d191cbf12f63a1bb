"""scripts/bench-cpu: glomera's looks and xscreensaver's lavalite at the
same paced rate, side by side: CPU per frame and its ratio to lavalite's.

The runs take turns (every row once, then every row again, ...), so that a
change in the machine's load falls on all of them alike; each figure is the
median over the rounds, and each ratio the median of the rounds' ratios.
"""

import argparse
import contextlib
import os
import statistics
import sys

import frame_cpu
import runs


def main():
    parser = argparse.ArgumentParser(prog="scripts/bench-cpu", description=__doc__)
    parser.add_argument("--fps", type=int, default=30, help="the paced rate of every run")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--skip", type=int, default=300, help="frames before the measured window")
    parser.add_argument("--frames", type=int, default=600, help="frames in the window")
    parser.add_argument("--looks", default="Classic,Zen", help="glomera's presets, comma-separated")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=VALUE[,NAME=VALUE]",
                        help="also each look in a copy of the prefix with these Direct3D settings (repeatable)")
    args = parser.parse_args()
    if args.fps <= 0 or args.skip <= 0 or args.frames <= 0 or args.rounds <= 0:
        parser.error("--fps, --skip, --frames and --rounds must be positive")
    looks = [look for look in args.looks.split(",") if look]
    variants = [("", [])] + [(v, runs.parse_settings(v.split(","))) for v in args.variant]

    with contextlib.ExitStack() as stack:
        prefixes = {label: stack.enter_context(runs.prefix_with(os.environ["WINEPREFIX"], settings))
                    for label, settings in variants}
        rows = [(f"glomera {look}" + (f", {label}" if label else ""), look, prefixes[label])
                for label, _ in variants for look in looks]
        rows.append(("lavalite", None, None))
        results = {name: [] for name, _, _ in rows}
        for round_number in range(args.rounds):
            for name, look, prefix in rows:
                print(f"bench-cpu: round {round_number + 1} of {args.rounds}: {name}", file=sys.stderr, flush=True)
                if look is None:
                    window = runs.measure_lavalite(args.fps, args.size, args.skip, args.frames)
                    drawing = "lavalite"
                else:
                    window = runs.measure_glomera(look, args.fps, args.size, args.skip, args.frames, prefix)
                    drawing = runs.process_name(runs.HOST)
                everything = sum(p[0] for p in window.processes.values()) / 1e6 / window.frames
                results[name].append((frame_cpu.process_ms_per_frame(window, drawing), everything,
                                      window.frames / window.seconds))

    lavalite = results["lavalite"]
    print(f"CPU per frame at {args.fps} fps, {args.size}, frames {args.skip} to {args.skip + args.frames}, "
          f"median of {args.rounds} rounds")
    print(f"{'what':<34}{'fps':>6}{'ms/frame':>10}{'with X, wine':>14}{'x lavalite':>12}")
    for name, _, _ in rows:
        figures = results[name]
        ratio = statistics.median(f[0] / l[0] for f, l in zip(figures, lavalite))
        print(f"{name:<34}{statistics.median(f[2] for f in figures):6.1f}"
              f"{statistics.median(f[0] for f in figures):10.1f}{statistics.median(f[1] for f in figures):14.1f}"
              f"{ratio:12.2f}")
    print("ms/frame: the drawing process (glomera-host.exe with Wine's and Mesa's threads, or lavalite); "
          "'with X, wine': with Xvfb, the wineserver and Wine's other processes")


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, ValueError) as error:
        print(f"bench-cpu: {error}", file=sys.stderr)
        sys.exit(1)
