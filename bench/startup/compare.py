"""Times whole runs of the packed runner and of minwin.exe under one Wine
session, in alternating rounds so that a change of machine load hits both, and
prints the medians, their ratio (target: at most 1.2), the runner's file size
and its peak working set."""
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
APPS = ROOT / "build" / "win32" / "tests" / "e2e" / "apps"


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
    minwin = APPS / "minwin.exe"
    timed_runs(runner, 1)  # warms the file cache and the wineserver
    timed_runs(minwin, 1)
    runner_runs, minwin_runs = [], []
    for _ in range(rounds):
        runner_runs += timed_runs(runner, per_round)
        minwin_runs += timed_runs(minwin, per_round)
    runner_ms = statistics.median(us for us, _ in runner_runs) / 1000
    minwin_ms = statistics.median(us for us, _ in minwin_runs) / 1000
    print(f"runs:                   {len(runner_runs)} each, {rounds} alternating rounds")
    print(f"runner, start to end:   median {runner_ms:.1f} ms")
    print(f"minwin, start to end:   median {minwin_ms:.1f} ms")
    print(f"ratio runner / minwin:  {runner_ms / minwin_ms:.2f} (target <= 1.2)")
    print(f"runner file size:       {runner.stat().st_size} bytes (packed script included)")
    print(f"runner peak working set: {max(p for _, p in runner_runs) // 1024} KiB "
          f"(minwin {max(p for _, p in minwin_runs) // 1024} KiB)")


if __name__ == "__main__":
    main()
