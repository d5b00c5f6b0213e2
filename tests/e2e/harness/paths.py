"""Where the harness finds the builds, the tools and its work space."""
import os
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
BUILD_HOST = ROOT / "build" / "host"
BUILD_WIN32 = ROOT / "build" / "win32"
# The overrides point the cases at another build of the tools.
PIVRALC = Path(os.environ.get("PIVRAL_E2E_PIVRALC", BUILD_HOST / "pivralc"))
RUNNER = Path(os.environ.get("PIVRAL_E2E_RUNNER", BUILD_WIN32 / "pivral-runner.exe"))
APPS = Path(os.environ.get("PIVRAL_E2E_APPS", BUILD_WIN32 / "tests" / "e2e" / "apps"))
BOXHELPER = APPS / "boxhelper.exe"
MINWIN = APPS / "minwin.exe"
ENVDUMP = APPS / "envdump.exe"
KEYLOG = APPS / "keylog.exe"
EDITPROBE = APPS / "editprobe.exe"
SPYTARGET = APPS / "spytarget.exe"
SPY = Path(os.environ.get("PIVRAL_E2E_SPY", BUILD_WIN32 / "pivral-spy.exe"))
PIVRAL_SIM = BUILD_HOST / "pivral-sim"
WINE_ENV = ROOT / "scripts" / "wine-env.sh"
WORK = ROOT / "build" / "e2e-work"


def windows_path(path):
    """The path as a program under Wine sees it: the Unix root is drive Z:."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def script_path(path):
    """A Windows path written into a script: a backslash escapes, so it doubles."""
    return windows_path(path).replace("\\", "\\\\")
