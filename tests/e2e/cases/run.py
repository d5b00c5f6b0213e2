"""Run and RunWait start real programs: RunWait leaves the exit code in
ERRORLEVEL, a started program inherits the script's variables, and a
program that cannot be started raises the error 7 box."""
from harness import keyvalue, paths
from harness.helper import box_text
from harness.outcomes import Fail, expect_equal
from harness.registry import case


for code in (3, 0, 255):
    @case(f"run/runwait_leaves_exit_code_{code}_in_errorlevel")
    def _(ctx, code=code):
        got = ctx.run(ctx.pack(
            "SetEnv, ErrorLevel, 77\n"
            f"RunWait, cmd.exe /c exit {code}\n"
            f"IfEqual, ErrorLevel, {code}, Exit, 5\n"
            "Exit, 6\n"))
        expect_equal(got, 5, f"exit code (5: ERRORLEVEL was {code})")


@case("run/started_program_inherits_the_scripts_variables")
def _(ctx):
    dump = ctx.workdir / "env.txt"
    got = ctx.run(ctx.pack(
        "SetEnv, PIVRAL_GREETING, hello\\, world\n"
        "SetEnv, ErrorLevel, 42\n"
        f"RunWait, \"{paths.script_path(paths.ENVDUMP)}\" --out \"{paths.script_path(dump)}\" first\n"
        "Exit, %ErrorLevel%\n"))
    expect_equal(got, 0, "envdump's exit code, passed on through ERRORLEVEL")
    if not dump.exists():
        raise Fail("envdump wrote nothing")
    seen = {key.lower(): value for key, value in keyvalue.parse(dump.read_text(errors="replace")).items()}
    expect_equal(seen.get("env.pivral_greeting"), "hello, world", "PIVRAL_GREETING in the program's environment")
    expect_equal(seen.get("env.errorlevel"), "42", "ERRORLEVEL in the program's environment")
    expect_equal(seen.get("arg.0"), "first", "the program's argument")


@case("run/run_goes_on_at_once_and_keeps_errorlevel")
def _(ctx):
    got = ctx.run(ctx.pack(
        "SetEnv, ErrorLevel, 9\n"
        f"Run, \"{paths.script_path(paths.MINWIN)}\" --title \"E2E Run Started\" --stay 1000\n"
        "IfNotEqual, ErrorLevel, 9, Exit, 2\n"
        "WinWait, E2E Run Started, , 20\n"
        "IfEqual, ErrorLevel, 1, Exit, 4\n"
        "Exit, 5\n"))
    expect_equal(got, 5, "exit code (2: ERRORLEVEL changed, 4: no window)")


@case("run/missing_program_shows_the_error_7_box")
def _(ctx):
    runner = ctx.start(ctx.pack("Run, pivral-no-such-program.exe\nExit, 6\n"))
    box = ctx.error_box()
    expect_equal(box_text(box),
                 "Line 1:\nRun, pivral-no-such-program.exe\n\n"
                 "Error: Unable to run program.  (Ensure that backslashes \\ have been used properly).",
                 "error box text")
    ctx.answer_error_box()
    expect_equal(ctx.watcher.wait(runner, 30), 0, "exit code after the box")
