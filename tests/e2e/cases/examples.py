"""The examples that drive programs nobody here wrote, run as they ship: a
real installer wizard built with makensis, Wine's notepad and regedit. A
failing case names the script's exit code (each example documents its codes)
and leaves a screenshot of the screen at that moment in its work folder."""
import shutil
import subprocess

from harness import paths
from harness.outcomes import Fail, Skip, expect, expect_equal
from harness.registry import case

EXAMPLES = paths.ROOT / "examples"
INSTALLER_SOURCE = paths.ROOT / "tests" / "e2e" / "apps" / "installer"


def run_example(ctx, name, *arguments, timeout_s=120):
    """Packs examples/NAME.pvl as it ships and runs it; returns its exit code,
    with a screenshot taken when it is not 0."""
    script = (EXAMPLES / f"{name}.pvl").read_text(encoding="latin-1")
    code = ctx.run(ctx.pack(script, name=name), *arguments, timeout_s=timeout_s)
    if code != 0:
        shot = ctx.screenshot(f"{name}-failed")
        raise Fail(f"examples/{name}.pvl ended with exit code {code}; the screen then: {shot}")
    return code


def build_installer(ctx):
    if shutil.which("makensis") is None:
        raise Skip("makensis is not installed (run scripts/setup.sh)", missing_tool=True)
    setup = ctx.workdir / "pivral-demo-setup.exe"
    done = subprocess.run(["makensis", "-V2", f"-DOUTFILE={setup}", "pivral-demo.nsi"],
                          cwd=INSTALLER_SOURCE, capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or not setup.exists():
        raise Fail(f"makensis failed ({done.returncode}): {done.stdout.strip()} {done.stderr.strip()}")
    return setup


@case("examples/install_wizard_installs_into_the_typed_folder", timeout_s=240)
def _(ctx):
    setup = build_installer(ctx)
    folder = ctx.workdir / "Installed Here"
    run_example(ctx, "install-wizard", paths.windows_path(setup), paths.windows_path(folder), timeout_s=180)
    expect_equal((folder / "readme.txt").read_bytes().splitlines()[0], b"Pivral Demo installed by a script",
                 "installed readme.txt, read from outside")
    expect((folder / "settings.ini").exists(), "settings.ini is installed")
