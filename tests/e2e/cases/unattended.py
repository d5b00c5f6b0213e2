"""Unattended runs and the trace, on the real runner: a script error goes to
standard error and the trace with exit code 70 and a screenshot, never to a
box; boxes take PIVRAL_ANSWER; the trace shows lines and waits with times."""
import re
import struct

from harness import paths
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

UNATTENDED_EXIT_CODE = 70
STAMP = re.compile(r"^(\d+) ms  (.*)$")


def trace_entries(path):
    """The trace's lines as (milliseconds, text), checking every line's form."""
    if not path.exists():
        raise Fail(f"no trace at {path}")
    entries = []
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        if not line:
            continue
        match = STAMP.match(line)
        if match is None:
            raise Fail(f"trace line without a time: {line!r}")
        entries.append((int(match.group(1)), match.group(2)))
    times = [ms for ms, _ in entries]
    expect(times == sorted(times), f"trace times go forwards: {times}")
    return entries


def texts(entries):
    return [text for _, text in entries]


def check_bmp(path):
    """A whole 24-bit BMP: its header matches its size."""
    expect(path.exists(), f"no screenshot at {path}")
    data = path.read_bytes()
    expect(data[:2] == b"BM", f"{path.name} is not a BMP")
    file_size, offset = struct.unpack_from("<I4xI", data, 2)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    expect_equal(file_size, len(data), "BMP size in its header")
    expect(width > 0 and height > 0 and bits == 24, f"BMP of {width}x{height} at {bits} bits")
    expect_equal(len(data), offset + ((width * 3 + 3) & ~3) * height, "BMP pixel data size")


@case("unattended/script_error_goes_to_stderr_and_trace_without_a_box")
def _(ctx):
    exe = ctx.pack("Sleep, 10\nNoSuchCommand, a\nExit, 3\n", name="job",
                   options=("--unattended", "--trace", "logs\\job-trace.txt"))
    (ctx.workdir / "logs").mkdir()
    errors = ctx.workdir / "stderr.txt"
    # The watcher fails the case if an error box comes up.
    expect_equal(ctx.run(exe, stderr=errors), UNATTENDED_EXIT_CODE, "exit code")
    error_line = "job.exe:2: error: Unknown command."
    expect(error_line in errors.read_text(errors="replace"),
           f"{error_line!r} on stderr, got: {errors.read_text(errors='replace')[-400:]!r}")
    lines = texts(trace_entries(ctx.workdir / "logs" / "job-trace.txt"))
    expect_equal(lines, ["start of job.exe, unattended",
                         "line 1: Sleep, 10",
                         "line 2: NoSuchCommand, a",
                         error_line,
                         "screenshot saved: logs\\job-error.bmp",
                         "end, exit code 70"], "trace")
    check_bmp(ctx.workdir / "logs" / "job-error.bmp")


@case("unattended/environment_switches_it_on_and_boxes_take_their_answer")
def _(ctx):
    answered = ctx.pack("SetEnv, PIVRAL_ANSWER, No\nMsgBox, 4, Question, Go on?\n"
                        "IfMsgBox, No, Exit, 5\nExit, 6\n", name="answered")
    expect_equal(ctx.run(answered, env={"PIVRAL_UNATTENDED": "1"}), 5, "exit code of the answered box")

    unanswered = ctx.pack("MsgBox, 0, Hello, Is anybody there?\nExit, 4\n", name="unanswered")
    errors = ctx.workdir / "stderr.txt"
    code = ctx.run(unanswered, env={"PIVRAL_UNATTENDED": "1"}, stderr=errors)
    expect_equal(code, UNATTENDED_EXIT_CODE, "exit code of the unanswered box")
    expect("unanswered.exe:1: error: This box needs a person" in errors.read_text(errors="replace"),
           f"the error on stderr, got: {errors.read_text(errors='replace')[-400:]!r}")
    # No trace asked for: the screenshot goes to the working directory.
    check_bmp(ctx.workdir / "unanswered-error.bmp")


@case("unattended/trace_shows_lines_and_a_wait")
def _(ctx):
    exe = ctx.pack("SetEnv, code, 2\nWinWait, pivral-never-there,, 1\nExit, %code%\n", name="traced")
    trace = ctx.workdir / "trace.txt"
    expect_equal(ctx.run(exe, env={"PIVRAL_TRACE": trace.name}), 2, "exit code")
    entries = trace_entries(trace)
    expect_equal(texts(entries), ["start of traced.exe",
                                  "line 1: SetEnv, code, 2",
                                  "line 2: WinWait, pivral-never-there,, 1",
                                  "wait begins",
                                  "wait ends (timed out)",
                                  "line 3: Exit, 2",
                                  "end, exit code 2"], "trace")
    waited = entries[4][0] - entries[3][0]
    expect(waited >= 900, f"the one-second wait took {waited} ms in the trace")


@case("unattended/unloadable_program_reports_on_stderr_without_a_box")
def _(ctx):
    ctx.require_runner()
    bare = ctx.workdir / "bare.exe"
    bare.write_bytes(paths.RUNNER.read_bytes())  # a runner with no script in it
    errors = ctx.workdir / "stderr.txt"
    expect_equal(ctx.run(bare, env={"PIVRAL_UNATTENDED": "1"}, stderr=errors), UNATTENDED_EXIT_CODE, "exit code")
    expect("bare.exe: error: Unable to open the script file." in errors.read_text(errors="replace"),
           f"the load error on stderr, got: {errors.read_text(errors='replace')[-400:]!r}")
