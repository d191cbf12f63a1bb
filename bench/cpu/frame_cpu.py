"""CPU per paced frame of a running program, split by process, thread and
library: the measuring half of scripts/profile and scripts/bench-cpu.

A measured program prints a line when it has finished frame N (the host's
`resources: phase=frame-N` with --report-every, the swap pacer's
`frame: N`). At the first mark the CPU time of every thread of every process
that belongs to the run is read from /proc (schedstat: nanoseconds on a
CPU; stat: user and kernel ticks), and again at the last one; the
difference over the frames between the marks is the CPU per frame, so that
start-up and shutdown cancel. With perf, the same window is sampled
(`perf record -e cpu-clock`) and split by library.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
from dataclasses import dataclass, field

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


@dataclass
class ThreadTimes:
    name: str
    runtime_ns: int
    user_ticks: int
    system_ticks: int


@dataclass
class Snapshot:
    at: float  # monotonic seconds
    threads: dict = field(default_factory=dict)  # (pid, tid) -> ThreadTimes
    process_names: dict = field(default_factory=dict)  # pid -> comm


def read_file(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def stat_fields(text):
    # The name in parentheses may hold spaces; the fields after it don't.
    close = text.rindex(")")
    return text[text.index("(") + 1 : close], text[close + 2 :].split()


def thread_times(pid, tid):
    base = f"/proc/{pid}/task/{tid}"
    stat = read_file(f"{base}/stat")
    sched = read_file(f"{base}/schedstat")
    if stat is None or sched is None:
        return None
    name, rest = stat_fields(stat)
    # rest[0] is field 3 (state); utime and stime are fields 14 and 15.
    return ThreadTimes(name, int(sched.split()[0]), int(rest[11]), int(rest[12]))


def session_of(pid):
    stat = read_file(f"/proc/{pid}/stat")
    if stat is None:
        return None
    return int(stat_fields(stat)[1][3])


def wineserver_of(prefix):
    """The wineserver serving `prefix`: its working directory is the server
    directory named after the prefix's device and inode."""
    try:
        st = os.stat(prefix)
    except OSError:
        return None
    wanted = f"server-{st.st_dev:x}-{st.st_ino:x}"
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            cwd = os.readlink(f"/proc/{entry}/cwd")
        except OSError:
            continue
        if os.path.basename(cwd) == wanted:
            return int(entry)
    return None


def run_processes(session, prefix):
    pids = [int(e) for e in os.listdir("/proc") if e.isdigit() and session_of(int(e)) == session]
    if prefix:
        server = wineserver_of(prefix)
        if server is not None and server not in pids:
            pids.append(server)
    return pids


def snapshot(pids):
    shot = Snapshot(time.monotonic())
    for pid in pids:
        try:
            tids = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        comm = read_file(f"/proc/{pid}/comm")
        if comm is None:
            continue
        shot.process_names[pid] = comm.strip()
        for tid in tids:
            times = thread_times(pid, int(tid))
            if times is not None:
                shot.threads[(pid, int(tid))] = times
    return shot


@dataclass
class Window:
    frames: int
    seconds: float
    # Per process (its name) and per thread group: CPU nanoseconds, and user
    # and kernel ticks, over the window.
    processes: dict
    threads: dict  # (process name, thread group) -> [ns, user, system, count]
    libraries: list = field(default_factory=list)  # (library group, share 0..1)
    thread_libraries: list = field(default_factory=list)  # (thread group, library group, share)
    samples: int = 0
    output: str = ""


def thread_group(name):
    """llvmpipe-0 ... llvmpipe-14 are one group: Mesa's rasteriser threads.
    Wine's own threads keep the process's name."""
    return re.sub(r"[-:]?\d+$", "", name) or name


def difference(first, last, frames):
    processes = {}
    threads = {}
    for key, end in last.threads.items():
        begin = first.threads.get(key)
        ns = end.runtime_ns - (begin.runtime_ns if begin else 0)
        user = end.user_ticks - (begin.user_ticks if begin else 0)
        system = end.system_ticks - (begin.system_ticks if begin else 0)
        process = last.process_names.get(key[0], "?")
        p = processes.setdefault(process, [0, 0, 0])
        p[0] += ns
        p[1] += user
        p[2] += system
        group = "main thread" if key[0] == key[1] else thread_group(end.name)
        t = threads.setdefault((process, group), [0, 0, 0, 0])
        t[0] += ns
        t[1] += user
        t[2] += system
        t[3] += 1
    return Window(frames, last.at - first.at, processes, threads)


LIBRARY_GROUPS = [
    (re.compile(r"^glomera\.dll$"), "module (glomera.dll)"),
    (re.compile(r"^glomera-host\.exe$"), "host (glomera-host.exe)"),
    (re.compile(r"^(d3d9|wined3d|d3dx9_\d+)\.dll$"), "Wine Direct3D (d3d9, wined3d, d3dx9)"),
    (re.compile(r"^\[JIT\]|^//anon|^\[unknown\]$|^perf-\d+\.map$"), "Mesa llvmpipe, generated code"),
    (re.compile(r"^(swrast_dri|kms_swrast_dri)\.so|^libgallium|^libLLVM|^libGL|^libglapi|^libEGL"),
     "Mesa llvmpipe, library"),
    (re.compile(r"^\[kernel|^\[vdso"), "kernel (with vdso)"),
    (re.compile(r"\.(dll|exe|drv)$|^(ntdll|win32u|winex11|opengl32|user32|gdi32)\.so|^wine"), "Wine, other"),
    (re.compile(r"^lavalite$"), "lavalite"),
]


