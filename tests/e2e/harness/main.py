"""Runs the end-to-end cases: python3 -m harness.main [NAME-SUBSTRING...]

Expects the Wine environment of scripts/wine-env.sh to be running (run.sh
starts it). Prints one line per case and exits 1 when any case failed."""
import importlib
import signal
import sys
import time
import traceback
from pathlib import Path

from . import paths
from .context import Context
from .outcomes import CaseTimeout, Fail, Skip
from .registry import CASES

CASES_DIR = Path(__file__).resolve().parent.parent / "cases"


def load_cases():
    sys.path.insert(0, str(CASES_DIR.parent))
    for module in sorted(CASES_DIR.glob("*.py")):
        importlib.import_module(f"cases.{module.stem}")


def on_alarm(signum, frame):
    raise CaseTimeout()


def run_case(case):
    """Returns (verdict, reason, blocks_green)."""
    ctx = None
    blocks_green = False
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(case.timeout_s)
    try:
        ctx = Context(case.name)
        case.body(ctx)
        verdict, reason = "PASS", ""
    except Skip as skip:
        verdict, reason = "SKIP", str(skip)
        blocks_green = skip.missing_tool
    except Fail as fail:
        verdict, reason = "FAIL", str(fail)
    except CaseTimeout:
        verdict, reason = "FAIL", f"timed out after {case.timeout_s} s and was killed"
    except Exception:
        verdict, reason = "FAIL", "harness error: " + traceback.format_exc().strip().replace("\n", " | ")
    finally:
        signal.alarm(0)
    if ctx is not None:
        signal.alarm(60)
        try:
            left = ctx.clean_up()
            if left and verdict == "PASS":
                verdict, reason = "FAIL", "left running: " + ", ".join(left)
        except (CaseTimeout, Exception) as error:
            verdict, reason = "FAIL", f"{reason}; clean-up failed: {error!r}"
        finally:
            signal.alarm(0)
    return verdict, reason, blocks_green


def main(argv):
    if not paths.BOXHELPER.exists():
        print(f"e2e: {paths.BOXHELPER} is missing: build the win32 target boxhelper", file=sys.stderr)
        return 2
    load_cases()
    selected = [c for c in CASES if not argv or any(word in c.name for word in argv)]
    if not selected:
        print("e2e: no case matches " + " ".join(argv), file=sys.stderr)
        return 2
    counts = {"PASS": 0, "FAIL": 0, "SKIP": 0}
    missing_tools = 0
    for case in selected:
        started = time.monotonic()
        verdict, reason, blocks_green = run_case(case)
        counts[verdict] += 1
        missing_tools += blocks_green
        took = time.monotonic() - started
        print(f"{verdict} {case.name} ({took:.1f} s){': ' + reason if reason else ''}", flush=True)
    print(f"e2e: {counts['PASS']} passed, {counts['FAIL']} failed, {counts['SKIP']} skipped")
    if missing_tools:
        print(f"e2e: not green: {missing_tools} cases could not run because the runner or "
              "pivralc is not built")
    return 1 if counts["FAIL"] or missing_tools else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
