#!/usr/bin/env python3
"""Start-up time and memory of Tockwise against two Qt 6 yardsticks, at three font counts.

Usage: bench/startup.py BUILD_DIR [--runs N] [--warmup N] [--fonts SETS] [--bus private|none]

Runs on the private X server of tests/e2e/harness.sh (Xvfb -noreset
-nolisten tcp): the caller's when run inside "harness.sh run" (as
bench/run.sh does), else one it starts with "harness.sh serve"; its desktop
density is set to 120 dpi (Xft.dpi through xrdb). Then it starts BUILD_DIR/tockwise,
BUILD_DIR/bench/empty_window (an empty window: the floor) and
"empty_window --label" (one line of text in the window's font measured
before the window shows: the one-label Qt window) one after the other,
interleaved: first the warm-up rounds, then N timed rounds. Every start goes
through BUILD_DIR/bench/map_watch, which times from just before the exec to
the MapNotify of the program's first top-level window and to its first full
paint, reads VmRSS, VmHWM and the private pages (smaps_rollup) one second
after the exec, and kills the program.

Font sets. Each round starts every program on three desktops, each a private
FONTCONFIG_FILE with a private cache directory, in one run:
  few   the machine's own configuration (/etc/fonts/fonts.conf) as it is;
  some  the same with a private folder of about 260 more font files;
  many  the same with about 1,900 more, to about 2,000 files.
The added fonts are those of the Debian packages fonts-noto-core,
fonts-noto-cjk, fonts-noto-extra, fonts-texgyre and fonts-lmodern, fetched
with apt-get download and unpacked with dpkg-deb -x into
BUILD_DIR/bench/fonts (once; nothing is installed), and their fontconfig
rules are included as an installed package's would be. fc-cache fills the
private cache before the first start. --fonts few,many narrows the sets.

The yardsticks. The empty window is started twice in every round, once before
and once after tockwise in the round's order; the one-label window once.
The growth per 1,000 font files is the least-squares slope of exec to map
over every start against the set's font count, with its 95 % confidence
interval.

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
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

GROWTH_TARGET_MS = 3.0          # per 1,000 installed font files
LABEL_RATIO_FEW = 1.05          # tockwise / one-label window at about 120 files
LABEL_RATIO_MANY = 0.7          # the same at about 2,000 files
RSS_TARGET_MB = 32.5
PRIVATE_TARGET_MB = 4.0
FONT_PACKAGES = ("fonts-noto-core", "fonts-noto-cjk", "fonts-noto-extra", "fonts-texgyre", "fonts-lmodern")
FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".pcf", ".pcf.gz", ".woff", ".woff2")
SOME_EXTRA = 260                # the added files of the middle set


def fail(msg):
    print(f"startup.py: {msg}", file=sys.stderr)
    sys.exit(2)


def installed(package):
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    return r.returncode == 0 and "install ok installed" in r.stdout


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


HARNESS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "harness.sh")


def start_display(log):
    """The display of tests/e2e/harness.sh: the caller's when run inside it, else one it serves."""
    if os.environ.get("HARNESS_WORK") and os.environ.get("DISPLAY"):
        return None, os.environ["DISPLAY"]
    proc = subprocess.Popen(["bash", HARNESS, "serve", "--dpi", "120"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=log, text=True)
    display = None
    for line in proc.stdout:
        line = line.strip()
        if not line:
            break
        if line.startswith("DISPLAY="):
            display = line.split("=", 1)[1]
    if not display:
        stop_display(proc)
        fail("the e2e harness gave no display (see the log)")
    return proc, display


def stop_display(proc):
    if proc is None:
        return
    try:
        proc.stdin.close()
        proc.wait(timeout=15)
    except (OSError, subprocess.TimeoutExpired):
        stop(proc)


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
            with open(f"/proc/{entry}/comm", errors="replace") as f:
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


def unpacked_fonts(root):
    """The font packages' files under root/x, fetched and unpacked once."""
    x = os.path.join(root, "x")
    if not os.path.isfile(os.path.join(root, "unpacked")):
        debs = os.path.join(root, "debs")
        os.makedirs(debs, exist_ok=True)
        r = subprocess.run(["apt-get", "download", *FONT_PACKAGES], cwd=debs, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            fail("apt-get download of the font packages failed: " + r.stderr.strip()[-300:])
        for deb in sorted(os.listdir(debs)):
            if deb.endswith(".deb"):
                subprocess.run(["dpkg-deb", "-x", os.path.join(debs, deb), x], check=True)
        open(os.path.join(root, "unpacked"), "w").close()
    files = []
    for base, _, names in os.walk(x):
        files += [os.path.join(base, n) for n in names if n.endswith(FONT_SUFFIXES)
                  and os.path.isfile(os.path.join(base, n)) and not os.path.islink(os.path.join(base, n))]
    return x, sorted(files)


def font_set_configs(root):
    """Private FONTCONFIG_FILEs: the machine's configuration, plus a folder of added fonts."""
    x, files = unpacked_fonts(root)
    cache = os.path.join(root, "cache")
    os.makedirs(cache, exist_ok=True)
    # The packages' own rules, as installing them would add (their links point to /usr/share).
    rules = []
    for d in (os.path.join(x, "etc/fonts/conf.avail"), os.path.join(x, "usr/share/fontconfig/conf.avail")):
        if os.path.isdir(d):
            rules += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith(".conf")]
    noto = [f for f in files if "/truetype/noto/" in f]
    trees = {"few": [], "some": noto[:SOME_EXTRA], "many": files}
    esc = lambda s: s.replace("&", "&amp;").replace("<", "&lt;")
    confs = {}
    for name, extra in trees.items():
        tree = os.path.join(root, f"tree-{name}")
        if not os.path.isdir(tree):
            os.makedirs(tree + ".new", exist_ok=True)
            for f in extra:
                link = os.path.join(tree + ".new", os.path.relpath(f, x).replace("/", "_"))
                if not os.path.lexists(link):
                    os.symlink(f, link)
            os.rename(tree + ".new", tree)
        path = os.path.join(root, f"{name}.conf")
        with open(path, "w") as f:
            # The private cache first: fontconfig writes to the first one it may.
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n'
                    f"  <cachedir>{esc(cache)}</cachedir>\n")
            if extra:
                f.write(f"  <dir>{esc(tree)}</dir>\n")
                for r in rules:
                    f.write(f'  <include ignore_missing="yes">{esc(r)}</include>\n')
            f.write("  <include>/etc/fonts/fonts.conf</include>\n</fontconfig>\n")
        confs[name] = path
    return confs


