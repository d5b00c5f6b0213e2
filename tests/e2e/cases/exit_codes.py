"""The process exit code: 0 at the end of the script, the number of Exit, and
0 after a script error once its box is answered."""
from harness.outcomes import expect_equal
from harness.registry import case

ENDINGS = [
    # name, script, exit code
    ("end_of_script_gives_0", "SetEnv, x, 1\nSleep, 10\n", 0),
    ("comments_only_gives_0", "; nothing to do\n", 0),
    ("exit_3_gives_3", "Exit, 3\nExit, 4\n", 3),
    ("exit_code_from_a_variable", "SetEnv, code, 42\nExit, %code%\n", 42),
    ("lines_after_a_label_run_on", "Goto, end\nExit, 1\nend:\nExit, 9\n", 9),
]

for name, script, wanted in ENDINGS:
    @case(f"exit_codes/{name}")
    def _(ctx, script=script, wanted=wanted):
        exe = ctx.pack(script)
        expect_equal(ctx.run(exe), wanted, "exit code")


@case("exit_codes/script_error_gives_0_after_its_box")
def _(ctx):
    exe = ctx.pack("NoSuchCommand, a\nExit, 3\n")
    program = ctx.start(exe)
    ctx.error_box()
    ctx.answer_error_box()
    expect_equal(ctx.wait(program), 0, "exit code after the error box")
