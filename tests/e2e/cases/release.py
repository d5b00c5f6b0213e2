"""The Windows release: scripts/package.sh makes the zip, whose name, pivralc
--version and the programs' version resources carry one version number; the
pivralc.exe from the zip builds, under Wine, a program that runs. And
pivralc --run on Linux runs a script under wine and returns its exit code."""
import re
import subprocess
import zipfile

from harness import paths
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

PROGRAMS = ("pivralc.exe", "pivral-runner.exe", "pivral-spy.exe")
ARGUMENT_SCRIPT = "IfEqual, 1, seven, Exit, 7\nExit, 3\n"


def has_version_resource(exe, version):
    """The version resource stores its strings in UTF-16: FileVersion, then
    the number a few bytes on."""
    data = exe.read_bytes()
    at = data.find("FileVersion".encode("utf-16-le"))
    return at >= 0 and version.encode("utf-16-le") in data[at:at + 64]


@case("release/zip_unpacks_and_its_pivralc_builds_a_program_that_runs", timeout_s=600)
def _(ctx):
    done = subprocess.run([str(paths.ROOT / "scripts" / "package.sh")], capture_output=True, text=True,
                          timeout=500)
    if done.returncode != 0:
        raise Fail(f"package.sh failed ({done.returncode}): {done.stderr.strip()}")
    zip_path = paths.ROOT / done.stdout.strip().splitlines()[-1]
    match = re.fullmatch(r"pivral-(\d+\.\d+\.\d+)-win32\.zip", zip_path.name)
    expect(match is not None, f"zip name {zip_path.name!r}")
    version = match.group(1)

    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(ctx.workdir / "unzipped")
    folder = ctx.workdir / "unzipped" / f"pivral-{version}"
    for item in PROGRAMS + ("README.md", "docs/pivralc.md", "docs/spy.md", "examples/install-wizard.pvl"):
        expect((folder / item).exists(), f"{item} is in the zip")
    for program in PROGRAMS:
        expect(has_version_resource(folder / program, version), f"{program} carries version {version}")

    shown = subprocess.run(["wine", str(folder / "pivralc.exe"), "--version"], capture_output=True, text=True,
                           timeout=60)
    expect_equal(shown.stdout.strip(), f"pivralc {version}", "pivralc.exe --version")

    (ctx.workdir / "hello.pvl").write_bytes(ARGUMENT_SCRIPT.replace("\n", "\r\n").encode())
    code = ctx.run(folder / "pivralc.exe", "hello.pvl")
    expect_equal(code, 0, "exit code of the zip's pivralc.exe")
    expect_equal(ctx.run(ctx.workdir / "hello.exe", "seven"), 7, "exit code of the program it built")


@case("release/pivralc_run_returns_the_scripts_exit_code", timeout_s=120)
def _(ctx):
    ctx.require_runner()
    script = ctx.workdir / "args.pvl"
    script.write_text(ARGUMENT_SCRIPT)
    argv = [str(paths.PIVRALC), "--run", "--runner", str(paths.RUNNER), str(script)]
    for arguments, wanted in ((["seven"], 7), (["six"], 3)):
        done = subprocess.run(argv + arguments, capture_output=True, text=True, timeout=90)
        expect_equal(done.returncode, wanted, f"pivralc --run with {arguments} (stderr: {done.stderr.strip()})")