def library_group(dso):
    for pattern, group in LIBRARY_GROUPS:
        if pattern.search(dso):
            return group
    return "system libraries (libc, X11, ...)"


def image_ranges(pid):
    """(start, end, file name) of every Windows image in the process. Wine
    copies the sections of an image whose file alignment is below a page
    (mingw's are) into anonymous memory, where perf sees no file: their
    samples are told by address instead, by the span from the image's
    first mapped page to its last."""
    spans = {}
    for line in (read_file(f"/proc/{pid}/maps") or "").splitlines():
        parts = line.split()
        if len(parts) < 6 or not re.search(r"\.(dll|exe)$", parts[5], re.IGNORECASE):
            continue
        start, end = (int(x, 16) for x in parts[0].split("-"))
        name = os.path.basename(parts[5])
        low, high = spans.get(name, (start, end))
        spans[name] = (min(low, start), max(high, end))
    return [(low, high, name) for name, (low, high) in spans.items()]


SAMPLE = re.compile(r"^\s*(.+?)\s+(\d+)\s+([0-9a-f]+)\s+\((.*)\)\s*$")


def split_by_library(data, window, images):
    """Shares of the samples by library and by thread and library."""
    out = subprocess.run(["perf", "script", "-i", data, "-F", "comm,tid,ip,dso"],
                         capture_output=True, text=True, errors="replace").stdout
    libraries = {}
    pairs = {}
    total = 0
    for line in out.splitlines():
        found = SAMPLE.match(line)
        if not found:
            continue
        comm, ip, dso = found.group(1), int(found.group(3), 16), found.group(4)
        if not dso.startswith(("[", "//")):
            dso = os.path.basename(dso)
        for low, high, name in images:
            if low <= ip < high:
                dso = name
                break
        group = library_group(dso)
        libraries[group] = libraries.get(group, 0) + 1
        key = (thread_group(comm), group)
        pairs[key] = pairs.get(key, 0) + 1
        total += 1
    if total == 0:
        return
    window.libraries = sorted(((g, n / total) for g, n in libraries.items()), key=lambda kv: -kv[1])
    window.thread_libraries = sorted(((t, l, n / total) for (t, l), n in pairs.items()), key=lambda x: -x[2])
    window.samples = total


def perf_usable():
    if shutil.which("perf") is None:
        return False
    return subprocess.run(["perf", "record", "-e", "cpu-clock", "-o", "/dev/null", "--", "true"],
                          capture_output=True).returncode == 0


def end_session(session):
    try:
        os.killpg(session, signal.SIGTERM)
    except ProcessLookupError:
        pass


def measure(command, env, mark, first_frame, last_frame, target, prefix=None, perf=False, timeout=600):
    """Runs `command` in its own session and measures frames first_frame to
    last_frame. `mark` turns an output line into the frame number it marks
    (or None); `target` is the name (comm) of the process that draws, the one
    perf samples. The program must go on drawing for a little while after
    the last mark: the threads of a process that has ended are gone from
    /proc, and their time with them."""
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors="replace", start_new_session=True)
    output = []
    first = last = None
    perf_proc = None
    perf_data = None
    images = []
    # A run that hangs, silent, is ended after `timeout` seconds.
    watchdog = threading.Timer(timeout, end_session, [proc.pid])
    watchdog.start()
    try:
        for line in proc.stdout:
            output.append(line)
            frame = mark(line)
            if frame is None:
                continue
            if frame == first_frame:
                pids = run_processes(proc.pid, prefix)
                first = snapshot(pids)
                if perf:
                    drawing = [p for p in pids if first.process_names.get(p) == target]
                    if drawing:
                        images = image_ranges(drawing[0])
                        descriptor, perf_data = tempfile.mkstemp(prefix="glomera-perf-", suffix=".data")
                        os.close(descriptor)
                        perf_proc = subprocess.Popen(
                            ["perf", "record", "-q", "-e", "cpu-clock", "-F", "999", "-p", str(drawing[0]),
                             "-o", perf_data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elif frame == last_frame and first is not None:
                last = snapshot(list(first.process_names))
                if perf_proc:
                    perf_proc.send_signal(signal.SIGINT)
                    perf_proc.wait()
                    perf_proc = None
        proc.wait()
    finally:
        watchdog.cancel()
        if proc.poll() is None:
            end_session(proc.pid)
            proc.wait()
        if perf_proc:
            perf_proc.send_signal(signal.SIGINT)
            perf_proc.wait()
    text = "".join(output)
    if first is None or last is None:
        if perf_data and os.path.exists(perf_data):
            os.remove(perf_data)
        raise RuntimeError(f"the run did not reach frame {last_frame}; it printed:\n{text[-3000:]}")
    window = difference(first, last, last_frame - first_frame)
    window.output = text
    if perf_data:
        split_by_library(perf_data, window, images)
        os.remove(perf_data)
    return window


def process_ms_per_frame(window, name):
    ns = window.processes.get(name, [0, 0, 0])[0]
    return ns / 1e6 / window.frames
