#!/usr/bin/env python3
"""Start-up natively on Wayland, under weston and under mutter (GNOME's).

Usage: python3 bench/startup_wayland.py BUILD_DIR [--runs N] [--fonts few,many]

For each compositor, headless, on a private XDG_RUNTIME_DIR and a private
session bus, it starts tockwise and the one-label Qt window (empty_window
--label) the same way (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE=wayland,
WAYLAND_DEBUG=client so that the program's own protocol log tells when it
commits its first frame), interleaved, on the font sets of startup.py, and
tockwise again with a stand-in settings portal on the bus that takes every
question and never answers. For every start: exec to the first commit of a
surface with a buffer attached, resident memory and the OpenGL libraries
mapped one second after the exec, the CPU time used by then, and what it
wrote on standard error besides the protocol log. Prints every start, the
medians with 95 % intervals and FIGURE lines for bench/run.sh.
"""
import argparse
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup  # noqa: E402  (the font sets, the private bus, the figures)

GL = re.compile(r"(EGL_mesa|GLX_mesa|libLLVM|libgbm|_dri\.so)")
ATTACH = re.compile(r"wl_surface@(\d+)\.attach\(wl_buffer@")
COMMIT = re.compile(r"wl_surface@(\d+)\.commit\(\)")
RSS_TARGET_MB = 32.5
SILENT_PORTAL_MS = 5.0

SILENT_PORTAL = r'''
from gi.repository import Gio, GLib
held = []
node = Gio.DBusNodeInfo.new_for_xml("""<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method></interface></node>""")
def acquired(connection, name):
    connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0],
                               lambda *a: held.append(a[-1]), None, None)
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                 acquired, lambda *_: print("ready", flush=True), None)
GLib.MainLoop().run()
'''


def start_compositor(name, runtime, env, log):
    socket = f"tw-bench-{name}"
    if name == "weston":
        cmd = ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--width=1280", "--height=1024",
               "--idle-time=0"]
    else:
        cmd = ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x1024",
               f"--wayland-display={socket}"]
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    path = os.path.join(runtime, socket)
    for _ in range(200):
        if os.path.exists(path):
            time.sleep(0.3)
            return proc, socket
        time.sleep(0.05)
    startup.stop(proc)
    startup.fail(f"{name} did not start (see the log)")


