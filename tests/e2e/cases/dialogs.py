"""MsgBox, IfMsgBox and InputBox on real boxes: the button that closed a box
picks the IfMsgBox branch, Try Again and Continue leave no word, the input box
shows its title and prompt, hides typed text with HIDE, closes with Enter but
not with Esc or a close request, and its answer reaches a variable or the
clipboard; the hidden main window is shown while a box is up and hidden again
afterwards. Scripts report what they saw through their exit codes."""
import subprocess
import time

from harness import keyvalue, paths
from harness.helper import box_text, child_text
from harness.outcomes import expect, expect_equal
from harness.registry import case

BOX_CLASS = "#32770"  # message boxes and dialogs alike
VK_RETURN, VK_ESCAPE = 13, 27
EDIT_ID, PROMPT_ID, OK_ID = 1000, 1001, 1002
WAITS_FOREVER = "SetEnv, ms, 600000\nSleep, %ms%\n"


def find_box(ctx, title, timeout_ms=15000):
    box = ctx.helper.find(timeout_ms=timeout_ms, title=title, **{"class": BOX_CLASS})
    if box is None:
        ctx.fail(f"no box titled {title!r} within {timeout_ms} ms")
    return box


def main_window_visible(ctx):
    return ctx.main_window()["window.visible"] == "1"


# Button pressed, exit code: 3 for the YES branch, 7 for the NO branch.
YES_NO = [("no", "No", 7), ("yes", "Yes", 3)]

for name, button, wanted in YES_NO:
    @case(f"dialogs/yes_no_box_answered_{name}_runs_its_branch")
    def _(ctx, button=button, wanted=wanted):
        title = "Pivral question"
        program = ctx.start(ctx.pack(
            f"MsgBox, 4, {title}, Go on\\, then?\n"
            "IfMsgBox, yes, Exit, 3\n"
            "IfMsgBox, No, Exit, 7\n"
            "Exit, 1\n"))
        box = find_box(ctx, title)
        expect_equal(box_text(box), "Go on, then?", "message box text")
        ctx.helper.must("click", title=title, button=button)
        expect_equal(ctx.wait(program), wanted, f"exit code after {button}")


# Button of a Cancel / Try Again / Continue box (flag 6), exit code:
# 5 when the word is empty, 6 for CANCEL.
CANCEL_TRY_CONTINUE = [("try_again", "Try Again", 5), ("continue", "Continue", 5), ("cancel", "Cancel", 6)]

for name, button, wanted in CANCEL_TRY_CONTINUE:
    @case(f"dialogs/flag_6_{name}")
    def _(ctx, button=button, wanted=wanted):
        title = "Pivral retry"
        # The first box leaves the word OK, which the second must replace.
        program = ctx.start(ctx.pack(
            "MsgBox, 0, Pivral first, One\n"
            f"MsgBox, 6, {title}, Two\n"
            "IfMsgBox, , Exit, 5\n"
            "IfMsgBox, CANCEL, Exit, 6\n"
            "Exit, 1\n"))
        find_box(ctx, "Pivral first")
        ctx.helper.must("click", title="Pivral first", button="OK")
        find_box(ctx, title)
        ctx.helper.must("click", title=title, button=button)
        expect_equal(ctx.wait(program), wanted, f"exit code after {button}")


@case("dialogs/main_window_shown_during_box_and_hidden_after")
def _(ctx):
    title = "Pivral owner"
    program = ctx.start(ctx.pack(f"MsgBox, 0, {title}, Look\nInputBox, x, {title} 2, Type\n" + WAITS_FOREVER))
    find_box(ctx, title)
    expect(main_window_visible(ctx), "main window hidden while the message box is up")
    ctx.helper.must("click", title=title, button="OK")
    find_box(ctx, f"{title} 2")
    expect(main_window_visible(ctx), "main window hidden while the input box is up")
    ctx.helper.must("click", title=f"{title} 2", id=OK_ID)
    ctx.wait_for_status("Line: 4\r\n\r\nSleep, 600000")
    window = ctx.main_window()
    expect_equal(window["window.visible"], "0", "main window visible after the boxes")
    expect_equal(window["window.iconic"], "1", "main window minimized after the boxes")
    ctx.send("close")
    expect_equal(ctx.wait(program), 0, "exit code after closing")


@case("dialogs/input_box_shows_prompt_ignores_esc_and_closes_with_enter")
def _(ctx):
    title = "Pivral input"
    program = ctx.start(ctx.pack(
        f"InputBox, answer, {title}, Type hello\\, please:\n"
        "IfEqual, answer, hello, Exit, 7\n"
        "Exit, 1\n"))
    box = find_box(ctx, title)
    expect_equal(child_text(box, control_id=PROMPT_ID, class_name="Static"), "Type hello, please:", "prompt")
    expect_equal(child_text(box, control_id=EDIT_ID, class_name="Edit"), "", "edit field at the start")
    expect_equal(child_text(box, control_id=OK_ID, class_name="Button"), "OK", "OK button")
    expect_equal(probe_edit(ctx, title)["password"], "0", "password character without HIDE")
    # Neither Esc nor a close request closes the box.
    for what, request in [("Esc", dict(command="key", control_id=EDIT_ID, vk=VK_ESCAPE)),
                          ("WM_CLOSE", dict(command="message", msg="close", post=1))]:
        ctx.helper.must(title=title, **request)
        time.sleep(1)
        if not ctx.helper.exists(title=title, **{"class": BOX_CLASS}):
            ctx.fail(f"the input box closed on {what} (runner exit code {ctx.wait(program)})")
    ctx.helper.must("chars", title=title, control_id=EDIT_ID, text="hello")
    ctx.helper.must("key", title=title, control_id=EDIT_ID, vk=VK_RETURN)
    expect_equal(ctx.wait(program), 7, "exit code (7: the variable holds hello)")


@case("dialogs/input_box_hide_masks_text_and_answers_to_the_clipboard")
def _(ctx):
    title = "Pivral secret"
    program = ctx.start(ctx.pack(
        f"InputBox, Clipboard, {title}, Password:, hide\n"
        "IfEqual, clipboard, s3cret, Exit, 7\n"
        "Exit, 1\n"))
    find_box(ctx, title)
    ctx.helper.must("chars", title=title, control_id=EDIT_ID, text="s3cret")
    probe = probe_edit(ctx, title)
    expect_equal(probe["password"], str(ord("*")), "password character with HIDE")
    expect_equal(probe["es_password"], "1", "ES_PASSWORD style with HIDE")
    ctx.helper.must("click", title=title, id=OK_ID)
    expect_equal(ctx.wait(program), 7, "exit code (7: the clipboard holds the answer)")


# --- reading the edit field's password character from outside ---------------

def probe_edit(ctx, title):
    """The password character and ES_PASSWORD style of the box's edit field (editprobe.exe)."""
    done = subprocess.run(["wine", str(paths.EDITPROBE), title], capture_output=True, text=True, timeout=60)
    result = keyvalue.parse(done.stdout)
    if done.returncode != 0:
        ctx.fail("edit field probe: " + result.get("error", f"exit code {done.returncode}"))
    return result
