"""The foreground lock timeout is 0 while the runner runs and has its old
value again however the runner ends. The value lives in the wineserver, so a
case sets a non-zero value first."""
import shutil

from harness import paths
from harness.outcomes import expect_equal
from harness.registry import case

BEFORE = 200000


def while_running(ctx, what):
    expect_equal(ctx.helper.foreground_lock(), 0, f"foreground lock timeout while {what}")


def afterwards(ctx, what):
    expect_equal(ctx.helper.foreground_lock(), BEFORE, f"foreground lock timeout after {what}")


@case("foreground_lock/restored_after_normal_end")
def _(ctx):
    exe = ctx.pack("top:\nSleep, 300\nGoto, top\n[ADLIB]\npivral-e2e-go, , Exit, 7\n")
    ctx.helper.set_foreground_lock(BEFORE)
    program = ctx.start(exe)
    ctx.main_window()
    while_running(ctx, "the script runs")
    ctx.release()
    expect_equal(ctx.wait(program), 7, "exit code")
    afterwards(ctx, "the script's end")


@case("foreground_lock/restored_after_script_error")
def _(ctx):
    exe = ctx.pack("Bogus\n")
    ctx.helper.set_foreground_lock(BEFORE)
    program = ctx.start(exe)
    ctx.error_box()
    while_running(ctx, "the error box is up")
    ctx.answer_error_box()
    expect_equal(ctx.wait(program), 0, "exit code")
    afterwards(ctx, "a script error")


@case("foreground_lock/restored_after_load_error")
def _(ctx):
    ctx.require_runner()
    exe = ctx.workdir / "bare.exe"
    shutil.copyfile(paths.RUNNER, exe)
    ctx.helper.set_foreground_lock(BEFORE)
    program = ctx.start(exe)
    ctx.error_box()
    while_running(ctx, "the load error box is up")
    ctx.answer_error_box()
    expect_equal(ctx.wait(program), 0, "exit code")
    afterwards(ctx, "a load error")


@case("foreground_lock/restored_after_a_crash")
def _(ctx):
    exe = ctx.pack("SetEnv, ms, 600000\nSleep, %ms%\n")
    ctx.helper.set_foreground_lock(BEFORE)
    program = ctx.start(exe)
    ctx.main_window()
    while_running(ctx, "the script runs")
    # An access violation in the runner's process; it must still put the
    # system setting back before it goes.
    ctx.helper.must("crash", **{"class": "Pivral"})
    ctx.wait(program)
    afterwards(ctx, "a crash")
