"""The measured programs: glomera in the stand-in host under Wine, and
xscreensaver's lavalite paced by the swap pacer; and scratch copies of the
Wine prefix with other Direct3D settings, for measuring a setting on and
off without touching the prefix the scripts use."""

import contextlib
import math
import os
import re
import shutil
import subprocess
import tempfile

import frame_cpu

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HOST = os.path.join(REPO, "build", "windows", "bin", "glomera-host.exe")
WINE_RUN = os.path.join(REPO, "scripts", "wine-run")
LAVALITE = "/usr/libexec/xscreensaver/lavalite"
PACER_SOURCE = os.path.join(REPO, "bench", "cpu", "swap_pacer.c")
PACER = os.path.join(REPO, "build", "bench-cpu", "swap_pacer.so")
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
D3D_KEY = r"HKCU\Software\Wine\Direct3D"

# Marks come every few frames, and the runs go on for as many frames after
# the last mark, so that it is read while every thread still runs.
MARK_EVERY = 10

HOST_MARK = re.compile(r"^resources: phase=frame-(\d+) ")
PACER_MARK = re.compile(r"^frame: (\d+)$")


def marker(pattern):
    def mark(line):
        found = pattern.match(line.strip())
        return int(found.group(1)) if found else None
    return mark


def measure_glomera(preset, fps, size, skip, frames, prefix, perf=False, host_options=(), host=HOST):
    """The host at --fps-limit `fps` (0: the host's own display pacing),
    measured over frames skip to skip + frames."""
    last = skip + frames
    every = math.gcd(skip, last, MARK_EVERY)
    pacing = ["--fps-limit", str(fps)] if fps else []
    command = [WINE_RUN, host, "--preset", preset, "--size", size, *pacing, "--frames", str(last + MARK_EVERY),
               "--report-resources", "--report-every", str(every), *host_options]
    env = dict(os.environ, WINEPREFIX=prefix)
    env.pop("DISPLAY", None)
    return frame_cpu.measure(command, env, marker(HOST_MARK), skip, last, process_name(host), prefix, perf)


def process_name(program):
    """The name Linux gives the process of a Windows program under Wine: the
    file name, cut to 15 characters."""
    return os.path.basename(program)[:15]


def build_pacer():
    if (not os.path.exists(PACER) or os.path.getmtime(PACER) < os.path.getmtime(PACER_SOURCE)):
        os.makedirs(os.path.dirname(PACER), exist_ok=True)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", PACER, PACER_SOURCE, "-ldl"], check=True)
    return PACER


def measure_lavalite(fps, size, skip, frames, perf=False):
    """lavalite in a window of `size`, its swaps paced at `fps`."""
    last = skip + frames
    env = dict(os.environ, LD_PRELOAD=build_pacer(), SWAP_PACER_FPS=str(fps),
               SWAP_PACER_EVERY=str(math.gcd(skip, last, MARK_EVERY)), SWAP_PACER_FRAMES=str(last + MARK_EVERY))
    env.pop("DISPLAY", None)
    # The pacer is loaded into Xvfb too, which never swaps: harmless.
    command = [*XVFB, LAVALITE, "-delay", "0", "-geometry", size]
    return frame_cpu.measure(command, env, marker(PACER_MARK), skip, last, "lavalite", None, perf)


def parse_settings(texts):
    """NAME=VALUE pairs of HKCU\\Software\\Wine\\Direct3D; a whole number is
    a DWORD, anything else a string, and an empty value removes the value
    (Wine's default)."""
    settings = []
    for text in texts:
        name, sep, value = text.partition("=")
        if not sep or not name:
            raise ValueError(f"'{text}' is not NAME=VALUE")
        settings.append((name, value))
    return settings


def write_settings(prefix, settings):
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
    for name, value in settings:
        if value == "":
            command = ["wine", "reg", "delete", D3D_KEY, "/v", name, "/f"]
        elif value.isdigit():
            command = ["wine", "reg", "add", D3D_KEY, "/v", name, "/t", "REG_DWORD", "/d", value, "/f"]
        else:
            command = ["wine", "reg", "add", D3D_KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f"]
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env)


@contextlib.contextmanager
def prefix_with(base, settings):
    """A scratch copy of the prefix `base`, with `settings` written into
    it. Always a copy: its wineserver then serves the measured run alone, and
    the prefix the other scripts share is never touched."""
    scratch = tempfile.mkdtemp(prefix="glomera-prefix-")
    try:
        copy = os.path.join(scratch, "wine")
        subprocess.run(["cp", "-a", base, copy], check=True)
        if settings:
            write_settings(copy, settings)
        yield copy
    finally:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=os.path.join(scratch, "wine")),
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(scratch, ignore_errors=True)
