"""The file commands on a real disk: FileAppend writes CR LF text that
FileReadLine reads back, IfExist/IfNotExist, FileCopy and FileDelete with
wildcards, FileCreateDir/FileRemoveDir, FileInstall of a file packed beside
the script, and the FileSelectFile dialog, which is cancelled. Scripts report
the step that went wrong through their exit codes (9: all went well)."""
import os

from harness import paths
from harness.outcomes import Fail, expect_equal
from harness.registry import case

DONE = 9


def expect_bytes(path, wanted, what):
    if not path.exists():
        raise Fail(f"{what}: {path.name} does not exist")
    got = path.read_bytes()
    if got != wanted:
        raise Fail(f"{what}: expected {wanted[:60]!r}... ({len(wanted)} bytes), got {got[:60]!r}... ({len(got)} bytes)")


@case("files/fileappend_writes_crlf_that_filereadline_reads_back")
def _(ctx):
    out = ctx.workdir / "out.txt"
    w = paths.script_path(out)
    got = ctx.run(ctx.pack(
        f"FileAppend, first line\\n, {w}\n"
        f"FileAppend, second\\, with comma\\n, {w}\n"
        f"FileAppend, no break, {w}\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 2\n"
        f"FileReadLine, got, {w}, 2\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 3\n"
        "IfNotEqual, got, second\\, with comma, Exit, 4\n"
        f"FileReadLine, got, {w}, 4\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 5\n"
        "IfNotEqual, got, second\\, with comma, Exit, 6\n"
        f"Exit, {DONE}\n"))
    expect_equal(got, DONE, "exit code (the failing step otherwise)")
    expect_bytes(out, b"first line\r\nsecond, with comma\r\nno break", "appended text")


@case("files/ifexist_filecopy_filedelete_with_wildcards")
def _(ctx):
    src, bak = ctx.workdir / "src", ctx.workdir / "bak"
    src.mkdir()
    bak.mkdir()
    (src / "a.txt").write_bytes(b"alpha\r\n")
    (src / "b.txt").write_bytes(b"beta")
    (src / "c.log").write_bytes(b"log")
    s, b = paths.script_path(src), paths.script_path(bak)
    got = ctx.run(ctx.pack(
        f"IfNotExist, {s}\\\\*.txt, Exit, 2\n"
        f"IfExist, {s}\\\\*.none, Exit, 3\n"
        f"FileCopy, {s}\\\\*.txt, {b}\\\\*.bak\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 4\n"
        f"FileDelete, {s}\\\\*.txt\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 5\n"
        f"FileDelete, {s}\\\\*.txt\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 6\n"
        f"IfExist, {s}\\\\?.txt, Exit, 7\n"
        f"Exit, {DONE}\n"))
    expect_equal(got, DONE, "exit code (the failing step otherwise)")
    expect_bytes(bak / "a.bak", b"alpha\r\n", "copy of a.txt")
    expect_bytes(bak / "b.bak", b"beta", "copy of b.txt")
    expect_bytes(src / "c.log", b"log", "the file the pattern did not match")
    left = sorted(p.name for p in src.iterdir())
    expect_equal(left, ["c.log"], "files left in src")


@case("files/filecreatedir_and_fileremovedir")
def _(ctx):
    top = ctx.workdir / "d1"
    t = paths.script_path(top)
    got = ctx.run(ctx.pack(
        f"FileCreateDir, {t}\\\\d2\\\\d3\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 2\n"
        f"IfNotExist, {t}\\\\d2\\\\d3, Exit, 3\n"
        f"FileRemoveDir, {t}\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 4\n"
        f"FileRemoveDir, {t}\\\\d2\\\\d3\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 5\n"
        f"Exit, {DONE}\n"))
    expect_equal(got, DONE, "exit code (the failing step otherwise)")
    if not (top / "d2").is_dir() or (top / "d2" / "d3").exists():
        raise Fail("expected d1\\d2 to remain and d1\\d2\\d3 to be removed")


@case("files/fileinstall_extracts_a_file_packed_with_the_script")
def _(ctx):
    payload = bytes(range(256)) * 8 + b"\r\nline\n\x1a end" + os.urandom(3000)
    (ctx.workdir / "payload.bin").write_bytes(payload)
    out = ctx.workdir / "out"
    out.mkdir()
    target = paths.script_path(out / "installed.bin")
    got = ctx.run(ctx.pack(
        f"FileInstall, payload.bin, {target}\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 2\n"
        f"FileInstall, payload.bin, {target}\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 3\n"
        f"FileInstall, payload.bin, {target}, 1\n"
        "IfNotEqual, ErrorLevel, 0, Exit, 4\n"
        f"Exit, {DONE}\n"))
    expect_equal(got, DONE, "exit code (the failing step otherwise)")
    expect_bytes(out / "installed.bin", payload, "installed file")


@case("files/fileselectfile_dialog_cancelled_keeps_the_variable")
def _(ctx):
    title = "Select File"
    program = ctx.start(ctx.pack(
        "SetEnv, pick, untouched\n"
        f"FileSelectFile, pick, 1, {paths.script_path(ctx.workdir)}\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 2\n"
        "IfNotEqual, pick, untouched, Exit, 3\n"
        f"Exit, {DONE}\n"))
    dialog = ctx.helper.find(timeout_ms=20000, title=title, **{"class": "#32770"})
    if dialog is None:
        ctx.fail(f"no dialog titled {title!r}")
    # The Cancel button has the id IDCANCEL (2) in every style of the dialog.
    ctx.helper.must("click", title=title, id=2)
    expect_equal(ctx.wait(program), DONE, "exit code after Cancel (the failing step otherwise)")
