"""Programs a case starts under Wine, watched until they end."""
import os
import signal
import subprocess
import time

from . import helper as boxes
from . import keyvalue
from .outcomes import Fail


class Program:
    """A Linux process running a Windows program: `wine prog.exe ...`, or
    boxhelper's `run`, whose exit code then comes from its output."""

    def __init__(self, argv, cwd=None, via_helper=False, env=None, stderr=None):
        """env: variables added to the environment; stderr: a file that gets
        the program's standard error (Wine's own messages included)."""
        self.argv = argv
        self.via_helper = via_helper
        environment = dict(os.environ, **env) if env else None
        error_file = open(stderr, "wb") if stderr else None
        # Its own session, so that the clean-up ends exactly this process group.
        try:
            self.popen = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.PIPE,
                                          stderr=error_file or subprocess.DEVNULL, text=True,
                                          errors="replace", start_new_session=True, env=environment)
        finally:
            if error_file:
                error_file.close()
        self.exit_code = None

    def running(self):
        return self.popen.poll() is None

    def finished_code(self):
        """The Windows program's exit code once the process has ended."""
        # Only boxhelper's output is read: a program the script started may
        # hold the inherited pipe open long after the runner has ended.
        if not self.via_helper:
            return self.popen.returncode
        result = keyvalue.parse(self.popen.stdout.read() if self.popen.stdout else "")
        if "exit" not in result:
            raise Fail("boxhelper run: " + result.get("error", "no exit code reported"))
        return int(result["exit"])

    def kill(self):
        if self.popen.poll() is None:
            try:
                os.killpg(self.popen.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.popen.wait(5)


class Watcher:
    """Waits for programs to end while answering the question of any error box
    that appears: a box nobody expected ends the wait with its text."""

    def __init__(self, helper):
        self.helper = helper

    def wait(self, program, timeout_s, what="the runner"):
        deadline = time.monotonic() + timeout_s
        next_box_check = time.monotonic() + 1.0
        while program.running():
            now = time.monotonic()
            if now > deadline:
                raise Fail(f"{what} did not end within {timeout_s} s")
            if now > next_box_check:
                self.check_for_error_box()
                next_box_check = time.monotonic() + 1.0
            time.sleep(0.05)
        program.exit_code = program.finished_code()
        return program.exit_code

    def check_for_error_box(self):
        box = self.helper.find(timeout_ms=0, title=boxes.ERROR_BOX_TITLE, **{"class": boxes.BOX_CLASS})
        if box is None:
            return
        text = boxes.box_text(box) or ""
        self.helper.call("click", title=boxes.ERROR_BOX_TITLE, button="OK", timeout=2000)
        self.explain_box(text)

    def explain_box(self, text):
        """An error box nobody expected fails the case, quoting its text."""
        raise Fail("unexpected error box: " + text.replace("\n", "\\n"))
