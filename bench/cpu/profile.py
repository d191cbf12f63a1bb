"""scripts/profile: where the CPU of one paced glomera run goes."""

import argparse
import os
import sys

import frame_cpu
import runs

def print_window(title, window, drawing):
    frames = window.frames
    ms = lambda ns: ns / 1e6 / frames  # noqa: E731
    tick_ms = 1000.0 / frame_cpu.CLOCK_TICKS
    own = window.processes.get(drawing, [0, 0, 0])
    everything = sum(p[0] for p in window.processes.values())
    print(title)
    print(f"  window: frames {frames} in {window.seconds:.1f} s = {frames / window.seconds:.1f} fps")
    print(f"  CPU per frame: {ms(own[0]):.1f} ms in {drawing} (user {own[1] * tick_ms / frames:.1f}, "
          f"kernel {own[2] * tick_ms / frames:.1f}); {ms(everything):.1f} ms with every process of the run")
    print(f"  by thread (of every process of the run){'ms/frame':>14}")
    rows = sorted(window.threads.items(), key=lambda kv: -kv[1][0])
    for (process, group), (ns, _, _, count) in rows:
        if ms(ns) < 0.05:
            continue
        label = group if count == 1 else f"{group} ({count} threads)"
        if process != drawing:
            label = f"{process}: {label}"
        print(f"    {label:<40}{ms(ns):10.2f}")
    if window.libraries:
        print(f"  by library ({window.samples} perf samples of {drawing})")
        print(f"    {'library':<38}{'share':>6}{'ms/frame':>10}")
        for group, share in window.libraries:
            if share >= 0.001:
                print(f"    {group:<38}{share * 100:5.1f}%{share * ms(own[0]):10.2f}")
        print("  by thread and library (the largest)")
        print(f"    {'thread':<17}{'library':<38}{'share':>6}{'ms/frame':>10}")
        for group, library, share in window.thread_libraries[:14]:
            if share >= 0.002:
                print(f"    {group:<17}{library:<38}{share * 100:5.1f}%{share * ms(own[0]):10.2f}")


def main():
    parser = argparse.ArgumentParser(prog="scripts/profile", description=__doc__)
    parser.add_argument("--preset", default="Classic")
    parser.add_argument("--fps-limit", type=int, default=30, help="the paced rate; 0: the host's display pacing")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--skip", type=int, default=300, help="frames before the window")
    parser.add_argument("--frames", type=int, default=600, help="frames in the window")
    parser.add_argument("--d3d", action="append", default=[], metavar="NAME=VALUE",
                        help="a Direct3D setting of the run's copy of the prefix (repeatable)")
    parser.add_argument("--no-perf", action="store_true", help="no split by library")
    parser.add_argument("--lavalite", action="store_true", help="profile xscreensaver's lavalite instead")
    parser.add_argument("--host", default=runs.HOST,
                        help="another build of glomera-host.exe (with --addon after --: its add-on folder)")
    parser.add_argument("host_options", nargs="*", help="after --: more options for the host")
    args = parser.parse_args()
    perf = not args.no_perf and frame_cpu.perf_usable()
    if not args.no_perf and not perf:
        print("profile: perf record does not work here; no split by library", file=sys.stderr)
    if args.skip <= 0 or args.frames <= 0:
        parser.error("--skip and --frames must be positive")
    if args.lavalite:
        window = runs.measure_lavalite(args.fps_limit, args.size, args.skip, args.frames, perf)
        print_window(f"lavalite at {args.fps_limit} fps, {args.size}", window, "lavalite")
        return
    settings = runs.parse_settings(args.d3d)
    with runs.prefix_with(os.environ["WINEPREFIX"], settings) as prefix:
        window = runs.measure_glomera(args.preset, args.fps_limit, args.size, args.skip, args.frames, prefix,
                                      perf, args.host_options, os.path.abspath(args.host))
    pacing = [line.split("pacing=")[-1].strip() for line in window.output.splitlines() if "pacing=" in line]
    chosen = " ".join(args.d3d) if args.d3d else "the prefix's settings"
    print_window(f"glomera {args.preset}, {args.size}, pacing {pacing[-1] if pacing else '?'}, Direct3D: {chosen}",
                 window, runs.process_name(args.host))


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, ValueError) as error:
        print(f"profile: {error}", file=sys.stderr)
        sys.exit(1)
