"""pivralc.exe, the Windows build of pivralc: its messages after a failed
system call carry the system's own reason."""
import subprocess

from harness import paths
from harness.outcomes import Fail, Skip, expect, expect_equal
from harness.registry import case

PIVRALC_EXE = paths.BUILD_WIN32 / "pivralc.exe"


def run_pivralc_exe(ctx, *arguments):
    if not PIVRALC_EXE.exists():
        raise Skip(f"{PIVRALC_EXE} is not built yet", missing_tool=True)
    return subprocess.run(["wine", str(PIVRALC_EXE), *arguments], cwd=ctx.workdir,
                          capture_output=True, text=True, errors="replace", timeout=60)


# Outputs that cannot take the finished file's place: the rename fails.
UNRENAMEABLE = [
    ("device_name", "NUL"),
    ("existing_folder", "afolder"),
]

for name, output in UNRENAMEABLE:
    @case(f"pivralc_exe/failed_rename_over_{name}_reports_the_windows_reason")
    def _(ctx, output=output):
        (ctx.workdir / "afolder").mkdir()
        (ctx.workdir / "s.pvl").write_bytes(b"Exit\r\n")
        # pivralc looks only at the first two bytes of a runner.
        (ctx.workdir / "runner.exe").write_bytes(b"MZ" + b"\0" * 64)
        done = run_pivralc_exe(ctx, "s.pvl", "-o", output, "--runner", "runner.exe")
        expect_equal(done.returncode, 3, "exit code")
        message = done.stderr.strip()
        expect(message.startswith("pivralc: error: cannot rename"), f"unexpected message: {message!r}")
        # The C library's errno is stale after a Win32 call ("Success", "No error").
        expect("(Windows error " in message, f"no Windows error text: {message!r}")
        left = sorted(p.name for p in ctx.workdir.iterdir() if p.name.endswith(".tmp"))
        if left:
            raise Fail(f"temporary files left behind: {left}")
