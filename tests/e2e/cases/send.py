"""Send types into the window with the keyboard focus: the key-logging window
keylog.exe, started before the runner, keeps itself in front with the focus
in its edit control. The script waits a moment, types, and ends; the case
then closes keylog, which writes the text its edit control received and the
keys it saw go down (with the modifiers held at that moment)."""
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case


def type_into_keylog(ctx, body):
    """Runs a script whose body types into keylog; returns the edit text
    (CR LF kept) and the key log lines."""
    keylog, out = ctx.start_keylog()
    # The pause lets keylog take the foreground back after the runner starts.
    script = "SetKeyDelay, 10\nSleep, 1500\n" + body + "Exit, 0\n"
    expect_equal(ctx.run(ctx.pack(script)), 0, "runner exit code")
    ctx.close_keylog(keylog)
    if not out.exists():
        raise Fail("keylog wrote no text file")
    keys = (out.parent / (out.name + ".keys")).read_text(encoding="latin-1").splitlines()
    return out.read_bytes().decode("latin-1"), keys


def sends(*texts):
    return "".join(f"Send, {text}\n" for text in texts)


@case("send/letters_shifted_characters_enter_tab_and_literal_specials")
def _(ctx):
    # No parentheses: the keyboard layout Wine derives from Xvfb's keymap has
    # no key for them (VkKeyScanA reports none), and Wine does not compose
    # the ALT+keypad code the key sender falls back to.
    text, _ = type_into_keylog(ctx, sends(
        "Hello, World{!}{ENTER}",
        "Sums: 1{+}2=3 ok @#$&*_|~?<>[]{^}",  # a lone # types nothing
        "{TAB}+abc-{{}x{}};'\"/.`",         # + shifts the a only
        "{a 3}{BS}{ENTER 2}end",
    ))
    expect_equal(text, "Hello, World!\r\nSums: 1+2=3 ok @$&*_|~?<>[]^\tAbc-{x};'\"/.`aa\r\n\r\nend",
                 "text the edit control received")


@case("send/modifier_combinations_navigation_keys_and_held_shift")
def _(ctx):
    # ^b types nothing into an edit control but goes down with CTRL held;
    # SHIFT+LEFT selects the c, which x replaces; HOME goes to the start.
    text, keys = type_into_keylog(ctx, sends("abc^b+{LEFT}x{HOME}z{END}", "{SHIFTDOWN}de{SHIFTUP}!"))
    expect_equal(text, "zabxDE", "text the edit control received")
    expect("42 ctrl" in keys, f"no B key-down with CTRL held in the key log: {keys}")
    expect("25 shift" in keys, f"no LEFT key-down with SHIFT held in the key log: {keys}")
    expect("24" in keys, f"no HOME key-down without modifiers in the key log: {keys}")
    # A prefix that ends the last Send applies to nothing that the window sees.
    expect(not any("alt" in line for line in keys), f"a key went down with ALT held: {keys}")


@case("send/capslock_on_is_switched_off_while_send_types")
def _(ctx):
    # The script waits for keylog by its title, then types with CapsLock on:
    # protected by SetStoreCapslockMode (the default), then not. It switches
    # CapsLock off again so that later cases start from the usual state.
    text, _ = type_into_keylog(ctx, "WinWait, pivral-keylog\n"
                               "SetCapslockState, On\nSend, ab\n"
                               "SetStoreCapslockMode, Off\nSend, cd\n"
                               "SetCapslockState, Off\nSend, ef\n")
    expect_equal(text, "abCDef", "text the edit control received")
