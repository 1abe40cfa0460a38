#!/usr/bin/env python3
"""Start-up time and memory of Tockwise against an empty Qt 6 window.

Usage: bench/startup.py BUILD_DIR [--runs N] [--warmup N]

Starts a private X server (Xvfb :N -noreset -nolisten tcp) whose desktop
density is 120 dpi (Xft.dpi through xrdb), then starts BUILD_DIR/tockwise and
BUILD_DIR/bench/empty_window one after the other, interleaved: first the
warm-up runs, then N timed runs of each. Every run goes through
BUILD_DIR/bench/map_watch, which times from just before the exec to the
MapNotify of the program's first top-level window, reads VmRSS and VmHWM
from /proc/PID/status one second after the exec, and kills the program.

For comparison it also starts "empty_window --label", the same empty window
with one line of text (leave it out with --no-label): the difference from
the empty window is what the first text costs any Qt program.

Prints every run, the medians, and FIGURE lines (what, measured, target,
met) that bench/run.sh gathers. Memory is in MB of 1,000,000 bytes (the
stricter reading of "MB"); MiB are shown beside. Exit code 0 when measured,
2 when a run failed.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MAP_RATIO_TARGET = 1.5
RSS_TARGET_MB = 35.0


def fail(msg):
    print(f"startup.py: {msg}", file=sys.stderr)
    sys.exit(2)


def free_display():
    for n in range(90, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    fail("no free X display number between :90 and :399")


def start_xvfb(log):
    for attempt in range(5):
        n = free_display()
        rd, wr = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", f":{n}", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
             "-displayfd", str(wr)],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(wr,))
        os.close(wr)
        # Xvfb writes the display number to the descriptor once it accepts clients.
        got = b""
        deadline = time.monotonic() + 15
        os.set_blocking(rd, False)
        while time.monotonic() < deadline and b"\n" not in got and proc.poll() is None:
            try:
                chunk = os.read(rd, 64)
                if not chunk:
                    break
                got += chunk
            except BlockingIOError:
                time.sleep(0.01)
        os.close(rd)
        if got.strip() == str(n).encode():
            return proc, f":{n}"
        proc.kill()
        proc.wait()
    fail("Xvfb did not start (see the log)")


def measure(watch, program, env, log):
    r = subprocess.run([watch, "--sample-ms", "1000", "--", *program], env=env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log, text=True, timeout=60)
    if r.returncode != 0:
        fail(f"map_watch failed for {' '.join(program)} (see the log)")
    fields = dict(kv.split("=", 1) for kv in r.stdout.split())
    return {
        "map_ms": float(fields["map_ms"]),
        "rss_kb": int(fields["rss_kb"]),
        "hwm_kb": int(fields["hwm_kb"]),
        "size": f'{fields["width"]}x{fields["height"]}',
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
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--warmup", type=int, default=1)
    ap.add_argument("--no-label", action="store_true", help="leave out the empty window with one label")
    ap.add_argument("--log", default=None,
                    help="where the X server's and the programs' messages go (BUILD_DIR/bench/startup.log)")
    args = ap.parse_args()

    build = os.path.abspath(args.build_dir)
    empty = os.path.join(build, "bench", "empty_window")
    programs = {"tockwise": [os.path.join(build, "tockwise")], "empty_window": [empty]}
    if not args.no_label:
        programs["empty+label"] = [empty, "--label"]
    watch = os.path.join(build, "bench", "map_watch")
    for p in [watch, os.path.join(build, "tockwise"), empty]:
        if not os.access(p, os.X_OK):
            fail(f"{p} is missing: build with -DTOCKWISE_BENCH=ON")
    for tool in ("Xvfb", "xrdb"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (Debian packages xvfb and x11-xserver-utils)")

    runtime = tempfile.mkdtemp(prefix="tw-startup-")
    os.chmod(runtime, 0o700)
    log_path = args.log or os.path.join(build, "bench", "startup.log")
    log = open(log_path, "w")
    xvfb, display = start_xvfb(log)
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORMTHEME",
                            "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                            "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 120\n", text=True, env=env, check=True,
                       stdout=log, stderr=log)

        order = list(programs)
        for _ in range(args.warmup):
            for name in order:
                measure(watch, programs[name], env, log)
        results = {name: [] for name in order}
        print(f"start-up on a private Xvfb {display} at Xft.dpi 120: {args.warmup} warm-up, "
              f"then {args.runs} runs of each, interleaved")
        print(f"{'run':>3}  {'program':<13} {'exec to map':>12} {'VmRSS at 1 s':>14} {'VmHWM':>10}  window")
        for i in range(args.runs):
            for name in order:
                r = measure(watch, programs[name], env, log)
                results[name].append(r)
                print(f"{i + 1:>3}  {name:<13} {r['map_ms']:>9.2f} ms {r['rss_kb']:>11} kB {r['hwm_kb']:>7} kB  {r['size']}")
    finally:
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
            xvfb.wait()
        log.close()

    med = {n: statistics.median(r["map_ms"] for r in rs) for n, rs in results.items()}
    rss = {n: int(statistics.median(r["rss_kb"] for r in rs)) for n, rs in results.items()}
    hwm = {n: max(r["hwm_kb"] for r in rs) for n, rs in results.items()}
    ratio = med["tockwise"] / med["empty_window"]
    print()
    for n in order:
        print(f"{n:<13} median exec to map {med[n]:.2f} ms (min {min(r['map_ms'] for r in results[n]):.2f}, "
              f"max {max(r['map_ms'] for r in results[n]):.2f}); VmRSS at 1 s {mem(rss[n])}; VmHWM {mem(hwm[n])}")
    print(f"ratio tockwise / empty_window: {ratio:.2f}")
    print(f"log: {log_path}")
    print()
    figure("start-up exec to map, tockwise (median)", f"{med['tockwise']:.2f} ms", "-", "info")
    figure("start-up exec to map, empty_window (median)", f"{med['empty_window']:.2f} ms", "-", "info")
    figure("start-up tockwise / empty_window", f"{ratio:.2f} x", f"<= {MAP_RATIO_TARGET} x",
           "met" if ratio <= MAP_RATIO_TARGET else "NOT MET")
    fastest = {n: min(r["map_ms"] for r in rs) for n, rs in results.items()}
    figure("start-up tockwise / empty_window, fastest runs", f"{fastest['tockwise'] / fastest['empty_window']:.2f} x",
           "-", "info")
    figure("resident 1 s after start, tockwise (median VmRSS)", mem(rss["tockwise"]), f"<= {RSS_TARGET_MB:g} MB",
           "met" if mb(rss["tockwise"]) <= RSS_TARGET_MB else "NOT MET")
    figure("peak resident, tockwise (largest VmHWM at 1 s)", mem(hwm["tockwise"]), f"<= {RSS_TARGET_MB:g} MB",
           "met" if mb(hwm["tockwise"]) <= RSS_TARGET_MB else "NOT MET")
    figure("resident 1 s after start, empty_window (median VmRSS)", mem(rss["empty_window"]), "-", "info")
    figure("peak resident, empty_window (largest VmHWM at 1 s)", mem(hwm["empty_window"]), "-", "info")
    if "empty+label" in med:
        figure("start-up exec to map, empty_window --label (median)", f"{med['empty+label']:.2f} ms", "-", "info")
        figure("start-up tockwise / empty_window --label", f"{med['tockwise'] / med['empty+label']:.2f} x", "-", "info")
    shutil.rmtree(runtime, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
