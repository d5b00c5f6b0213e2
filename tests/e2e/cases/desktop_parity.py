"""What the runner does with its own main window and with file names where a
simple model of the desktop would guess differently; the simulated desktop
copies each of these (its unit tests check the same scripts). Scripts report
through their exit codes."""
from harness import paths
from harness.outcomes import expect, expect_equal
from harness.registry import case

# The first Sleep ends the batch, so the status view shows "Line: 2" when
# line 3 looks for it.
FIND_BY_STATUS_TEXT = "Sleep, 100\nIfWinExist, Compiled Pivral, Line:, Exit, 5\nExit, 6\n"

for name, setting, wanted in [("found_with_hidden_text_on", "On", 5),
                              ("not_found_with_hidden_text_off", "Off", 6)]:
    @case(f"own_window/status_text_{name}")
    def _(ctx, setting=setting, wanted=wanted):
        got = ctx.run(ctx.pack(f"DetectHiddenText, {setting}\n" + FIND_BY_STATUS_TEXT))
        expect_equal(got, wanted, "exit code (5: the runner's window was found by its status text)")


# The close request waits in the runner's queue until the line's tick ends;
# then the window's close rules decide.
for name, prefix, wanted in [("ends_the_script", "", 0), ("refused_with_break_off", "Break, Off\n", 5)]:
    @case(f"own_window/winclose_{name}")
    def _(ctx, prefix=prefix, wanted=wanted):
        got = ctx.run(ctx.pack(prefix + "DetectHiddenText, On\nWinClose, Compiled Pivral\nExit, 5\n"))
        expect_equal(got, wanted, "exit code (5: the script went on after WinClose)")


@case("file_names/empty_folder_search_and_trailing_dot")
def _(ctx):
    w = paths.windows_path(ctx.workdir).replace("\\", "\\\\")
    got = ctx.run(ctx.pack(
        f"FileCreateDir, {w}\\\\empty\n"
        # An empty folder still holds its . and .. entries.
        f"IfNotExist, {w}\\\\empty\\\\*, Exit, 2\n"
        f"IfExist, {w}\\\\empty\\\\*.txt, Exit, 3\n"
        # A trailing dot names the same file as without it.
        f"FileAppend, x, {w}\\\\dot.txt.\n"
        f"IfNotExist, {w}\\\\dot.txt, Exit, 4\n"
        f"IfNotExist, {w}\\\\dot.txt., Exit, 5\n"
        f"FileAppend, y, {w}\\\\dot.txt\n"
        f"FileReadLine, got, {w}\\\\dot.txt., 1\n"
        "IfNotEqual, got, xy, Exit, 6\n"
        "Exit, 9\n"))
    expect_equal(got, 9, "exit code (the failing step otherwise)")
    expect(sorted(p.name for p in ctx.workdir.iterdir() if p.name.startswith("dot")) == ["dot.txt"],
           "one file dot.txt on disk")
