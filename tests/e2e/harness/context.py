"""What a case works with: its work folder, packing, programs, windows, settings."""
import re
import time
import shutil
import subprocess

from . import helper as boxes
from . import paths
from .outcomes import Fail, Skip
from .programs import Program, Watcher

RELEASE_TITLE = "pivral-e2e-go"
KEYLOG_TITLE = "pivral-keylog"
MAIN_CLASS = "Pivral"
MAIN_TITLE = "Compiled Pivral v2.64 Script."


class Context:
    def __init__(self, name):
        self.name = name
        self.workdir = paths.WORK / re.sub(r"[^A-Za-z0-9_.-]+", "_", name)
        shutil.rmtree(self.workdir, ignore_errors=True)
        self.workdir.mkdir(parents=True)
        self.helper = boxes.Helper()
        self.watcher = Watcher(self.helper)
        self.programs = []
        self.props = []  # programs the case starts for the script's sake
        self.version_changed = False

    # --- tools ---------------------------------------------------------------

    def require_runner(self):
        if not paths.RUNNER.exists():
            raise Skip(f"{paths.RUNNER} is not built yet", missing_tool=True)

    def pack(self, script, name="case", directory=None, options=()):
        """Packs the script text into NAME.exe, with pivralc's options added;
        returns the .exe's path."""
        self.require_runner()
        if not paths.PIVRALC.exists():
            raise Skip(f"{paths.PIVRALC} is not built yet", missing_tool=True)
        folder = directory or self.workdir
        folder.mkdir(parents=True, exist_ok=True)
        source = folder / f"{name}.pvl"
        # Scripts are Windows text files: CR LF line breaks.
        source.write_bytes(script.replace("\n", "\r\n").encode("latin-1"))
        exe = folder / f"{name}.exe"
        # --force: cases pack faulty scripts on purpose to see the runner's
        # error boxes; pivralc's own refusal is covered by its unit tests.
        done = subprocess.run([str(paths.PIVRALC), str(source), "-o", str(exe),
                               "--runner", str(paths.RUNNER), "--force", *options],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0 or not exe.exists():
            raise Fail(f"pivralc failed ({done.returncode}): {done.stderr.strip() or done.stdout.strip()}")
        return exe

    # --- programs ------------------------------------------------------------

    def start(self, exe, *args, cwd=None, env=None, stderr=None):
        """Starts `wine EXE ARGS...` (Wine quotes the arguments as it likes),
        with variables added to its environment and its standard error going
        to a file when asked."""
        program = Program(["wine", str(exe), *args], cwd=cwd or self.workdir, env=env, stderr=stderr)
        self.programs.append(program)
        return program

    def start_exact(self, exe, arguments, cwd=None, timeout_ms=60000):
        """Starts EXE through boxhelper with exactly '"EXE" ' + arguments as its
        command line, in the Windows folder cwd (default: the case's folder)."""
        win_exe = paths.windows_path(exe)
        program = Program(["wine", str(paths.BOXHELPER), "run", "--app", win_exe,
                           "--cmdline", f'"{win_exe}" {arguments}',
                           "--cwd", paths.windows_path(cwd or self.workdir),
                           "--timeout", str(timeout_ms)],
                          cwd=self.workdir, via_helper=True)
        self.programs.append(program)
        return program

    def wait(self, program, timeout_s=30):
        """The program's exit code; an unexpected error box fails (or skips) the case."""
        return self.watcher.wait(program, timeout_s)

    def run(self, exe, *args, timeout_s=30, env=None, stderr=None):
        return self.wait(self.start(exe, *args, env=env, stderr=stderr), timeout_s)

    def show_window(self, title, stay_ms=60000):
        """Shows and activates a minwin window with this title for stay_ms (a
        prop of the case, ended with it); returns its facts once it is up."""
        self.props.append(self.start(paths.MINWIN, "--title", title, "--stay", str(stay_ms)))
        window = self.helper.find(timeout_ms=15000, title=title)
        if window is None:
            self.fail(f"minwin window {title!r} did not appear")
        return window

    def release(self):
        """Shows the window that scripts watch for with an adlib line."""
        return self.show_window(RELEASE_TITLE)

    def start_keylog(self):
        """Starts the key-logging window, which keeps itself in front; returns
        it and the file it writes its edit text to when closed (the keys it
        saw go to the same name with ".keys" added)."""
        if not paths.KEYLOG.exists():
            raise Skip(f"{paths.KEYLOG} is not built yet", missing_tool=True)
        out = self.workdir / "keylog.txt"
        program = self.start(paths.KEYLOG, "--out", paths.windows_path(out))
        if self.helper.find(timeout_ms=15000, title=KEYLOG_TITLE) is None:
            self.fail("keylog's window did not appear")
        return program, out

    def close_keylog(self, program):
        """Closes the key-logging window and waits for it to write its files."""
        self.send("close", post=1, title=KEYLOG_TITLE)
        self.watcher.wait(program, 15, what="keylog")

    # --- windows -------------------------------------------------------------

    def fail(self, message):
        """Fails the case; an error box that is up explains the failure instead."""
        self.watcher.check_for_error_box()
        raise Fail(message)

    def main_window(self, timeout_ms=15000):
        window = self.helper.find(timeout_ms=timeout_ms, **{"class": MAIN_CLASS})
        if window is None:
            self.fail(f"no main window (class {MAIN_CLASS}) within {timeout_ms} ms")
        return window

    def read_status(self, prefix, timeout_s=15):
        """Polls the status view until its text starts with prefix; returns it."""
        deadline = time.monotonic() + timeout_s
        seen = None
        while time.monotonic() < deadline:
            window = self.helper.find(timeout_ms=0, **{"class": MAIN_CLASS})
            if window is not None:
                seen = boxes.child_text(window, control_id=1)
                if seen is not None and seen.startswith(prefix):
                    return seen
            self.watcher.check_for_error_box()
            time.sleep(0.2)
        self.fail(f"status view: expected a text starting with {prefix!r}, last seen {seen!r}")

    def wait_for_status(self, wanted, timeout_s=15):
        """Polls the main window's status view until it shows the wanted text."""
        deadline = time.monotonic() + timeout_s
        next_box_check = time.monotonic() + 1.0
        seen = None
        while time.monotonic() < deadline:
            if time.monotonic() > next_box_check:
                self.watcher.check_for_error_box()
                next_box_check = time.monotonic() + 1.0
            window = self.helper.find(timeout_ms=0, **{"class": MAIN_CLASS})
            if window is not None:
                seen = boxes.child_text(window, control_id=1)
                if seen == wanted:
                    return
            time.sleep(0.2)
        self.fail(f"status view: expected {wanted!r}, last seen {seen!r}")

    def error_box(self, timeout_ms=15000):
        """Waits for the runner's error box; returns its facts (box_text for its message)."""
        box = self.helper.find(timeout_ms=timeout_ms, title=boxes.ERROR_BOX_TITLE,
                               **{"class": boxes.BOX_CLASS})
        if box is None:
            raise Fail(f"no '{boxes.ERROR_BOX_TITLE}' box within {timeout_ms} ms")
        return box

    def answer_error_box(self):
        self.helper.must("click", title=boxes.ERROR_BOX_TITLE, button="OK")

    def send(self, msg, wparam=0, **window):
        """Sends a message to the main window (or the window named); returns the helper's report."""
        if not window:
            window = {"class": MAIN_CLASS}
        return self.helper.must("message", msg=msg, wparam=wparam, **window)

    def screenshot(self, name):
        """Saves the whole screen as NAME.png in the case's folder, with the
        same tool the Wine environment offers scripts; returns its path."""
        out = self.workdir / f"{name}.png"
        done = subprocess.run(["bash", "-c", 'source "$0" && wine_screenshot "$1"', str(paths.WINE_ENV), str(out)],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0 or not out.exists():
            raise Fail(f"screenshot failed: {done.stderr.strip()}")
        return out

    def require(self, path):
        if not path.exists():
            raise Skip(f"{path} is not built yet", missing_tool=True)

    # --- settings ------------------------------------------------------------

    def set_windows_version(self, version):
        """The Windows version that programs started from now on are told."""
        self.version_changed = True
        set_windows_version(version)

    # --- end -----------------------------------------------------------------

    def clean_up(self):
        """Ends what the case left behind; returns what was found still running."""
        left = []
        for program in self.props:
            program.kill()
        for program in self.programs:
            if program.running() and program not in self.props:
                left.append(" ".join(program.argv[1:2]))
                program.kill()
        if self.helper.exists(**{"class": MAIN_CLASS}):
            left.append("a runner main window")
            self.helper.call("terminate", timeout=1000, **{"class": MAIN_CLASS})
        for _ in range(3):
            if not self.helper.exists(title=boxes.ERROR_BOX_TITLE):
                break
            left.append("an error box")
            self.helper.call("terminate", timeout=1000, title=boxes.ERROR_BOX_TITLE)
        if self.version_changed:
            set_windows_version("default")
        return left


def set_windows_version(version):
    key = "HKCU\\Software\\Wine"
    if version == "default":
        argv = ["wine", "reg", "delete", key, "/v", "Version", "/f"]
    else:
        argv = ["wine", "reg", "add", key, "/v", "Version", "/d", version, "/f"]
    done = subprocess.run(argv, capture_output=True, timeout=60)
    if version != "default" and done.returncode != 0:
        raise Fail(f"could not set the Windows version {version}")
