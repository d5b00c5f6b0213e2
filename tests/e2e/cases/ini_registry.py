"""INI files and the registry under Wine: IniWrite, IniRead and IniDelete on a
file in the case's folder, which the case then reads itself; RegWrite of each
type checked with `wine reg query`, RegRead back (IfEqual decides the exit
code) and RegDelete. Registry cases work below HKCU\\Software\\PivralTest and
delete it at the end."""
import subprocess

from harness import paths
from harness.outcomes import Fail, expect, expect_equal
from harness.registry import case

TEST_KEY = "HKCU\\Software\\PivralTest"


def reg(*args):
    return subprocess.run(["wine", "reg", *args], capture_output=True, text=True, timeout=60)


def reg_query(key, name):
    """The type and data `wine reg query` shows for a value, or None."""
    done = reg("query", key, "/v", name)
    if done.returncode != 0:
        return None
    for line in done.stdout.splitlines():
        fields = line.split(None, 2)
        if len(fields) >= 2 and fields[0].lower() == name.lower() and fields[1].startswith("REG_"):
            return fields[1], (fields[2] if len(fields) == 3 else "")
    raise Fail(f"reg query printed no value {name}: {done.stdout!r}")


@case("ini/write_that_would_plant_lines_is_refused")
def _(ctx):
    # A line break in a value or section would start a line of the script's
    # choosing in the file; such a write sets ERRORLEVEL 1 and writes nothing.
    ini = ctx.workdir / "settings.ini"
    before = b"[s]\r\nkept=yes\r\n"
    ini.write_bytes(before)
    path = paths.script_path(ini)
    code = ctx.run(ctx.pack(
        "SetEnv, ErrorLevel, 0\n"
        f"IniWrite, one\\n[evil]\\nx=injected, {path}, s, k\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 2\n"
        "SetEnv, ErrorLevel, 0\n"
        f"IniWrite, v, {path}, s]\\n[t, k\n"
        "IfNotEqual, ErrorLevel, 1, Exit, 3\n"
        f"IniRead, x, {path}, evil, x\n"
        "IfNotEqual, x, ERROR, Exit, 4\n"
        "Exit, 9\n"))
    expect_equal(code, 9, "exit code (2, 3: not refused; 4: a planted section was read back)")
    expect_equal(ini.read_bytes(), before, "the INI file")


@case("ini/write_read_and_delete_round_trip")
def _(ctx):
    ini = ctx.workdir / "settings.ini"
    ini.write_bytes(b"[Pre]\r\nempty=\r\nkept=yes\r\n")
    path = paths.script_path(ini)
    code = ctx.run(ctx.pack(
        f"IniWrite, hello world, {path}, Main, greeting\n"
        f"IniWrite, 42, {path}, Main, answer\n"
        f"IniWrite, gone soon, {path}, Pre, temp\n"
        f"IniRead, g, {path}, Main, greeting\n"
        "IfNotEqual, g, hello world, Exit, 2\n"
        f"IniDelete, {path}, Pre, temp\n"
        f"IniRead, t, {path}, Pre, temp\n"
        "IfNotEqual, t, ERROR, Exit, 3\n"
        f"IniRead, m, {path}, Missing, key\n"
        "IfNotEqual, m, ERROR, Exit, 4\n"
        "SetEnv, e, not read\n"
        f"IniRead, e, {path}, Pre, empty\n"
        "IfNotEqual, e, , Exit, 6\n"
        "Exit, 5\n"))
    expect_equal(code, 5, "exit code (2 read, 3 delete, 4 missing section, 6 empty value)")
    lines = ini.read_bytes().decode("latin-1").splitlines()
    for wanted in ("[Main]", "greeting=hello world", "answer=42", "kept=yes"):
        expect(wanted in lines, f"{wanted!r} not in the INI file: {lines}")
    expect(not any(line.startswith("temp=") for line in lines), f"the deleted key is still there: {lines}")


@case("registry/write_each_type_read_back_and_delete")
def _(ctx):
    reg("delete", TEST_KEY, "/f")
    key = "HKEY_CURRENT_USER, Software\\\\PivralTest"
    try:
        code = ctx.run(ctx.pack(
            f"RegWrite, REG_SZ, {key}, text, hello world\n"
            "IfNotEqual, ErrorLevel, 0, Exit, 2\n"
            f"RegWrite, REG_DWORD, {key}, number, -1\n"
            f"RegWrite, reg_dword, {key}\\\\Deep\\\\Er, small, 12abc\n"
            f"RegWrite, REG_BINARY, {key}, other, abc\n"
            f"RegRead, t, REG_SZ, {key}, text\n"
            "IfNotEqual, t, hello world, Exit, 3\n"
            f"RegRead, n, REG_DWORD, {key}, number\n"
            "IfNotEqual, n, 4294967295, Exit, 4\n"
            "SetEnv, missing, kept\n"
            f"RegRead, missing, REG_SZ, {key}, nothing\n"
            "IfNotEqual, ErrorLevel, 1, Exit, 6\n"
            "IfNotEqual, missing, kept, Exit, 7\n"
            "Exit, 5\n", name="write"))
        expect_equal(code, 5, "exit code of the writing script (3 text, 4 dword, 6/7 missing value)")
        expect_equal(reg_query(TEST_KEY, "text"), ("REG_SZ", "hello world"), "text value")
        expect_equal(reg_query(TEST_KEY, "number"), ("REG_DWORD", "0xffffffff"), "dword value")
        expect_equal(reg_query(TEST_KEY + "\\Deep\\Er", "small"), ("REG_DWORD", "0xc"), "dword in new levels")
        expect_equal(reg_query(TEST_KEY, "other"), ("REG_SZ", "abc"), "REG_BINARY is written as text")

        code = ctx.run(ctx.pack(
            f"RegDelete, {key}, text\n"
            "IfNotEqual, ErrorLevel, 0, Exit, 2\n"
            f"RegDelete, {key}, text\n"
            "IfNotEqual, ErrorLevel, 1, Exit, 3\n"
            "RegDelete, HKEY_CURRENT_USER, Software\\\\PivralTest\\\\Missing, text\n"
            "IfNotEqual, ErrorLevel, 1, Exit, 4\n"
            "Exit, 5\n", name="delete"))
        expect_equal(code, 5, "exit code of the deleting script (3 second delete, 4 missing key)")
        expect_equal(reg_query(TEST_KEY, "text"), None, "deleted value")
        expect_equal(reg_query(TEST_KEY, "number"), ("REG_DWORD", "0xffffffff"), "other values stay")
    finally:
        reg("delete", TEST_KEY, "/f")
