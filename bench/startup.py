#!/usr/bin/env python3
"""Start-up time and memory of Tockwise against an empty Qt 6 window.

Usage: bench/startup.py BUILD_DIR [--runs N] [--warmup N] [--fonts both|few|many] [--bus private|none]

Starts a private X server (Xvfb :N -noreset -nolisten tcp) whose desktop
density is 120 dpi (Xft.dpi through xrdb), then starts BUILD_DIR/tockwise and
BUILD_DIR/bench/empty_window one after the other, interleaved: first the
warm-up rounds, then N timed rounds. Every start goes through
BUILD_DIR/bench/map_watch, which times from just before the exec to the
MapNotify of the program's first top-level window, reads VmRSS and VmHWM
from /proc/PID/status one second after the exec, and kills the program.

Font sets. Each round starts every program on two desktops, in one run:
  many  the machine's own fontconfig configuration, with the Debian packages
        fonts-noto-core, fonts-noto-cjk and fonts-dejavu-extra installed
        (bench/run.sh installs them): a desktop with many fonts;
  few   a private FONTCONFIG_FILE that lists the default font directories
        without those packages' fonts (their directories left out, their files
        in shared directories rejected), so they are not visible.

The yardstick. The empty window is started twice in every round, once before
and once after tockwise in the round's order, and all its starts of a font
set are pooled into the one denominator. "empty_window --label" (one line of
text measured before the window shows; leave it out with --no-label) is
shown beside for comparison only: it is not the floor, since its first text
also builds Qt's accessibility bridge and reads the font configuration on
the main thread.

The session bus. With --bus private (the default) the benchmark starts its
own dbus-daemon (a session bus with no activatable services) and every start
gets DBUS_SESSION_BUS_ADDRESS pointing to it, as on a desktop; it is stopped
at the end. With --bus none every start runs without a bus address; if
dbus-x11 is installed, the X11 autolaunch then starts a bus per program. In
both modes any dbus-daemon or dbus-launch that appeared during a start is
ended after it, and the count is printed.

Prints every start, the medians, and FIGURE lines (what, measured, target,
met) that bench/run.sh gathers. Memory is in MB of 1,000,000 bytes (the
stricter reading of "MB"); MiB are shown beside. Exit code 0 when measured,
2 when a run failed.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_RATIO_TARGET = 1.2
RSS_TARGET_MB = 30.0
MANY_FONT_PACKAGES = ("fonts-noto-core", "fonts-noto-cjk", "fonts-dejavu-extra")
FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".pcf", ".pcf.gz", ".woff", ".woff2")
FONT_ROOTS = ("/usr/share/fonts", "/usr/local/share/fonts")


def fail(msg):
    print(f"startup.py: {msg}", file=sys.stderr)
    sys.exit(2)


def installed(package):
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    return r.returncode == 0 and "install ok installed" in r.stdout


def free_display():
    for n in range(90, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    fail("no free X display number between :90 and :399")


def read_line(rd, proc, seconds):
    got = b""
    deadline = time.monotonic() + seconds
    os.set_blocking(rd, False)
    while time.monotonic() < deadline and b"\n" not in got and proc.poll() is None:
        try:
            chunk = os.read(rd, 256)
            if not chunk:
                break
            got += chunk
        except BlockingIOError:
            time.sleep(0.01)
    os.close(rd)
    return got.decode(errors="replace").strip()


def start_xvfb(log):
    for _ in range(5):
        n = free_display()
        rd, wr = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", f":{n}", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
             "-displayfd", str(wr)],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(wr,))
        os.close(wr)
        # Xvfb writes the display number to the descriptor once it accepts clients.
        if read_line(rd, proc, 15) == str(n):
            return proc, f":{n}"
        stop(proc)
    fail("Xvfb did not start (see the log)")


def start_bus(runtime, log):
    """A session bus of our own: no service directories, so nothing is activated."""
    if not shutil.which("dbus-daemon"):
        fail("dbus-daemon is missing (Debian package dbus), or use --bus none")
    conf = os.path.join(runtime, "session-bus.conf")
    with open(conf, "w") as f:
        f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={runtime}/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
    rd, wr = os.pipe()
    proc = subprocess.Popen(["dbus-daemon", f"--config-file={conf}", "--nofork", f"--print-address={wr}"],
                            stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(wr,))
    os.close(wr)
    address = read_line(rd, proc, 15)
    if not address:
        stop(proc)
        fail("the private dbus-daemon did not start (see the log)")
    return proc, address


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def bus_processes(display):
    """PIDs of the dbus-daemon and dbus-launch processes started for our X display."""
    found = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as f:
                comm = f.read().strip()
        except OSError:
            continue
        if comm not in ("dbus-daemon", "dbus-launch"):
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if f"DISPLAY={display}".encode() in environ:
            found.add(int(entry))
    return found


def font_files(package):
    r = subprocess.run(["dpkg-query", "-L", package], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return {p for p in r.stdout.split("\n") if p.endswith(FONT_SUFFIXES) and os.path.isfile(p)}


def few_fonts_config(runtime):
    """A fontconfig file like /etc/fonts/fonts.conf without the many-font packages.

    A directory holding none of their fonts is listed as it is (fontconfig
    scans it and its subdirectories); one holding only theirs is left out;
    one holding theirs beside others is listed, and their files rejected.
    """
    hidden = set()
    for p in MANY_FONT_PACKAGES:
        hidden |= {os.path.realpath(f) for f in font_files(p)}

    def fonts_under(d):
        out = []
        for base, _, files in os.walk(d):
            out += [os.path.realpath(os.path.join(base, f)) for f in files if f.endswith(FONT_SUFFIXES)]
        return out

    dirs, rejected = [], []

    def visit(d):
        under = fonts_under(d)
        if not any(f in hidden for f in under):
            dirs.append(d)
            return
        if all(f in hidden for f in under):
            return
        direct = [os.path.join(d, f) for f in os.listdir(d)
                  if f.endswith(FONT_SUFFIXES) and os.path.isfile(os.path.join(d, f))]
        if any(os.path.realpath(f) not in hidden for f in direct):
            dirs.append(d)
            rejected.extend(f for f in under if f in hidden)
            return
        for sub in sorted(os.listdir(d)):
            if os.path.isdir(os.path.join(d, sub)):
                visit(os.path.join(d, sub))

    # The user's own directories too; "xdg" in a <dir> would also bring in
    # XDG_DATA_DIRS, that is /usr/share/fonts whole.
    data_home = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
    for root in FONT_ROOTS + (os.path.join(data_home, "fonts"), os.path.expanduser("~/.fonts")):
        if os.path.isdir(root):
            visit(root)
    path = os.path.join(runtime, "few-fonts.conf")
    esc = lambda s: s.replace("&", "&amp;").replace("<", "&lt;")
    with open(path, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
        for d in dirs:
            f.write(f"  <dir>{esc(d)}</dir>\n")
        if rejected:
            f.write("  <selectfont><rejectfont>\n")
            for r in sorted(rejected):
                f.write(f"    <glob>{esc(r)}</glob>\n")
            f.write("  </rejectfont></selectfont>\n")
        f.write('  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n'
                "  <cachedir>/var/cache/fontconfig</cachedir>\n"
                '  <cachedir prefix="xdg">fontconfig</cachedir>\n'
                "  <cachedir>~/.fontconfig</cachedir>\n</fontconfig>\n")
    return path


def count_fonts(env):
    r = subprocess.run(["fc-list", "--format", "%{file}\n"], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    return len(set(r.stdout.split("\n")) - {""})


SAMPLE_MS = 1000


def measure(watch, program, env, log):
    r = subprocess.run([watch, "--sample-ms", str(SAMPLE_MS), "--", *program], env=env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log, text=True, timeout=60)
    if r.returncode != 0:
        fail(f"map_watch failed for {' '.join(program)} (see the log)")
    fields = dict(kv.split("=", 1) for kv in r.stdout.split())
    return {
        "map_ms": float(fields["map_ms"]),
        "rss_kb": int(fields["rss_kb"]),
        "hwm_kb": int(fields["hwm_kb"]),
        "size": f'{fields["width"]}x{fields["height"]}',
        "paint_ms": float(fields.get("paint_ms", -1)),
    }


def mb(kb):
    return kb * 1024 / 1e6


def mem(kb):
    return f"{mb(kb):.1f} MB ({kb / 1024:.1f} MiB)"


def figure(what, measured, target, met):
    print(f"FIGURE\t{what}\t{measured}\t{target}\t{met}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--runs", type=int, default=25, help="timed rounds (at least 25 for the figures)")
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--fonts", choices=("both", "few", "many"), default="both")
    ap.add_argument("--bus", choices=("private", "none"), default="private")
    ap.add_argument("--no-label", action="store_true", help="leave out the empty window with one label")
    ap.add_argument("--also", action="append", default=[], metavar="NAME=BINARY",
                    help="another tockwise to time in the same rounds, against the same yardstick (a cut); repeatable")
    ap.add_argument("--log", default=None,
                    help="where the X server's and the programs' messages go (BUILD_DIR/bench/startup.log)")
    ap.add_argument("--sample-ms", type=int, default=1000,
                    help="when memory is read after the exec (the figures are for 1000; less only to explore)")
    args = ap.parse_args()
    global SAMPLE_MS
    SAMPLE_MS = args.sample_ms

    build = os.path.abspath(args.build_dir)
    empty = os.path.join(build, "bench", "empty_window")
    programs = {"tockwise": [os.path.join(build, "tockwise")], "empty_window": [empty]}
    also = dict(a.split("=", 1) for a in args.also)
    for name, binary in also.items():
        programs[name] = [os.path.abspath(binary)]
    if not args.no_label:
        programs["empty+label"] = [empty, "--label"]
    watch = os.path.join(build, "bench", "map_watch")
    for p in [watch, empty] + [cmd[0] for cmd in programs.values()]:
        if not os.access(p, os.X_OK):
            fail(f"{p} is missing: build with -DTOCKWISE_BENCH=ON")
    for tool in ("Xvfb", "xrdb", "fc-list"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (Debian packages xvfb, x11-xserver-utils, fontconfig)")
    font_sets = ["few", "many"] if args.fonts == "both" else [args.fonts]
    missing = [p for p in MANY_FONT_PACKAGES if not installed(p)]
    if missing:
        fail(f"the many-fonts desktop needs the Debian packages {' '.join(missing)} (bench/run.sh installs them)")
    dbus_x11 = installed("dbus-x11")

    runtime = tempfile.mkdtemp(prefix="tw-startup-")
    os.chmod(runtime, 0o700)
    log_path = args.log or os.path.join(build, "bench", "startup.log")
    log = open(log_path, "w")
    xvfb = bus = None
    ended_buses = 0
    try:
        xvfb, display = start_xvfb(log)
        base = {k: v for k, v in os.environ.items()
                if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORMTHEME",
                             "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "FONTCONFIG_FILE",
                             "FONTCONFIG_PATH", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
        base.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        if args.bus == "private":
            bus, address = start_bus(runtime, log)
            base["DBUS_SESSION_BUS_ADDRESS"] = address
        ours = bus_processes(display)  # our private bus: ended at the end, not here
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 120\n", text=True, env=base, check=True,
                       stdout=log, stderr=log)
        envs = {"many": dict(base)}
        envs["few"] = dict(base, FONTCONFIG_FILE=few_fonts_config(runtime))
        font_count = {fs: count_fonts(envs[fs]) for fs in font_sets}

        def start(name, fs):
            nonlocal ended_buses
            r = measure(watch, programs[name], envs[fs], log)
            for pid in bus_processes(display) - ours:
                try:
                    os.kill(pid, signal.SIGTERM)
                    ended_buses += 1
                except ProcessLookupError:
                    pass
            return r

        # One round: every program on every font set, the empty window twice;
        # the order turns by one place each round so no program keeps a slot.
        slots = []
        for fs in font_sets:
            slots += [(fs, "empty_window")] + [(fs, n) for n in programs if n != "empty_window"] + \
                     [(fs, "empty_window")]
        for _ in range(args.warmup):
            for fs, name in slots:
                start(name, fs)
        results = {(fs, n): [] for fs in font_sets for n in programs}
        print(f"start-up on a private Xvfb {display} at Xft.dpi 120: {args.warmup} warm-up rounds, then "
              f"{args.runs} rounds, interleaved; the empty window twice a round")
        print("fonts: " + "; ".join(f"{fs} = {font_count[fs]} font files" for fs in font_sets))
        print(f"session bus: {'private dbus-daemon ' + base['DBUS_SESSION_BUS_ADDRESS'] if bus else 'none'}; "
              f"dbus-x11 (X11 autolaunch of a bus) {'installed' if dbus_x11 else 'not installed'}")
        print(f"{'run':>3}  {'fonts':<5} {'program':<14} {'exec to map':>12} {'to 1st paint':>13} "
              f"{'VmRSS at 1 s':>14} {'VmHWM':>10}  window")
        for i in range(args.runs):
            k = i % len(slots)
            for fs, name in slots[k:] + slots[:k]:
                r = start(name, fs)
                results[(fs, name)].append(r)
                print(f"{i + 1:>3}  {fs:<5} {name:<14} {r['map_ms']:>9.2f} ms {r['paint_ms']:>10.2f} ms {r['rss_kb']:>11} kB "
                      f"{r['hwm_kb']:>7} kB  {r['size']}", flush=True)
    finally:
        stop(bus)
        stop(xvfb)
        log.close()
        shutil.rmtree(runtime, ignore_errors=True)

    med = {key: statistics.median(r["map_ms"] for r in rs) for key, rs in results.items()}
    # The first paint, where map_watch saw one (it needs xcb-damage).
    painted = {key: [r["paint_ms"] for r in rs if r["paint_ms"] >= 0] for key, rs in results.items()}
    paint = {key: statistics.median(p) if len(p) * 2 > len(results[key]) else None for key, p in painted.items()}
    rss = {key: int(statistics.median(r["rss_kb"] for r in rs)) for key, rs in results.items()}
    hwm = {key: max(r["hwm_kb"] for r in rs) for key, rs in results.items()}
    print()
    for key, rs in results.items():
        fs, n = key
        print(f"{fs:<5} {n:<14} median exec to map {med[key]:.2f} ms over {len(rs)} starts "
              f"(min {min(r['map_ms'] for r in rs):.2f}, max {max(r['map_ms'] for r in rs):.2f}); "
              f"VmRSS at 1 s {mem(rss[key])}; VmHWM {mem(hwm[key])}; first paint "
              + (f"{paint[key]:.2f} ms (seen in {len(painted[key])})" if paint[key] is not None else "not seen"))
    print(f"session bus: {'private' if bus else 'none'}; dbus-x11 {'installed' if dbus_x11 else 'not installed'}; "
          f"buses started by the programs and ended after them: {ended_buses}")
    print(f"log: {log_path}")
    print()
    figure("dbus-x11 installed (X11 autolaunch of a session bus)", "yes" if dbus_x11 else "no", "-", "info")
    figure(f"session bus of the starts", "private dbus-daemon" if bus else "none", "-", "info")
    figure("buses left behind by a start (ended)", str(ended_buses), "-", "info")
    for fs in font_sets:
        label = f"{fs} fonts ({font_count[fs]} files)"
        t, e = med[(fs, "tockwise")], med[(fs, "empty_window")]
        ratio = t / e
        figure(f"start-up exec to map, tockwise, {label} (median)", f"{t:.2f} ms", "-", "info")
        figure(f"start-up exec to map, empty_window, {label} (median)", f"{e:.2f} ms", "-", "info")
        figure(f"start-up tockwise / empty_window, {label}", f"{ratio:.2f} x", f"<= {MAP_RATIO_TARGET} x",
               "met" if ratio <= MAP_RATIO_TARGET else "NOT MET")
        for name in also:
            b = med[(fs, name)]
            figure(f"start-up {name} / empty_window, {label}", f"{b / e:.2f} x ({b:.2f} ms)", "-", "info")
            figure(f"resident {SAMPLE_MS / 1000:g} s after start, {name}, {label} (median VmRSS)", mem(rss[(fs, name)]),
                   "-", "info")
        figure(f"resident {SAMPLE_MS / 1000:g} s after start, tockwise, {label} (median VmRSS)", mem(rss[(fs, "tockwise")]),
               f"<= {RSS_TARGET_MB:g} MB", "met" if mb(rss[(fs, "tockwise")]) <= RSS_TARGET_MB else "NOT MET")
        figure(f"peak resident, tockwise, {label} (largest VmHWM at 1 s)", mem(hwm[(fs, "tockwise")]), "-", "info")
        figure(f"resident {SAMPLE_MS / 1000:g} s after start, empty_window, {label} (median VmRSS)", mem(rss[(fs, "empty_window")]),
               "-", "info")
        # From the map the window is on the screen but empty until its first
        # paint; work moved to after the map shows here.
        if paint[(fs, "tockwise")] is not None and paint[(fs, "empty_window")] is not None:
            pt, pe = paint[(fs, "tockwise")], paint[(fs, "empty_window")]
            figure(f"exec to first paint, tockwise / empty_window, {label}", f"{pt / pe:.2f} x ({pt:.2f} / {pe:.2f} ms)",
                   "-", "info")
            for name in also:
                if paint[(fs, name)] is not None:
                    figure(f"exec to first paint, {name} / empty_window, {label}",
                           f"{paint[(fs, name)] / pe:.2f} x ({paint[(fs, name)]:.2f} ms)", "-", "info")
        if (fs, "empty+label") in med:
            el = med[(fs, "empty+label")]
            figure(f"start-up exec to map, empty_window --label, {label} (median)", f"{el:.2f} ms", "-", "info")
            figure(f"start-up tockwise / empty_window --label, {label}", f"{t / el:.2f} x", "-", "info")
    return 0


if __name__ == "__main__":
    sys.exit(main())
