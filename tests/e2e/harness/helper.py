"""Calls boxhelper.exe under Wine: find, read and drive windows of the runner."""
import subprocess

from . import keyvalue, paths
from .outcomes import Fail

# Error box of the runner and its parts, as Wine's message box lays them out.
ERROR_BOX_TITLE = "Pivral Error"
BOX_CLASS = "#32770"
BOX_TEXT_ID = "65535"


class Helper:
    def __init__(self, wine="wine"):
        self.wine = wine

    def call(self, command, timeout_s=30, **options):
        """Runs one helper command; returns (exit code, key/value dict)."""
        argv = [self.wine, str(paths.BOXHELPER), command]
        for name, value in options.items():
            argv += ["--" + name.replace("_", "-"), str(value)]
        try:
            done = subprocess.run(argv, capture_output=True, text=True, errors="replace",
                                  timeout=timeout_s)
        except subprocess.TimeoutExpired:
            raise Fail(f"boxhelper {command} did not answer within {timeout_s} s")
        return done.returncode, keyvalue.parse(done.stdout)

    def must(self, command, **options):
        """Like call, but a helper failure fails the case with its message."""
        code, result = self.call(command, **options)
        if code != 0:
            raise Fail(f"boxhelper {command}: {result.get('error', f'exit code {code}')}")
        return result

    def find(self, timeout_ms=10000, **window):
        """The window's facts, or None when none matches within the time-out."""
        code, result = self.call("find", timeout=timeout_ms, **window)
        return result if code == 0 else None

    def exists(self, **window):
        return self.find(timeout_ms=0, **window) is not None

    def gone(self, timeout_ms=10000, **window):
        code, _ = self.call("gone", timeout=timeout_ms, **window)
        return code == 0

    def foreground_lock(self):
        return int(self.must("fglock")["fglock"])

    def set_foreground_lock(self, value):
        self.must("fglock", set=value)


def child_text(window, control_id=None, class_name=None):
    """Text of the first child with that id and/or class; None when there is none."""
    for i in range(int(window.get("children", "0"))):
        prefix = f"child.{i}."
        if control_id is not None and window.get(prefix + "id") != str(control_id):
            continue
        if class_name is not None and window.get(prefix + "class", "").lower() != class_name.lower():
            continue
        return window.get(prefix + "text", "")
    return None


def box_text(box):
    """The message of a message box (its static text control)."""
    return child_text(box, control_id=BOX_TEXT_ID)
