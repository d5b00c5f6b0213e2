"""The runner as a file: a 32-bit GUI program that runs on a bare Windows,
importing nothing but the system's own libraries."""
import re
import subprocess

from harness import paths
from harness.outcomes import Fail, expect_equal
from harness.registry import case

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll",
               "comdlg32.dll", "msvcrt.dll", "comctl32.dll"}


@case("runner_binary/32_bit_gui_program_importing_only_system_dlls")
def _(ctx):
    ctx.require_runner()
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", str(paths.RUNNER)],
                          capture_output=True, text=True, timeout=60)
    if dump.returncode != 0:
        raise Fail("objdump could not read the runner: " + dump.stderr.strip())
    expect_equal(re.search(r"file format (\S+)", dump.stdout).group(1), "pei-i386", "file format")
    subsystem = re.search(r"^Subsystem\s+(\S+)", dump.stdout, re.M).group(1)
    expect_equal(int(subsystem, 16), 2, "subsystem (2 is the Windows GUI)")
    imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump.stdout)}
    if not imported:
        raise Fail("no import table found")
    foreign = sorted(imported - SYSTEM_DLLS)
    if foreign:
        raise Fail("the runner imports libraries that are not the system's: " + ", ".join(foreign))
