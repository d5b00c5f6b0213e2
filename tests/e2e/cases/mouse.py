"""Mouse commands under Wine: coordinates are relative to the active window's
outer corner. MouseMove then MouseGetPos on a minwin window moved to a known
place; LeftClick into keylog's edit control moves its caret, which the text
typed afterwards shows; BlockInput on and off leaves the script running."""
from harness.context import KEYLOG_TITLE
from harness.outcomes import expect, expect_equal
from harness.registry import case



@case("mouse/move_then_getpos_relative_to_the_active_window")
def _(ctx):
    title = "E2E Mouse Target"
    ctx.show_window(title)
    # The absolute mouse space loses up to a pixel on a 768-pixel-high
    # screen, so y may come back one less. Failing codes carry the value read.
    code = ctx.run(ctx.pack(
        f"WinActivate, {title}\n"
        f"WinMove, {title}, , 100, 80, 300, 200\n"
        "Sleep, 300\n"
        "MouseMove, 37, 41\n"
        "MouseGetPos, px, py\n"
        "IfNotEqual, px, 37, Exit, 1%px%\n"
        "IfEqual, py, 41, Exit, 5\n"
        "IfEqual, py, 40, Exit, 5\n"
        "Exit, 2%py%\n"))
    expect_equal(code, 5, "exit code (1x: x read back as x, 2y: y read back as y)")


@case("mouse/leftclick_in_keylog_moves_the_caret_to_the_first_line")
def _(ctx):
    keylog, out = ctx.start_keylog()
    # Outer corner (0, 0) is the window frame; (6, 32) lies below the title
    # bar at the left end of the edit control's first line, so the click puts
    # the caret before the first line's text, far from where typing left it.
    code = ctx.run(ctx.pack(
        "SetKeyDelay, 10\n"
        "Sleep, 1500\n"
        f"WinActivate, {KEYLOG_TITLE}\n"
        f"WinWaitActive, {KEYLOG_TITLE}, , 10\n"
        "Send, abc{ENTER}def\n"
        "Sleep, 300\n"
        # Active again at the moment of the click: the corner is keylog's.
        f"WinWaitActive, {KEYLOG_TITLE}, , 10\n"
        # Under Wine 8 a button event that follows an absolute move 50 ms
        # later can still land where the pointer was before the move; the
        # pointer is put on the spot first so that the case does not depend
        # on where the cases before it left it.
        "MouseMove, 6, 32\n"
        "LeftClick, 6, 32\n"
        "Send, X\n"
        "Exit, 0\n"))
    expect_equal(code, 0, "runner exit code")
    ctx.close_keylog(keylog)
    text = out.read_bytes().decode("latin-1")
    first, _, second = text.partition("\r\n")
    expect("X" in first and second == "def", f"the click did not move the caret into line 1: {text!r}")


@case("mouse/blockinput_on_and_off_keeps_the_script_running")
def _(ctx):
    code = ctx.run(ctx.pack("BlockInput, On\nBlockInput, Off\nExit, 5\n"))
    expect_equal(code, 5, "exit code")
