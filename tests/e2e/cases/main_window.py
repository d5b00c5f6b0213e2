"""The main window: its title, class and status view, pausing and resuming
through the tray menu and the system menu, closing, and Break Off."""
import time

from harness.context import MAIN_CLASS, MAIN_TITLE
from harness.helper import child_text
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

TRAY_PAUSE, TRAY_EXIT = 40001, 40002
SYS_PAUSE, SYS_RESUME = 1, 2
WAITS_FOREVER = "; the test ends it\nSetEnv, ms, 600000\nSleep, %ms%\n"
# Runs until the test shows a window titled pivral-e2e-go (ctx.release): the
# adlib line fires once that window is the active one.
RELEASED = "SetWinDelay, 0\ntop:\nSleep, 300\nGoto, top\n[ADLIB]\npivral-e2e-go, , Exit, 7\n"


@case("main_window/hidden_with_title_class_and_status_view")
def _(ctx):
    program = ctx.start(ctx.pack(WAITS_FOREVER))
    window = ctx.main_window()
    expect_equal(window["window.title"], MAIN_TITLE, "main window title")
    expect_equal(window["window.class"], MAIN_CLASS, "main window class")
    expect_equal(window["window.visible"], "0", "main window visible after start")
    expect(child_text(window, control_id=1, class_name="Edit") is not None,
           "no status view (Edit control id 1) in the main window")
    # The status view shows the expanded line with its source line number.
    ctx.wait_for_status("Line: 3\r\n\r\nSleep, 600000")
    result = ctx.send("close")
    expect_equal(result["window.exists"], "0", "main window after WM_CLOSE")
    expect_equal(ctx.wait(program), 0, "exit code after closing")


@case("main_window/tray_exit_ends_the_script")
def _(ctx):
    program = ctx.start(ctx.pack(WAITS_FOREVER))
    ctx.main_window()
    ctx.send("command", TRAY_EXIT)
    expect_equal(ctx.wait(program), 0, "exit code after the tray menu's Exit")


# How to pause, how to resume.
PAUSE_ROUTES = [
    ("tray_pause_then_system_menu_resume", ("command", TRAY_PAUSE), ("syscommand", SYS_RESUME)),
    ("system_menu_pause_then_tray_toggle", ("syscommand", SYS_PAUSE), ("command", TRAY_PAUSE)),
]

for name, pause, resume in PAUSE_ROUTES:
    @case(f"main_window/{name}")
    def _(ctx, pause=pause, resume=resume):
        program = ctx.start(ctx.pack(RELEASED))
        ctx.main_window()
        ctx.read_status("Line: 3\r\n\r\nSleep, 300")
        ctx.send(pause[0], pause[1])
        ctx.release()
        # Paused: the window the script watches for is active, yet nothing fires.
        time.sleep(2)
        if not program.running():
            ctx.fail(f"the paused script ended (exit code {ctx.wait(program)})")
        ctx.send(resume[0], resume[1])
        expect_equal(ctx.wait(program), 7, "exit code after resuming")


@case("main_window/break_off_refuses_close_but_script_end_closes")
def _(ctx):
    program = ctx.start(ctx.pack("Break, Off\n" + RELEASED))
    ctx.main_window()
    ctx.read_status("Line: 4\r\n\r\nSleep, 300")
    expect_equal(ctx.send("close")["window.exists"], "1", "main window after WM_CLOSE with Break Off")
    # The system menu's pause item does nothing while Break is off.
    ctx.send("syscommand", SYS_PAUSE)
    ctx.release()
    expect_equal(ctx.wait(program), 7, "exit code when the script ends by itself")


@case("main_window/splash_window_shown_with_its_title")
def _(ctx):
    program = ctx.start(ctx.pack("SplashTextOn, 300, 100, Pivral splash, Hello & welcome\n" + RELEASED))
    ctx.main_window()
    splash = ctx.helper.find(**{"class": "Pivral - Splash", "visible": 1})
    if splash is None:
        ctx.fail("no visible splash window (class 'Pivral - Splash')")
    expect_equal(splash["window.title"], "Pivral splash", "splash window title")
    ctx.release()
    expect_equal(ctx.wait(program), 7, "exit code")
