"""Command-line arguments become the variables 1..N and their count the
variable 0. The runner is started through boxhelper with an exact command
line, since Wine would re-quote the arguments of its own command line."""
import re

from harness.outcomes import Fail
from harness.registry import case

Q = '"'
# The command line after the program's name and one blank, and the arguments
# the script should see.
COMMAND_LINES = [
    ("no arguments", "", []),
    ("blank runs and a quoted blank", f"  one   {Q}two three{Q}  ", ["one", "two three"]),
    ("doubled quote inside quotes is copied", f"a{Q}{Q}b", [f"a{Q}b"]),
    ("quoted blank keeps the last character", f"{Q} {Q}", [f" {Q}"]),
    ("two quotes alone give one quote", f"{Q}{Q}", [Q]),
    ("quote pair while quoting closes and reopens", f"{Q}a{Q}{Q}b{Q}", ["ab"]),
    ("unclosed quote runs to the end", f"{Q}x y", ["x y"]),
    ("tab is an ordinary character", "a\tb", ["a\tb"]),
    ("lone trailing quote adds nothing", f"a {Q}", ["a"]),
]

def values_script(count):
    """Shows 0..count+1 as |NAME=[VALUE] in the status view while it sleeps
    (the brackets keep the blanks); the test reads the view, then closes it."""
    shown = "".join(f"|{i}=[%{i}%]" for i in range(count + 2))
    return f"Sleep, 600000 {shown}\n"


def read_values(status):
    """The values from the status text; the runner escapes the commas,
    percent signs and backslashes of inserted values with a backslash."""
    text = re.sub(r"\\(.)", r"\1", status.split("\r\n\r\n", 1)[1])
    return dict(re.findall(r"\|(\d+)=\[(.*?)\](?=\||$)", text, re.S))


@case("arguments/count_is_variable_0", timeout_s=180)
def _(ctx):
    exe = ctx.pack("Exit, %0%\n", name="count")
    wrong = []
    for label, arguments, wanted in COMMAND_LINES:
        code = ctx.wait(ctx.start_exact(exe, arguments))
        if code != len(wanted):
            wrong.append(f"{label} ({arguments!r}): {code} arguments, expected {len(wanted)}")
    if wrong:
        raise Fail("; ".join(wrong))


@case("arguments/values_are_variables_1_to_n", timeout_s=240)
def _(ctx):
    wrong = []
    for index, (label, arguments, wanted) in enumerate(COMMAND_LINES):
        folder = ctx.workdir / f"row{index}"
        exe = ctx.pack(values_script(len(wanted)), name="values", directory=folder)
        program = ctx.start_exact(exe, arguments, cwd=folder)
        seen = read_values(ctx.read_status("Line: 1\r\n"))
        ctx.send("close")
        ctx.wait(program)
        expected = {"0": str(len(wanted)), str(len(wanted) + 1): ""}
        expected.update({str(i + 1): value for i, value in enumerate(wanted)})
        for name, value in sorted(expected.items()):
            if seen.get(name) != value:
                wrong.append(f"{label} ({arguments!r}): %{name}% is {seen.get(name)!r}, expected {value!r}")
    if wrong:
        raise Fail("; ".join(wrong))
