"""The examples that drive programs nobody here wrote, run as they ship: a
real installer wizard built with makensis, Wine's notepad and regedit. Each
runs with the trace on; a failing case names the script's exit code (each
example documents its codes), shows the trace's last lines and leaves a
screenshot of the screen at that moment in its work folder."""
import shutil
import subprocess

from harness import paths
from harness.outcomes import Fail, Skip, expect, expect_equal
from harness.registry import case

EXAMPLES = paths.ROOT / "examples"
INSTALLER_SOURCE = paths.ROOT / "tests" / "e2e" / "apps" / "installer"


TRACE_TAIL_LINES = 15


def trace_tail(trace):
    """The trace's last lines, for the failure message."""
    if not trace.exists():
        return "(no trace was written)"
    lines = trace.read_bytes().decode("latin-1").splitlines()
    return "\n    ".join(["trace, last lines:"] + lines[-TRACE_TAIL_LINES:])


def run_example(ctx, name, *arguments, timeout_s=120):
    """Packs examples/NAME.pvl as it ships and runs it with the trace on;
    returns its exit code. When it is not 0, the failure carries the trace's
    last lines and a screenshot."""
    script = (EXAMPLES / f"{name}.pvl").read_text(encoding="latin-1")
    trace = ctx.workdir / f"{name}-trace.txt"
    # Not NAME.exe: the notepad example's "Run, notepad.exe" would start the
    # packed script itself, found first in its own folder.
    try:
        code = ctx.run(ctx.pack(script, name=f"example-{name}"), *arguments, timeout_s=timeout_s,
                       env={"PIVRAL_TRACE": paths.windows_path(trace)})
    except Fail as failure:
        raise Fail(f"examples/{name}.pvl: {failure}; the screen then: {ctx.screenshot(f'{name}-failed')}\n"
                   f"{trace_tail(trace)}")
    if code != 0:
        shot = ctx.screenshot(f"{name}-failed")
        raise Fail(f"examples/{name}.pvl ended with exit code {code}; the screen then: {shot}\n"
                   f"{trace_tail(trace)}")
    last = trace.read_bytes().decode("latin-1").splitlines()[-1] if trace.exists() else "(no trace)"
    expect(last.endswith("  end, exit code 0"), f"the trace ends with the run's end, not {last!r}")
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


@case("examples/notepad_saves_through_its_dialog_and_reads_back", timeout_s=180)
def _(ctx):
    run_example(ctx, "notepad", paths.windows_path(ctx.workdir), timeout_s=100)
    saved = (ctx.workdir / "pivral-notepad.txt").read_bytes()
    expect_equal(saved.splitlines(), [b"Typed by a script", b"Second line, with a comma"],
                 "the saved file, read from outside")


@case("examples/regedit_exports_the_branch_it_opens_on", timeout_s=180)
def _(ctx):
    export = ctx.workdir / "pivral-export.reg"
    run_example(ctx, "regedit", paths.windows_path(export), timeout_s=120)
    data = export.read_bytes()
    text = data.decode("utf-16") if data[:2] == b"\xff\xfe" else data.decode("latin-1")
    expect("[HKEY_CURRENT_USER\\Software\\PivralExample]" in text, f"the exported key, in:\n{text[:400]}")
    expect('"Greeting"="Hello from a script"' in text, "the value written by the script is exported")
    expect("[HKEY_LOCAL_MACHINE" not in text, "only the selected branch is exported")
