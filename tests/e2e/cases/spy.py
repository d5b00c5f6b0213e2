"""pivral-spy against spytarget, a window with known controls: the report
follows the pointer and shows what the runner reads, F8 freezes it, the copied
WinWait line is found by the real runner, and --dump replays in pivral-sim."""
import subprocess
import time

from harness import paths
from harness.helper import child_text
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

TARGET = "Spy Target, 100% sure"
TARGET_TYPED = "Spy Target\\, 100\\% sure"  # as a script line must write it
SPY_TITLE = "Pivral Spy"
REPORT_ID = 100
EXPECTED_LINE = "WinWait, Spy Target\\, 100\\% sure, Name\\, as typed: 50\\%"


def start_target_and_spy(ctx):
    ctx.require(paths.SPY)
    ctx.require(paths.SPYTARGET)
    ctx.props.append(ctx.start(paths.SPYTARGET, "--title", TARGET))
    if ctx.helper.find(timeout_ms=15000, title=TARGET) is None:
        ctx.fail("spytarget's window did not appear")
    ctx.props.append(ctx.start(paths.SPY))
    if ctx.helper.find(timeout_ms=15000, title=SPY_TITLE) is None:
        ctx.fail("the inspector's window did not appear")


def wait_for_report(ctx, wanted, timeout_s=15):
    """Polls the inspector's report until every wanted piece is in it."""
    deadline = time.monotonic() + timeout_s
    report = None
    while time.monotonic() < deadline:
        window = ctx.helper.find(timeout_ms=0, title=SPY_TITLE)
        report = child_text(window, control_id=REPORT_ID) if window else None
        if report is not None and all(piece in report for piece in wanted):
            return report
        time.sleep(0.2)
    raise Fail(f"the report never showed {wanted!r}; last seen:\n{report}")


def run_script(ctx, script, name):
    code = ctx.run(ctx.pack(script, name=name))
    expect_equal(code, 0, f"exit code of {name}")


@case("spy/shows_freezes_and_copies_a_line_the_runner_matches", timeout_s=150)
def _(ctx):
    start_target_and_spy(ctx)
    # The inspector out of the target's way; the pointer onto the target's
    # label; the runner's own MouseGetPos noted for comparison.
    position = ctx.workdir / "position.txt"
    run_script(ctx,
               f"WinMove, {SPY_TITLE}, , 470, 200, 540, 520\n"
               f"WinActivate, {TARGET_TYPED}\n"
               f"WinWaitActive, {TARGET_TYPED}, , 10\n"
               "MouseMove, 50, 60\n"
               f"WinWaitActive, {TARGET_TYPED}, , 10\n"
               "MouseGetPos, x, y\n"
               f"FileAppend, %x%\\, %y%, {paths.script_path(position)}\n", "point")
    runner_position = position.read_text() if position.exists() else "(none written)"
    report = wait_for_report(ctx, [
        'Title:    "Spy Target, 100% sure"', "Class:    PivralSpyTarget", "MouseGetPos: " + runner_position,
        "Line to copy: " + EXPECTED_LINE, "(finds the window under the pointer)"])
    # The texts in the order the runner reads them, the hidden one marked.
    # The edit field's text belongs to the other program: from outside, as
    # for the runner, it reads empty.
    texts = ['1. "Name, as typed: 50%"', '2. ""',
             '3. "Hidden note"  (hidden: read only after DetectHiddenText, On)', '4. "Save"']
    positions = [report.find(text) for text in texts]
    expect(all(p >= 0 for p in positions) and positions == sorted(positions),
           f"control texts in matching order, hidden one marked:\n{report}")

    # F8 freezes: the pointer leaves, the report stays.
    run_script(ctx, "Send, {F8}\nMouseMove, 700, 20\n", "freeze")
    frozen = wait_for_report(ctx, ["FROZEN", "Line to copy: " + EXPECTED_LINE])
    time.sleep(0.5)  # several refresh periods of the inspector
    expect("Spy Target, 100% sure" in wait_for_report(ctx, ["FROZEN"]), f"frozen report moved on:\n{frozen}")

    ctx.helper.must("click", title=SPY_TITLE, button="&Copy WinWait line")
    clip = ctx.workdir / "clipboard.txt"
    run_script(ctx, f"FileAppend, %CLIPBOARD%, {paths.script_path(clip)}\n", "read_clipboard")
    copied = clip.read_text(encoding="latin-1") if clip.exists() else ""
    expect_equal(copied, EXPECTED_LINE, "the copied line")
    ctx.screenshot("spy")  # the picture in docs/spy.md

    # The copied line, run by the real runner, finds the window at once.
    code = ctx.run(ctx.pack(copied + ", 5\nIfEqual, ErrorLevel, 0, Exit, 5\nExit, 6\n", name="copied"))
    expect_equal(code, 5, "exit code of the copied WinWait line (5: found)")


@case("spy/dump_replays_in_pivral_sim", timeout_s=120)
def _(ctx):
    start_target_and_spy(ctx)
    dump = ctx.workdir / "desktop.txt"
    code = ctx.run(paths.SPY, "--dump", paths.windows_path(dump))
    expect_equal(code, 0, "exit code of --dump")
    text = dump.read_text(encoding="latin-1") if dump.exists() else ""
    for line in (" Spy Target, 100% sure\n", " PivralSpyTarget\n", " Name, as typed: 50%\n",
                 " Save\n", " Hidden note\n"):
        expect(line in text, f"dump holds {line.strip()!r}")
    expect("Jane Doe" not in text, "the edit field's own text is not what the runner reads")
    expect("hidden-control " in text and "\nactive " in text, "hidden controls and the active window are written")

    ctx.require(paths.PIVRAL_SIM)
    script = ctx.workdir / "replay.pvl"
    script.write_text(
        f"IfWinNotExist, {TARGET_TYPED}, Save, Exit, 2\n"
        f"IfWinExist, {TARGET_TYPED}, Hidden note, Exit, 3\n"
        "DetectHiddenText, On\n"
        f"IfWinExist, {TARGET_TYPED}, Hidden note, Exit, 5\n"
        "Exit, 4\n")
    done = subprocess.run([str(paths.PIVRAL_SIM), "--desktop", str(dump), "--until", "10000", str(script)],
                          capture_output=True, text=True, timeout=60)
    expect_equal(done.returncode, 5, f"pivral-sim on the dump (stderr: {done.stderr.strip()})")
