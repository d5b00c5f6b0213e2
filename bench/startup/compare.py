"""Times whole runs of the packed runner and of two reference programs under
one Wine session, in alternating rounds so that a change of machine load hits
all alike, and prints the medians and their ratios, the runner's file size and
the peak working sets.

The references: trayticker.exe does what the runner must before its first
line (a window, a tray icon, a 10 ms first tick; target: runner at most 1.05
times its time); minwin.exe only makes a window (target for the runner's peak
working set: at most 1.1 times minwin's)."""
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
APPS = ROOT / "build" / "win32" / "tests" / "e2e" / "apps"
BENCH_APPS = ROOT / "build" / "win32" / "bench" / "apps"


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def timed_runs(exe, count):
    """(microseconds, peak working set in bytes) of each run, from CreateProcess to exit."""
    win = windows_path(exe)
    done = subprocess.run(["wine", str(APPS / "boxhelper.exe"), "time", "--app", win,
                           "--cmdline", f'"{win}"', "--repeat", str(count)],
                          capture_output=True, text=True, timeout=600)
    values = dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)
    if "error" in values or done.returncode != 0:
        sys.exit(f"bench: boxhelper time failed: {values.get('error', done.returncode)}")
    runs = []
    for i in range(count):
        if values.get(f"run.{i}.exit") != "0":
            sys.exit(f"bench: {exe.name} exited with {values.get(f'run.{i}.exit')}")
        runs.append((int(values[f"run.{i}.us"]), int(values[f"run.{i}.peak_working_set"])))
    return runs


def main():
    runner = Path(sys.argv[1])
    rounds, per_round = int(sys.argv[2]), int(sys.argv[3])
    programs = {"runner": runner, "trayticker": BENCH_APPS / "trayticker.exe",
                "minwin": APPS / "minwin.exe"}
    for exe in programs.values():
        timed_runs(exe, 1)  # warms the file cache and the wineserver
    runs = {name: [] for name in programs}
    for _ in range(rounds):
        for name, exe in programs.items():
            runs[name] += timed_runs(exe, per_round)
    ms = {name: statistics.median(us for us, _ in done) / 1000 for name, done in runs.items()}
    peak = {name: max(p for _, p in done) for name, done in runs.items()}
    print(f"runs:                      {len(runs['runner'])} each, {rounds} alternating rounds")
    for name in programs:
        print(f"{name + ', start to end:':27s}median {ms[name]:.1f} ms, "
              f"peak working set {peak[name] // 1024} KiB")
    print(f"time runner / trayticker:  {ms['runner'] / ms['trayticker']:.2f} (target <= 1.05)")
    print(f"time runner / minwin:      {ms['runner'] / ms['minwin']:.2f}")
    print(f"memory runner / minwin:    {peak['runner'] / peak['minwin']:.2f} (target <= 1.1)")
    print(f"runner file size:          {runner.stat().st_size} bytes (packed script included)")


if __name__ == "__main__":
    main()
