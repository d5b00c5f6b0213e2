"""Command-line arguments become the variables 1..N and their count the
variable 0. The runner is started through boxhelper with an exact command
line, since Wine would re-quote the arguments of its own command line."""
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

RESULT_FILE = "args.txt"


def values_script(count):
    """Writes 0..count+1 as NAME=[VALUE] lines (the brackets keep the blanks),
    then exits with the argument count."""
    lines = [f"FileAppend, {i}=[%{i}%]\\n, {RESULT_FILE}" for i in range(count + 2)]
    return "\n".join(lines + ["Exit, %0%", ""])


def read_values(path):
    values = {}
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        name, sep, rest = line.partition("=")
        if sep and rest.startswith("[") and rest.endswith("]"):
            values[name] = rest[1:-1]
    return values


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


@case("arguments/values_are_variables_1_to_n", timeout_s=180, optional=("FileAppend",))
def _(ctx):
    wrong = []
    for index, (label, arguments, wanted) in enumerate(COMMAND_LINES):
        folder = ctx.workdir / f"row{index}"
        exe = ctx.pack(values_script(len(wanted)), name="values", directory=folder)
        code = ctx.wait(ctx.start_exact(exe, arguments, cwd=folder))
        result = folder / RESULT_FILE
        if not result.exists():
            raise Fail(f"{label}: the script wrote no {RESULT_FILE} (exit code {code})")
        seen = read_values(result)
        expected = {"0": str(len(wanted)), str(len(wanted) + 1): ""}
        expected.update({str(i + 1): value for i, value in enumerate(wanted)})
        for name, value in sorted(expected.items()):
            if seen.get(name) != value:
                wrong.append(f"{label} ({arguments!r}): %{name}% is {seen.get(name)!r}, expected {value!r}")
    if wrong:
        raise Fail("; ".join(wrong))
