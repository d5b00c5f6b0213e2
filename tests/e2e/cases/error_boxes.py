"""The two error boxes: the load error of a runner without a script, and the
script error box with the line, its text and the message."""
import shutil

from harness import paths
from harness.helper import box_text
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case
from harness.context import MAIN_CLASS


@case("error_boxes/bare_runner_shows_one_load_error_box")
def _(ctx):
    ctx.require_runner()
    exe = ctx.workdir / "bare.exe"
    shutil.copyfile(paths.RUNNER, exe)
    program = ctx.start(exe)
    box = ctx.error_box()
    expect_equal(box_text(box), "Unable to open the script file.", "load error box text")
    expect(not ctx.helper.exists(**{"class": MAIN_CLASS}), "a main window exists beside the load error box")
    ctx.answer_error_box()
    expect_equal(ctx.wait(program), 0, "exit code after the load error box")


# Script, the box text the error shows.
SCRIPT_ERRORS = [
    ("unknown_command",
     "SetEnv, x, 1\nBogus, x %x%\nExit, 5\n",
     "Line 2:\nBogus, x 1\n\nError: Unknown command."),
    # Line numbers count comment lines but not empty ones; the box shows the
    # line as it was, since it could not be expanded.
    ("unclosed_percent_sign",
     "; comment\n\nSetEnv, a, 50%\nExit, 5\n",
     "Line 2:\nSetEnv, a, 50%\n\nError: Unable to expand the variables in this line. (Badly formatted)."),
    ("missing_label",
     "SetEnv, where, nowhere\nGoto, %where%\nExit, 5\n",
     "Line 2:\nGoto, nowhere\n\nError: Unable to find requested label."),
]

for name, script, text in SCRIPT_ERRORS:
    @case(f"error_boxes/script_error_{name}")
    def _(ctx, script=script, text=text):
        program = ctx.start(ctx.pack(script))
        box = ctx.error_box()
        expect_equal(box_text(box), text, "error box text")
        window = ctx.helper.find(timeout_ms=0, **{"class": MAIN_CLASS})
        expect(window is not None, "no main window while the error box is up")
        expect_equal(window["window.visible"], "1", "main window shown with the error box")
        ctx.answer_error_box()
        # The script ends with the box: the Exit after the error never runs.
        expect_equal(ctx.wait(program), 0, "exit code after the error box")
