"""What the runner publishes about itself and the system: the script's path
variables, the working directory, the system type and version."""
import re
from harness import paths
from harness.outcomes import Fail, expect_equal
from harness.registry import case

# A_OSVERSION and A_OSTYPE read with core commands only: each value jumps to a
# label of its own name and the exit code tells which (version * 10 + type).
# A value without a label raises the 'Unable to find requested label.' box,
# whose text shows the value.
VERSION_CODES = {"WIN_XP": 10, "WIN_2000": 11, "WIN_NT4": 12, "WIN_95": 13, "WIN_98": 14, "WIN_ME": 15}
TYPE_CODES = {"WIN32_NT": 1, "WIN32_WINDOWS": 2}


def os_script():
    lines = ["Goto, v_%A_OSVERSION%"]
    for name, code in VERSION_CODES.items():
        lines += [f"v_{name}:", f"SetEnv, v, {code}", "Goto, type"]
    lines += ["type:", "Goto, t_%A_OSTYPE%"]
    for name, code in TYPE_CODES.items():
        lines += [f"t_{name}:", f"Exit, %v%{code}"]
    return "\n".join(lines) + "\n"


def decode(code):
    versions = {c: n for n, c in VERSION_CODES.items()}
    types = {c: n for n, c in TYPE_CODES.items()}
    return f"{versions.get(code // 10, '?')}/{types.get(code % 10, '?')} (exit code {code})"


# Wine's version setting, and what the script should see.
WINDOWS_VERSIONS = [
    ("winxp", "WIN_XP", "WIN32_NT"),     # NT 5.1
    ("win2k", "WIN_2000", "WIN32_NT"),   # NT 5.0
    ("win7", "WIN_NT4", "WIN32_NT"),     # NT 6.1: every NT but 5.x is reported as NT4
    ("win98", "WIN_98", "WIN32_WINDOWS"),  # 4.10
    ("winme", "WIN_ME", "WIN32_WINDOWS"),  # 4.90
]

for setting, version, os_type in WINDOWS_VERSIONS:
    @case(f"script_environment/os_version_under_{setting}")
    def _(ctx, setting=setting, version=version, os_type=os_type):
        exe = ctx.pack(os_script())
        ctx.set_windows_version(setting)
        code = ctx.run(exe)
        wanted = VERSION_CODES[version] * 10 + TYPE_CODES[os_type]
        if code != wanted:
            raise Fail(f"under {setting}: saw {decode(code)}, expected {version}/{os_type}")


PATH_VARIABLES = ["A_SCRIPTFULLPATH", "A_SCRIPTNAME", "A_SCRIPTDIR", "A_WORKINGDIR"]


@case("script_environment/script_path_and_working_dir")
def _(ctx):
    # A folder with a blank in its name, and a working directory elsewhere.
    folder = ctx.workdir / "scripts dir"
    cwd = ctx.workdir / "cwd"
    cwd.mkdir()
    # The values are read from the status view while the script sleeps.
    script = "Sleep, 600000 " + "".join(f"|{name}=[%{name}%]" for name in PATH_VARIABLES) + "\n"
    exe = ctx.pack(script, name="where", directory=folder)
    program = ctx.start_exact(exe, "", cwd=cwd)
    status = ctx.read_status("Line: 1\r\n")
    ctx.send("close")
    expect_equal(ctx.wait(program), 0, "exit code")
    text = re.sub(r"\\(.)", r"\1", status.split("\r\n\r\n", 1)[1])
    seen = dict(re.findall(r"\|(A_\w+)=\[(.*?)\](?=\||$)", text))
    wanted = {
        "A_SCRIPTFULLPATH": paths.windows_path(exe),
        "A_SCRIPTNAME": "where.exe",
        "A_SCRIPTDIR": paths.windows_path(folder) + "\\",
        "A_WORKINGDIR": paths.windows_path(cwd),
    }
    wrong = [f"{n} is {seen.get(n)!r}, expected {v!r}" for n, v in wanted.items() if seen.get(n) != v]
    if wrong:
        raise Fail("; ".join(wrong))