def count_fonts(env):
    r = subprocess.run(["fc-list", "--format", "%{file}\n"], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True)
    return len(set(r.stdout.split("\n")) - {""})


SAMPLE_MS = 1000


CPUS = None  # --cpus: the CPUs every start is confined to (taskset -c)


def measure(watch, program, env, log):
    confine = ["taskset", "-c", CPUS] if CPUS else []
    r = subprocess.run([*confine, watch, "--sample-ms", str(SAMPLE_MS), "--", *program], env=env,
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
        "private_kb": int(fields.get("private_kb", -1)),
        "dirty_kb": int(fields.get("dirty_kb", -1)),
        "cpu_ms": float(fields.get("cpu_ms", -1)),
    }


def mb(kb):
    return kb * 1024 / 1e6


def mem(kb):
    return f"{mb(kb):.1f} MB ({kb / 1024:.1f} MiB)"


def slope(points):
    """Least-squares slope of y on x, and the half width of its 95 % confidence interval."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    b = sum((x - mx) * (y - my) for x, y in points) / sxx
    a = my - b * mx
    resid = sum((y - a - b * x) ** 2 for x, y in points)
    se = (resid / (n - 2) / sxx) ** 0.5
    # Student's t at 97.5 % for n - 2 degrees of freedom (Cornish-Fisher from the normal).
    z, df = 1.959964, n - 2
    t = z + (z ** 3 + z) / (4 * df) + (5 * z ** 5 + 16 * z ** 3 + 3 * z) / (96 * df ** 2)
    return b, t * se


def median_interval(values):
    """The 95 % confidence interval of a median from order statistics."""
    v = sorted(values)
    n = len(v)
    half = 1.96 * math.sqrt(n) / 2
    lo, hi = max(0, int(math.floor(n / 2 - half))), min(n - 1, int(math.ceil(n / 2 + half)) - 1)
    return v[lo], v[hi]


def figure(what, measured, target, met):
    print(f"FIGURE\t{what}\t{measured}\t{target}\t{met}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--runs", type=int, default=25, help="timed rounds (at least 25 for the figures)")
    ap.add_argument("--warmup", type=int, default=2)
    ap.add_argument("--fonts", default="few,some,many", help="font sets, a comma list of few, some, many")
    ap.add_argument("--bus", choices=("private", "none"), default="private")
    ap.add_argument("--also", action="append", default=[], metavar="NAME=BINARY",
                    help="another tockwise to time in the same rounds, against the same yardsticks (a cut); repeatable")
    ap.add_argument("--log", default=None,
                    help="where the X server's and the programs' messages go (BUILD_DIR/bench/startup.log)")
    ap.add_argument("--cpus", default=None, metavar="LIST",
                    help="confine every start to these CPUs (taskset -c LIST), e.g. 0 for one CPU")
    ap.add_argument("--sample-ms", type=int, default=1000,
                    help="when memory is read after the exec (the figures are for 1000; less only to explore)")
    args = ap.parse_args()
    global SAMPLE_MS, CPUS
    SAMPLE_MS = args.sample_ms
    CPUS = args.cpus
    if CPUS and not shutil.which("taskset"):
        fail("taskset is missing (Debian package util-linux)")

    build = os.path.abspath(args.build_dir)
    empty = os.path.join(build, "bench", "empty_window")
    programs = {"tockwise": [os.path.join(build, "tockwise")], "empty_window": [empty],
                "one-label": [empty, "--label"]}
    also = dict(a.split("=", 1) for a in args.also)
    for name, binary in also.items():
        programs[name] = [os.path.abspath(binary)]
    watch = os.path.join(build, "bench", "map_watch")
    for p in [watch, empty] + [cmd[0] for cmd in programs.values()]:
        if not os.access(p, os.X_OK):
            fail(f"{p} is missing: build with -DTOCKWISE_BENCH=ON")
    for tool in ("Xvfb", "xrdb", "fc-list", "fc-cache", "apt-get", "dpkg-deb"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (Debian packages xvfb, x11-xserver-utils, fontconfig, apt, dpkg)")
    font_sets = [f for f in args.fonts.split(",") if f]
    if not font_sets or any(f not in ("few", "some", "many") for f in font_sets):
        fail("--fonts takes a comma list of few, some and many")
    dbus_x11 = installed("dbus-x11")
    fonts_root = os.path.join(build, "bench", "fonts")
    os.makedirs(fonts_root, exist_ok=True)
    confs = font_set_configs(fonts_root)

    runtime = tempfile.mkdtemp(prefix="tw-startup-")
    os.chmod(runtime, 0o700)
    log_path = args.log or os.path.join(build, "bench", "startup.log")
    log = open(log_path, "w")
    xvfb = bus = None
    ended_buses = 0
    try:
        xvfb, display = start_display(log)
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
        envs = {fs: dict(base, FONTCONFIG_FILE=confs[fs]) for fs in font_sets}
        for fs in font_sets:  # the private caches, before any start
            subprocess.run(["fc-cache"], env=envs[fs], stdout=log, stderr=log)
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
              f"{args.runs} rounds, interleaved; the empty window twice a round"
              + (f"; every start on CPUs {CPUS} (taskset)" if CPUS else ""))
        print("fonts: " + "; ".join(f"{fs} = {font_count[fs]} font files" for fs in font_sets))
        print(f"session bus: {'private dbus-daemon ' + base['DBUS_SESSION_BUS_ADDRESS'] if bus else 'none'}; "
              f"dbus-x11 (X11 autolaunch of a bus) {'installed' if dbus_x11 else 'not installed'}")
        print(f"{'run':>3}  {'fonts':<5} {'program':<14} {'exec to map':>12} {'to 1st paint':>13} "
              f"{'VmRSS at 1 s':>14} {'VmHWM':>10} {'private':>10} {'dirty':>10} {'CPU':>10}  window")
        for i in range(args.runs):
            k = i % len(slots)
            for fs, name in slots[k:] + slots[:k]:
                r = start(name, fs)
                results[(fs, name)].append(r)
                print(f"{i + 1:>3}  {fs:<5} {name:<14} {r['map_ms']:>9.2f} ms {r['paint_ms']:>10.2f} ms "
                      f"{r['rss_kb']:>11} kB {r['hwm_kb']:>7} kB {r['private_kb']:>7} kB {r['dirty_kb']:>7} kB "
                      f"{r['cpu_ms']:>7.1f} ms  {r['size']}", flush=True)
    finally:
        stop(bus)
        stop_display(xvfb)
        log.close()
        shutil.rmtree(runtime, ignore_errors=True)

    med = {key: statistics.median(r["map_ms"] for r in rs) for key, rs in results.items()}
    # The first paint, where map_watch saw one (it needs xcb-damage).
    painted = {key: [r["paint_ms"] for r in rs if r["paint_ms"] >= 0] for key, rs in results.items()}
    paint = {key: statistics.median(p) if len(p) * 2 > len(results[key]) else None for key, p in painted.items()}
    rss = {key: int(statistics.median(r["rss_kb"] for r in rs)) for key, rs in results.items()}
    hwm = {key: max(r["hwm_kb"] for r in rs) for key, rs in results.items()}
    priv = {key: int(statistics.median(r["private_kb"] for r in rs)) for key, rs in results.items()}
    dirty = {key: int(statistics.median(r["dirty_kb"] for r in rs)) for key, rs in results.items()}
    cpu = {key: [r["cpu_ms"] for r in rs] for key, rs in results.items()}
    print()
    for key, rs in results.items():
        fs, n = key
        print(f"{fs:<5} {n:<14} median exec to map {med[key]:.2f} ms over {len(rs)} starts "
              f"(min {min(r['map_ms'] for r in rs):.2f}, max {max(r['map_ms'] for r in rs):.2f}); "
              f"VmRSS at 1 s {mem(rss[key])}; VmHWM {mem(hwm[key])}; private {mem(priv[key])}, "
              f"of it dirty {mem(dirty[key])}; first paint "
              + (f"{paint[key]:.2f} ms (seen in {len(painted[key])})" if paint[key] is not None else "not seen"))
    print(f"session bus: {'private' if bus else 'none'}; dbus-x11 {'installed' if dbus_x11 else 'not installed'}; "
          f"buses started by the programs and ended after them: {ended_buses}")
    print(f"log: {log_path}")
    print()

    def met(ok):
        return "met" if ok else "NOT MET"

    figure("dbus-x11 installed (X11 autolaunch of a session bus)", "yes" if dbus_x11 else "no", "-", "info")
    figure("session bus of the starts", "private dbus-daemon" if bus else "none", "-", "info")
    figure("buses left behind by a start (ended)", str(ended_buses), "-", "info")
    figure("CPUs of every start", f"{CPUS} (taskset)" if CPUS else "all", "-", "info")
    few, many = min(font_sets, key=font_count.get), max(font_sets, key=font_count.get)
    for fs in font_sets:
        label = f"{fs} fonts ({font_count[fs]} files)"
        t, e, l1 = med[(fs, "tockwise")], med[(fs, "empty_window")], med[(fs, "one-label")]
        figure(f"exec to map, tockwise / empty_window / one-label, {label} (medians)",
               f"{t:.2f} / {e:.2f} / {l1:.2f} ms", "-", "info")
        figure(f"start-up tockwise / empty_window, {label}", f"{t / e:.2f} x", "-", "info")
        target = LABEL_RATIO_MANY if fs == many and fs != few else LABEL_RATIO_FEW if fs == few else None
        figure(f"exec to map, tockwise / one-label, {label}", f"{t / l1:.2f} x",
               f"<= {target} x" if target else "-", met(t / l1 <= target) if target else "info")
        # CPU time of a whole start, user and system on every core, to 1 s
        # after the exec: the median of each, with the 95 % interval of the
        # median (order statistics) for tockwise.
        ct, cl = cpu[(fs, "tockwise")], cpu[(fs, "one-label")]
        if min(ct + cl) >= 0:
            mt, ml = statistics.median(ct), statistics.median(cl)
            lo, hi = median_interval(ct)
            figure(f"CPU time per start, tockwise / one-label, {label} (medians; tockwise's 95 % interval)",
                   f"{mt:.1f} / {ml:.1f} ms ({lo:.1f} to {hi:.1f})", "below one-label" if fs == few else "-",
                   met(mt < ml) if fs == few else "info")
        pt, pl = paint[(fs, "tockwise")], paint[(fs, "one-label")]
        if pt is not None and pl is not None:
            figure(f"exec to first paint, tockwise / one-label, {label}", f"{pt / pl:.2f} x ({pt:.2f} / {pl:.2f} ms)",
                   f"<= {target} x" if target else "-", met(pt / pl <= target) if target else "info")
        for name in also:
            b = med[(fs, name)]
            figure(f"exec to map, {name} / one-label, {label}", f"{b / l1:.2f} x ({b:.2f} ms)", "-", "info")
            figure(f"resident {SAMPLE_MS / 1000:g} s after start, {name}, {label} (median VmRSS)",
                   mem(rss[(fs, name)]), "-", "info")
        figure(f"resident {SAMPLE_MS / 1000:g} s after start, tockwise, {label} (median VmRSS)",
               mem(rss[(fs, "tockwise")]), f"<= {RSS_TARGET_MB:g} MB", met(mb(rss[(fs, "tockwise")]) <= RSS_TARGET_MB))
        figure(f"private dirty pages {SAMPLE_MS / 1000:g} s after start, tockwise, {label} (median Private_Dirty)",
               mem(dirty[(fs, "tockwise")]), f"<= {PRIVATE_TARGET_MB:g} MB",
               met(mb(dirty[(fs, "tockwise")]) <= PRIVATE_TARGET_MB))
        figure(f"pages no other process maps, tockwise, {label} (median Private_Clean + Private_Dirty)",
               mem(priv[(fs, "tockwise")]), "-", "info")
        figure(f"peak resident, tockwise, {label} (largest VmHWM at 1 s)", mem(hwm[(fs, "tockwise")]), "-", "info")
        figure(f"resident / private dirty, empty_window and one-label, {label} (medians)",
               f"{mb(rss[(fs, 'empty_window')]):.1f} / {mb(dirty[(fs, 'empty_window')]):.1f} and "
               f"{mb(rss[(fs, 'one-label')]):.1f} / {mb(dirty[(fs, 'one-label')]):.1f} MB", "-", "info")
    if len(font_sets) >= 2:
        for name in ["tockwise", "one-label", "empty_window"] + list(also):
            pts = [(font_count[fs] / 1000, r["map_ms"]) for fs in font_sets for r in results[(fs, name)]]
            b, hw = slope(pts)
            target = name == "tockwise"
            figure(f"growth of exec to map per 1,000 font files, {name} (slope, 95 % CI)",
                   f"{b:.1f} ms ({b - hw:.1f} to {b + hw:.1f})", f"<= {GROWTH_TARGET_MS:g} ms" if target else "-",
                   met(b <= GROWTH_TARGET_MS) if target else "info")
    return 0


if __name__ == "__main__":
    sys.exit(main())