def measure(program, env):
    """Exec to the first committed frame, memory, OpenGL, CPU and what was said."""
    t0 = time.monotonic()
    proc = subprocess.Popen(program, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    attached, frame, said, buf = set(), None, [], b""
    fd = proc.stderr.fileno()
    os.set_blocking(fd, False)
    deadline = t0 + 1.0
    while True:
        now = time.monotonic()
        wait = (deadline if frame is not None else t0 + 20) - now
        if wait <= 0:
            break
        r, _, _ = select.select([fd], [], [], wait)
        if not r:
            continue
        chunk = os.read(fd, 65536)
        now = time.monotonic()
        if not chunk:
            break
        buf += chunk
        *lines, buf = buf.split(b"\n")
        for raw in lines:
            line = raw.decode(errors="replace")
            if not line.startswith("["):
                said.append(line)
                continue
            m = ATTACH.search(line)
            if m:
                attached.add(m.group(1))
            m = COMMIT.search(line)
            if m and m.group(1) in attached and frame is None:
                frame = (now - t0) * 1000
    if frame is None:
        proc.kill()
        proc.wait()
        startup.fail(f"no frame from {' '.join(program)}")
    time.sleep(max(0.0, t0 + 1.0 - time.monotonic()))
    rss = startup_status(proc.pid, "VmRSS")
    with open(f"/proc/{proc.pid}/maps") as f:
        gl = sorted({os.path.basename(l.split()[-1]) for l in f if GL.search(l)})
    proc.send_signal(signal.SIGKILL)
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = -9
    # What is left in the pipe after the second.
    try:
        rest = os.read(fd, 1 << 20)
    except BlockingIOError:
        rest = b""
    for raw in (buf + rest).split(b"\n"):
        line = raw.decode(errors="replace")
        if line and not line.startswith("["):
            said.append(line)
    return {"frame_ms": frame, "rss_kb": rss, "gl": gl, "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000,
            "said": said}


def startup_status(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--runs", type=int, default=25)
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--fonts", default="few,many")
    ap.add_argument("--compositors", default="weston,mutter")
    args = ap.parse_args()
    build = os.path.abspath(args.build_dir)
    tockwise = os.path.join(build, "tockwise")
    empty = os.path.join(build, "bench", "empty_window")
    for p in (tockwise, empty):
        if not os.access(p, os.X_OK):
            startup.fail(f"{p} is missing: build with -DTOCKWISE_BENCH=ON")
    font_sets = [f for f in args.fonts.split(",") if f]
    fonts_root = os.path.join(build, "bench", "fonts")
    os.makedirs(fonts_root, exist_ok=True)
    confs = startup.font_set_configs(fonts_root)
    log_path = os.path.join(build, "bench", "startup_wayland.log")
    log = open(log_path, "w")
    status = 0
    for comp in [c for c in args.compositors.split(",") if c]:
        if not shutil.which(comp):
            startup.figure(f"{comp}: not installed", "-", "-", "info")
            continue
        runtime = tempfile.mkdtemp(prefix="tw-wl-")
        os.chmod(runtime, 0o700)
        procs = []
        try:
            base = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                                 "FONTCONFIG_FILE", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "XAUTHORITY")}
            base.update(XDG_RUNTIME_DIR=runtime)
            bus, address = startup.start_bus(runtime, log)
            procs.append(bus)
            base["DBUS_SESSION_BUS_ADDRESS"] = address
            comp_proc, socket = start_compositor(comp, runtime, base, log)
            procs.append(comp_proc)
            # The second bus, with a portal that never answers.
            silent_rt = os.path.join(runtime, "silent")
            os.makedirs(silent_rt, mode=0o700)
            sbus, saddress = startup.start_bus(silent_rt, log)
            procs.append(sbus)
            portal = subprocess.Popen(["/usr/bin/python3", "-c", SILENT_PORTAL], env=dict(base, DBUS_SESSION_BUS_ADDRESS=saddress),
                                      stdout=subprocess.PIPE, stderr=log, text=True)
            procs.append(portal)
            if portal.stdout.readline().strip() != "ready":
                startup.fail("the stand-in portal did not start")
            for fs in font_sets:
                subprocess.run(["fc-cache"], env=dict(base, FONTCONFIG_FILE=confs[fs]), stdout=log, stderr=log)
            counts = {fs: startup.count_fonts(dict(base, FONTCONFIG_FILE=confs[fs])) for fs in font_sets}
            env = {fs: dict(base, WAYLAND_DISPLAY=socket, XDG_SESSION_TYPE="wayland", WAYLAND_DEBUG="client",
                            FONTCONFIG_FILE=confs[fs]) for fs in font_sets}
            runs = {"tockwise": [tockwise], "one-label": [empty, "--label"]}
            slots = [(fs, n) for fs in font_sets for n in runs] + [(font_sets[0], "silent portal")]
            results = {s: [] for s in slots}
            for i in range(args.warmup + args.runs):
                k = i % len(slots)
                for fs, name in slots[k:] + slots[:k]:
                    e = env[fs] if name != "silent portal" else dict(env[fs], DBUS_SESSION_BUS_ADDRESS=saddress)
                    r = measure(runs.get(name, [tockwise]), e)
                    if i >= args.warmup:
                        results[(fs, name)].append(r)
                        print(f"{comp:<7} {i - args.warmup + 1:>3} {fs:<5} {name:<14} first frame {r['frame_ms']:7.2f} ms"
                              f"  VmRSS {r['rss_kb']:>6} kB  CPU {r['cpu_ms']:6.1f} ms  GL: {' '.join(r['gl']) or '-'}"
                              f"  said: {len(r['said'])} lines", flush=True)
        finally:
            for p in reversed(procs):
                startup.stop(p)
            shutil.rmtree(runtime, ignore_errors=True)

        def med(key, field):
            return statistics.median(r[field] for r in results[key])

        few, many = min(font_sets, key=counts.get), max(font_sets, key=counts.get)
        for fs in font_sets:
            label = f"{comp}, {fs} fonts ({counts[fs]} files)"
            t, l1 = med((fs, "tockwise"), "frame_ms"), med((fs, "one-label"), "frame_ms")
            lo, hi = startup.median_interval([r["frame_ms"] for r in results[(fs, "tockwise")]])
            target = 0.7 if fs == many and fs != few else 1.0 if fs == few else None
            ok = target is None or t / l1 <= target
            startup.figure(f"exec to first frame, tockwise / one-label, {label} (medians; tockwise's 95 % interval)",
                           f"{t / l1:.2f} x ({t:.2f} [{lo:.2f} to {hi:.2f}] / {l1:.2f} ms)",
                           f"<= {target} x" if target else "-", ("met" if ok else "NOT MET") if target else "info")
            rss = med((fs, "tockwise"), "rss_kb")
            startup.figure(f"resident 1 s after start, tockwise, {label} (median VmRSS; one-label's)",
                           f"{startup.mem(rss)} ({startup.mem(med((fs, 'one-label'), 'rss_kb'))})",
                           f"<= {RSS_TARGET_MB:g} MB", "met" if startup.mb(rss) <= RSS_TARGET_MB else "NOT MET")
            gl = sorted({g for r in results[(fs, "tockwise")] for g in r["gl"]})
            startup.figure(f"Mesa's EGL/GLX, drivers, LLVM mapped by tockwise, {label} (one-label maps: "
                           f"{' '.join(sorted({g for r in results[(fs, 'one-label')] for g in r['gl']})) or 'none'})",
                           " ".join(gl) or "none", "none", "met" if not gl else "NOT MET")
            said = sorted({s for r in results[(fs, "tockwise")] for s in r["said"]})
            startup.figure(f"lines tockwise wrote on stderr, {label}", str(len(said)) + (f" ({said[0]})" if said else ""),
                           "0", "met" if not said else "NOT MET")
            ct, cl = med((fs, "tockwise"), "cpu_ms"), med((fs, "one-label"), "cpu_ms")
            startup.figure(f"CPU time per start, tockwise / one-label, {label} (medians)", f"{ct:.1f} / {cl:.1f} ms",
                           "-", "info")
            status |= 0 if ok else 1
        t, s = med((font_sets[0], "tockwise"), "frame_ms"), med((font_sets[0], "silent portal"), "frame_ms")
        lo, hi = startup.median_interval([r["frame_ms"] for r in results[(font_sets[0], "silent portal")]])
        startup.figure(f"first frame with a portal that never answers, less without one, {comp} (medians; "
                       f"95 % interval of the silent portal's)", f"{s - t:+.2f} ms ({s:.2f} [{lo:.2f} to {hi:.2f}] - {t:.2f})",
                       f"<= {SILENT_PORTAL_MS:g} ms", "met" if s - t <= SILENT_PORTAL_MS else "NOT MET")
    log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
