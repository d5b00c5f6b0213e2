"""Window waits and window commands on real windows: minwin windows that
appear, close and are moved, renamed, hidden, shown, minimised, activated,
closed and killed, checked from outside with boxhelper; and Wine's notepad
started, waited for and closed. Scripts report through their exit codes:
5 for the expected path, other codes say which step failed."""
import time

from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

NOTEPAD_TITLE = "Untitled - Notepad"  # Wine 8's notepad with no file


@case("windows/winwait_ends_when_the_window_appears")
def _(ctx):
    runner = ctx.start(ctx.pack(
        "WinWait, E2E Late Window, , 30\n"
        "IfEqual, ErrorLevel, 0, Exit, 5\n"
        "Exit, 6\n"))
    time.sleep(1.5)
    expect(runner.running(), "the runner waits for the window")
    ctx.show_window("E2E Late Window")
    expect_equal(ctx.wait(runner), 5, "exit code after the wait")


@case("windows/winwait_times_out_with_errorlevel_1")
def _(ctx):
    started = time.monotonic()
    code = ctx.run(ctx.pack(
        "WinWait, E2E Never There, , 2\n"
        "IfEqual, ErrorLevel, 1, Exit, 5\n"
        "Exit, 6\n"))
    expect_equal(code, 5, "exit code after the time-out")
    expect(time.monotonic() - started >= 2, "the wait lasted its two seconds")


@case("windows/winwaitclose_ends_when_the_window_closes")
def _(ctx):
    ctx.show_window("E2E Closing", stay_ms=3000)
    code = ctx.run(ctx.pack(
        "WinWait, E2E Closing, , 20\n"
        "IfEqual, ErrorLevel, 1, Exit, 2\n"
        "WinWaitClose, E2E Closing, , 20\n"
        "IfEqual, ErrorLevel, 1, Exit, 3\n"
        "IfWinExist, E2E Closing, , Exit, 4\n"
        "Exit, 5\n"))
    expect_equal(code, 5, "exit code after the window closed")


@case("windows/ifwinexist_and_ifwinnotexist")
def _(ctx):
    ctx.show_window("E2E Present")
    code = ctx.run(ctx.pack(
        "IfWinNotExist, E2E Present, , Exit, 2\n"
        "IfWinExist, E2E Absent, , Exit, 3\n"
        "IfWinExist, E2E Pres, , IfWinNotExist, E2E Absent, , Exit, 5\n"
        "Exit, 6\n"))
    expect_equal(code, 5, "exit code")


@case("windows/winactivate_brings_a_window_to_the_foreground")
def _(ctx):
    ctx.show_window("E2E First")
    ctx.show_window("E2E Second")  # the later window takes the foreground
    expect_equal(ctx.helper.find(title="E2E First")["window.foreground"], "0", "first window before")
    code = ctx.run(ctx.pack(
        "WinActivate, E2E First\n"
        "IfWinActive, E2E First, , Exit, 5\n"
        "Exit, 6\n"))
    expect_equal(code, 5, "exit code (IfWinActive after WinActivate)")
    expect_equal(ctx.helper.find(title="E2E First")["window.foreground"], "1", "first window after")


@case("windows/winmove_and_winsettitle")
def _(ctx):
    ctx.show_window("E2E Target")
    expect_equal(ctx.run(ctx.pack(
        "WinMove, E2E Target, , 50, 60, 320, 240\n"
        "WinSetTitle, E2E Target, , E2E Renamed\\, with a comma\n")), 0, "exit code")
    window = ctx.helper.find(timeout_ms=5000, title="E2E Renamed, with a comma")
    if window is None:
        raise Fail("the window was not renamed")
    got = tuple(window[f"window.{key}"] for key in ("left", "top", "width", "height"))
    expect_equal(got, ("50", "60", "320", "240"), "window rectangle")
    # default keeps the width; the height changes.
    expect_equal(ctx.run(ctx.pack("WinMove, E2E Renamed, , 10, 20, default, 200\n")), 0, "exit code")
    window = ctx.helper.find(title="E2E Renamed, with a comma")
    got = tuple(window[f"window.{key}"] for key in ("left", "top", "width", "height"))
    expect_equal(got, ("10", "20", "320", "200"), "window rectangle after the second move")


@case("windows/winhide_winshow_winminimize_winrestore")
def _(ctx):
    ctx.show_window("E2E Shown")
    steps = [
        ("WinHide, E2E Shown", "visible", "0"),
        # A hidden window is not found by WinActivate; WinShow finds it.
        ("WinActivate, E2E Shown\nWinShow, E2E Shown", "visible", "1"),
        ("WinMinimize, E2E Shown", "iconic", "1"),
        ("WinRestore, E2E Shown", "iconic", "0"),
    ]
    for number, (script, fact, wanted) in enumerate(steps):
        expect_equal(ctx.run(ctx.pack(script + "\n", name=f"step{number}")), 0, f"exit code of {script!r}")
        expect_equal(ctx.helper.find(title="E2E Shown")[f"window.{fact}"], wanted, f"{fact} after {script!r}")


@case("windows/winclose_and_winkill_end_their_windows")
def _(ctx):
    for command in ("WinClose", "WinKill"):
        title = f"E2E {command} Target"
        ctx.show_window(title)
        expect_equal(ctx.run(ctx.pack(f"{command}, {title}\n", name=command)), 0, f"{command} exit code")
        expect(ctx.helper.gone(timeout_ms=5000, title=title), f"{command} ended the window")


@case("windows/notepad_started_waited_for_and_closed", timeout_s=90)
def _(ctx):
    code = ctx.run(ctx.pack(
        "Run, notepad.exe\n"
        f"WinWait, {NOTEPAD_TITLE}, , 30\n"
        "IfEqual, ErrorLevel, 1, Exit, 2\n"
        f"WinWaitActive, {NOTEPAD_TITLE}, , 10\n"
        "IfEqual, ErrorLevel, 1, Exit, 3\n"
        f"WinClose, {NOTEPAD_TITLE}\n"
        f"WinWaitClose, {NOTEPAD_TITLE}, , 30\n"
        "IfEqual, ErrorLevel, 1, Exit, 4\n"
        "Exit, 5\n"), timeout_s=75)
    expect_equal(code, 5, "exit code (2: no window, 3: not active, 4: not closed)")
