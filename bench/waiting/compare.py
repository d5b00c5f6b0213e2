"""Measures the CPU time that a waiting program and the wineserver use, for
the runner's WinWait and for the minimal poller in alternating rounds under
one Wine session, and prints the medians and their ratio (target: at most 1.1).

A program's CPU time comes from /proc: the Wine process is a Linux process
whose command line names the .exe. The wineserver is the one serving this
prefix: its working directory is the server directory named after the
prefix's device and inode."""
import os
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
POLLER = ROOT / "build" / "win32" / "bench" / "apps" / "enumpoller.exe"
NEVER_SHOWN = "No window has this title"


def cpu_seconds(pid):
    """Time on a CPU of all the threads of a process, in seconds (from the
    scheduler's nanosecond count: the tick count of /proc/PID/stat is too
    coarse for a program that uses 1% of a core)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # the thread has just ended
    return total / 1e9


def wineserver_pid():
    prefix = os.stat(os.environ["WINEPREFIX"])
    server_dir = f"server-{prefix.st_dev:x}-{prefix.st_ino:x}"
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if not Path(f"/proc/{entry}/comm").read_text().startswith("wineserver"):
                continue
            if os.readlink(f"/proc/{entry}/cwd").endswith(server_dir):
                return int(entry)
        except OSError:
            continue
    sys.exit("bench: the wineserver of this prefix is not running")


def wine_process_of(exe_name, timeout=30):
    """The Linux pid of the running Wine process of exe_name."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                cmdline = Path(f"/proc/{entry}/cmdline").read_bytes()
            except OSError:
                continue
            if exe_name.encode() in cmdline and b"python" not in cmdline and b"start.exe" not in cmdline:
                return int(entry)
        time.sleep(0.05)
    sys.exit(f"bench: {exe_name} did not start")


def measure(command, exe_name, seconds, server):
    """Percent of one core used by the program and by the wineserver over
    `seconds`, after a settling second."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = process.pid
    try:
        pid = wine_process_of(exe_name)
        time.sleep(1.0)  # start-up is not part of the figure
        program_before, server_before, wall_before = cpu_seconds(pid), cpu_seconds(server), time.monotonic()
        time.sleep(seconds)
        program_after, server_after, wall_after = cpu_seconds(pid), cpu_seconds(server), time.monotonic()
    finally:
        # The program waits for ever: end it, by the pids started here.
        for started in {process.pid, pid}:
            try:
                os.kill(started, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.wait()
    wall = wall_after - wall_before
    return (100 * (program_after - program_before) / wall, 100 * (server_after - server_before) / wall)


def main():
    runner = Path(sys.argv[1]).resolve()
    rounds, seconds = int(sys.argv[2]), float(sys.argv[3])
    server = wineserver_pid()
    runner_command = ["wine", str(runner)]
    poller_command = ["wine", str(POLLER), "--title", NEVER_SHOWN]
    runner_runs, poller_runs = [], []
    for _ in range(rounds):
        runner_runs.append(measure(runner_command, runner.name, seconds, server))
        poller_runs.append(measure(poller_command, POLLER.name, seconds, server))

    def summary(runs):
        program = statistics.median(p for p, _ in runs)
        wineserver = statistics.median(s for _, s in runs)
        return program, wineserver, statistics.median(p + s for p, s in runs)

    runner_program, runner_server, runner_total = summary(runner_runs)
    poller_program, poller_server, poller_total = summary(poller_runs)
    print(f"runs:                  {rounds} of {seconds:.0f} s each, alternating")
    print(f"runner WinWait:        {runner_program:.2f}% + wineserver {runner_server:.2f}% "
          f"= {runner_total:.2f}% of a core (median)")
    print(f"minimal 20 ms poller:  {poller_program:.2f}% + wineserver {poller_server:.2f}% "
          f"= {poller_total:.2f}% of a core (median)")
    print(f"ratio runner / poller: {runner_total / poller_total:.2f} (target <= 1.1)")


if __name__ == "__main__":
    main()
