"""Running out of memory ends the runner cleanly: the foreground lock timeout
is put back, a box says what happened, the exit code is 1. The probe is the
runner's own failure handling, built with the runner's flags, around one
allocation that cannot succeed."""
from harness import paths
from harness.helper import box_text
from harness.outcomes import expect_equal
from harness.registry import case

LOCK_BEFORE = 200000


@case("out_of_memory/lock_restored_box_shown_exit_code_1")
def _(ctx):
    ctx.helper.set_foreground_lock(LOCK_BEFORE)
    program = ctx.start(paths.APPS / "oomprobe.exe")
    box = ctx.error_box()
    expect_equal(box_text(box), "Out of memory: the script cannot go on.", "out-of-memory box text")
    expect_equal(ctx.helper.foreground_lock(), LOCK_BEFORE,
                 "foreground lock timeout with the out-of-memory box up")
    ctx.answer_error_box()
    expect_equal(ctx.wait(program), 1, "exit code")
