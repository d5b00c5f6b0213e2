// INIREAD, INIWRITE, INIDELETE and the registry commands on the simulated
// desktop's in-memory INI files and registry. Script paths double their
// backslashes: a single one escapes the next character.
#include <gtest/gtest.h>

#include <string>

#include "support/sim_fixture.h"

namespace pivral::test {
namespace {

// Packs a 32-bit value into the four bytes a REG_DWORD holds, lowest byte first. For example,
// Dword(42) is 0x2A followed by three zero bytes, and Dword(0xFFFFFFFF) is four 0xFF bytes.
std::string Dword(std::uint32_t value)
{
    std::string bytes;
    // Each pass shifts the next byte down by 8*i bits and masks it. The cast keeps bytes above
    // 0x7F as the same bit pattern in a char.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// --- INI files.

TEST(IniCommands, WriteThenReadRoundTripsAndTheFileHoldsTheKeysInOrder)
{
    // ErrorLevel starts at 7 so that any change by an INI command shows. The escaped comma makes
    // the value a, b, while the key keeps its commas because it is the line's last parameter. The
    // third write uses main and ALPHA to reach the existing section and key whatever their case.
    auto session = RunScript(R"(SetEnv, ErrorLevel, 7
IniWrite, first value, settings.ini, Main, alpha
IniWrite, a\, b, settings.ini, Main, key, with comma
IniWrite, replaced, settings.ini, main, ALPHA
IniWrite, 1, C:\\Data\\other.ini, Other, x
IniRead, alpha, settings.ini, MAIN, Alpha
IniRead, comma, settings.ini, Main, key, with comma
)");
    // The write to main/ALPHA replaced the value stored under Main/alpha, and the read through
    // MAIN/Alpha found it, so section and key names match without regard to case.
    EXPECT_EQ(Var(*session, "alpha"), "replaced");
    EXPECT_EQ(Var(*session, "comma"), "a, b");
    EXPECT_EQ(Var(*session, "ErrorLevel"), "7") << "INI commands leave ERRORLEVEL alone";
    // A bare file name lives in the Windows directory.
    EXPECT_EQ(session->platform.profiles.FileText("C:\\WINDOWS\\SETTINGS.INI").value_or("<none>"),
              "[Main]\r\nalpha=replaced\r\nkey, with comma=a, b\r\n");
    // A full path stays where it points. Each entry line ends in CR LF, and the replaced key kept
    // its first spelling, alpha under [Main].
    EXPECT_EQ(session->platform.profiles.FileText("C:\\Data\\other.ini").value_or("<none>"), "[Other]\r\nx=1\r\n");
}

// Each case starts with v set to old, so the result proves the read stored something: ERROR for a
// missing file, section or key, but empty text for a key that exists with nothing after its equals
// sign.
TEST(IniCommands, ReadOfAnythingMissingStoresErrorButAnEmptyValueStoresEmptyText)
{
    const struct {
        const char* name;
        const char* read;
        const char* expected;
    } cases[] = {
        {"missing file", "IniRead, v, nowhere.ini, Main, present", "ERROR"},
        {"missing section", "IniRead, v, app.ini, Other, present", "ERROR"},
        {"missing key", "IniRead, v, app.ini, Main, absent", "ERROR"},
        {"empty value", "IniRead, v, app.ini, Main, empty", ""},
        {"present", "IniRead, v, app.ini, Main, present", "yes"},
    };
    for (const auto& c : cases) {
        SimSession session(std::string("SetEnv, v, old\n") + c.read + "\n");
        // The file is loaded after the session is built and before Run, so it is there when the
        // read runs. present = yes reads back as yes, so blanks around the equals sign are
        // dropped.
        session.platform.profiles.LoadFile("app.ini", "[Main]\r\npresent = yes\r\nempty=\r\n");
        session.Run();
        EXPECT_EQ(Var(session, "v"), c.expected) << c.name;
    }
}

TEST(IniCommands, DeleteRemovesTheKeyOnlyAndNeverCreatesAFile)
{
    // The second and third lines check that only gone went. The fourth line targets a file that
    // does not exist and the fifth gives an empty key; neither may change any file.
    SimSession session(R"(IniDelete, app.ini, Main, gone
IniRead, gone, app.ini, Main, gone
IniRead, kept, app.ini, Main, kept
IniDelete, missing.ini, Main, gone
IniDelete, app.ini, Main,
)");
    session.platform.profiles.LoadFile("app.ini", "[Main]\r\ngone=1\r\nkept=2\r\n");
    session.Run();
    EXPECT_EQ(Var(session, "gone"), "ERROR");
    EXPECT_EQ(Var(session, "kept"), "2");
    // FileText gives no value for a file that was never written, so the delete from missing.ini
    // created nothing.
    EXPECT_FALSE(session.platform.profiles.FileText("missing.ini").has_value());
    // An empty key names no key: the section stays.
    EXPECT_EQ(session.platform.profiles.FileText("app.ini").value_or("<none>"), "[Main]\r\nkept=2\r\n");
}

TEST(IniCommands, WriteThatCannotBeOneLineIsRefusedWithErrorLevelOneAndLeavesTheFileAlone)
{
    // Each would otherwise plant a section or key of the script's choosing.
    const struct {
        const char* name;
        const char* write;
    } cases[] = {
        {"line feed in the value", "IniWrite, one\\n[evil]\\nx=injected, app.ini, Main, k"},
        {"carriage return in the value", "IniWrite, one\\r[evil], app.ini, Main, k"},
        {"line break in the section", "IniWrite, v, app.ini, s\\n[t, k"},
        {"bracket in the section", "IniWrite, v, app.ini, s]x, k"},
        {"line break in the key", "IniWrite, v, app.ini, Main, k\\nx"},
        {"equals sign in the key", "IniWrite, v, app.ini, Main, a=b"},
    };
    for (const auto& c : cases) {
        // ErrorLevel starts at 0, so a 1 afterwards comes from the refusal, whereas successful INI
        // commands leave ErrorLevel alone. In the C++ text, \\n puts a backslash and an n into the
        // script, and the script's escape turns that pair into a line break.
        SimSession session(std::string("SetEnv, ErrorLevel, 0\n") + c.write + "\n");
        session.platform.profiles.LoadFile("app.ini", "[Main]\r\nkept=2\r\n");
        session.Run();
        EXPECT_EQ(Var(session, "ErrorLevel"), "1") << c.name;
        // The text must match what was loaded byte for byte, so nothing was written before the
        // refusal.
        EXPECT_EQ(session.platform.profiles.FileText("app.ini").value_or("<none>"), "[Main]\r\nkept=2\r\n")
            << c.name;
    }
}

// --- Registry.

TEST(RegistryCommands, WriteStoresADwordForRegDwordInAnyCaseAndTextForEveryOtherType)
{
    // REG_DWORD, named in any case, parses the text as a number: -1 becomes all ones, 12abc keeps
    // its leading 12, and empty text gives 0. Every other type name, even REG_BINARY or an empty
    // one, stores the text plus one zero byte, which is why each length is one past the visible
    // text, for example 13 for hello, world.
    const struct {
        const char* type;
        const char* value;
        SimRegistryValue expected;
    } cases[] = {
        {"REG_DWORD", "42", {reg::kTypeDword, Dword(42)}},
        {"reg_dword", "-1", {reg::kTypeDword, Dword(0xFFFFFFFF)}},
        {"Reg_Dword", "12abc", {reg::kTypeDword, Dword(12)}},
        {"REG_DWORD", "", {reg::kTypeDword, Dword(0)}},
        {"REG_SZ", "hello, world", {reg::kTypeText, std::string("hello, world", 13)}},
        {"REG_BINARY", "01ff", {reg::kTypeText, std::string("01ff", 5)}},
        {"REG_EXPAND_SZ", "%PATH%x", {reg::kTypeText, std::string("x", 2)}},
        {"", "", {reg::kTypeText, std::string(1, '\0')}},
    };
    for (const auto& c : cases) {
        // Doubled backslashes give the subkey Software\Pivral. The script expands %PATH%x before
        // RegWrite sees it, and here that leaves just x.
        SimSession session(std::string("SetEnv, ErrorLevel, 7\nRegWrite, ") + c.type +
                           ", HKEY_CURRENT_USER, Software\\\\Pivral, v, " + c.value + "\n");
        session.Run();
        const SimRegistryValue* stored = session.platform.registry.Value(reg::kCurrentUserKey, "Software\\Pivral", "v");
        // ASSERT_NE leaves the whole test on a null pointer, so any later cases are skipped.
        ASSERT_NE(stored, nullptr) << c.type;
        EXPECT_EQ(stored->type, c.expected.type) << c.type;
        EXPECT_EQ(stored->data, c.expected.data) << c.type << " " << c.value;
        // A successful write replaces the preset 7 with 0, which the INI commands do not do.
        EXPECT_EQ(Var(session, "ErrorLevel"), "0") << c.type;
        EXPECT_EQ(session.platform.registry.OpenKeyCount(), 0u) << c.type;
    }
}

TEST(RegistryCommands, ReadGivesDwordsUnsignedAndTextUpToItsFirstZero)
{
    // The type named in RegRead, not the stored type, decides how the data is read. As a dword the
    // bytes form an unsigned number, lowest byte first: A, B and two zeros give 0x4241 = 16961,
    // and the bytes 1, 2 give 0x0201 = 513. As text the data ends at its first zero.
    const struct {
        const char* name;
        SimRegistryValue stored;
        const char* type;
        const char* expected;
    } cases[] = {
        {"dword -1", {reg::kTypeDword, Dword(0xFFFFFFFF)}, "REG_DWORD", "4294967295"},
        {"dword", {reg::kTypeDword, Dword(305419896)}, "reg_dword", "305419896"},
        {"text", {reg::kTypeText, std::string("some text", 10)}, "REG_SZ", "some text"},
        {"text without its zero", {reg::kTypeText, "abc"}, "REG_SZ", "abc"},
        {"text with a zero inside", {reg::kTypeText, std::string("ab\0cd", 6)}, "REG_SZ", "ab"},
        {"dword read as text", {reg::kTypeDword, Dword(0x00434241)}, "REG_SZ", "ABC"},
        {"four text bytes read as a dword", {reg::kTypeText, std::string("AB\0", 4)}, "REG_DWORD", "16961"},
        {"short data read as a dword", {reg::kTypeText, "\x01\x02"}, "REG_DWORD", "513"},
        {"longest text", {reg::kTypeText, std::string(16383, 'x') + '\0'}, "REG_SZ", nullptr},
    };
    for (const auto& c : cases) {
        SimSession session(std::string("RegRead, out, ") + c.type + ", HKEY_CURRENT_USER, Software\\\\Pivral, v\n");
        session.platform.registry.SetValue(reg::kCurrentUserKey, "Software\\Pivral", "v", c.stored);
        session.Run();
        // A null expected means the result must be 16383 x characters, the longest text that reads
        // back whole.
        const std::string expected = c.expected ? c.expected : std::string(16383, 'x');
        EXPECT_EQ(Var(session, "out"), expected) << c.name;
        EXPECT_EQ(Var(session, "ErrorLevel"), "0") << c.name;
        EXPECT_EQ(session.platform.registry.OpenKeyCount(), 0u) << c.name;
    }
}

TEST(RegistryCommands, WriteThenReadRoundTripsAndAnEmptyNameIsTheDefaultValue)
{
    // -1 written as REG_DWORD reads back in unsigned form. The empty name between two commas is
    // the key's default value, stored under "", and it is found again through a lower-case root
    // and a differently cased subkey.
    auto session = RunScript(R"(RegWrite, REG_DWORD, HKEY_CURRENT_USER, Software\\Pivral, n, -1
RegRead, n, REG_DWORD, HKEY_CURRENT_USER, Software\\Pivral, n
RegWrite, REG_SZ, HKEY_CURRENT_USER, Software\\Pivral, , the default
RegRead, d, REG_SZ, hkey_current_user, software\\PIVRAL,
)");
    EXPECT_EQ(Var(*session, "n"), "4294967295");
    EXPECT_EQ(Var(*session, "d"), "the default");
    EXPECT_NE(session->platform.registry.Value(reg::kCurrentUserKey, "Software\\Pivral", ""), nullptr);
}

TEST(RegistryCommands, RootNamesSelectTheirKeyAndAnyOtherNameTheLocalMachine)
{
    // Full root names match in any case. HKLM and HKCU are not recognized, so HKCU lands under the
    // local machine, just as an empty name does.
    const struct {
        const char* name;
        RegistryKey root;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE", reg::kLocalMachineKey}, {"hkey_classes_root", reg::kClassesRootKey},
        {"HKEY_CURRENT_CONFIG", reg::kCurrentConfigKey}, {"Hkey_Current_User", reg::kCurrentUserKey},
        {"HKEY_USERS", reg::kUsersKey},                 {"HKLM", reg::kLocalMachineKey},
        {"HKCU", reg::kLocalMachineKey},                {"", reg::kLocalMachineKey},
    };
    for (const auto& c : cases) {
        SimSession session(std::string("RegWrite, REG_SZ, ") + c.name + ", Software\\\\Pivral, v, 1\n");
        session.Run();
        EXPECT_NE(session.platform.registry.Value(c.root, "Software\\Pivral", "v"), nullptr) << c.name;
        EXPECT_EQ(Var(session, "ErrorLevel"), "0") << c.name;
    }
}

TEST(RegistryCommands, WriteCreatesEveryMissingLevelOfTheSubkey)
{
    // One write creates all three levels A, A\B and A\B\C below Software.
    auto session = RunScript("RegWrite, REG_SZ, HKEY_CURRENT_USER, Software\\\\A\\\\B\\\\C, v, 1\n");
    const SimRegistry& registry = session->platform.registry;
    EXPECT_TRUE(registry.KeyExists(reg::kCurrentUserKey, "Software\\A"));
    EXPECT_TRUE(registry.KeyExists(reg::kCurrentUserKey, "Software\\A\\B"));
    EXPECT_TRUE(registry.KeyExists(reg::kCurrentUserKey, "Software\\A\\B\\C"));
    EXPECT_EQ(Var(*session, "ErrorLevel"), "0");
}

TEST(RegistryCommands, DeleteRemovesTheValueButNeverTheKey)
{
    // first captures ErrorLevel right after the delete, which is 0 for success. The RegRead of the
    // now missing value then sets it to 1.
    SimSession session(R"(RegDelete, HKEY_CURRENT_USER, Software\\Pivral, v
SetEnv, first, %ErrorLevel%
RegRead, out, REG_SZ, HKEY_CURRENT_USER, Software\\Pivral, v
)");
    session.platform.registry.SetValue(reg::kCurrentUserKey, "Software\\Pivral", "v", {reg::kTypeText, "x"});
    // A second value, w, in the same key shows that only the named value goes.
    session.platform.registry.SetValue(reg::kCurrentUserKey, "Software\\Pivral", "w", {reg::kTypeText, "y"});
    session.Run();
    EXPECT_EQ(Var(session, "first"), "0");
    EXPECT_EQ(Var(session, "ErrorLevel"), "1") << "the value is gone";
    EXPECT_TRUE(session.platform.registry.KeyExists(reg::kCurrentUserKey, "Software\\Pivral"));
    EXPECT_NE(session.platform.registry.Value(reg::kCurrentUserKey, "Software\\Pivral", "w"), nullptr);
    EXPECT_EQ(session.platform.registry.OpenKeyCount(), 0u);
}

TEST(RegistryCommands, EveryFailureSetsErrorLevelOneLeavesTheOutputAloneAndClosesTheKey)
{
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"read of a missing key", "RegRead, out, REG_SZ, HKEY_CURRENT_USER, Software\\\\Missing, v"},
        {"read of a missing value", "RegRead, out, REG_SZ, HKEY_CURRENT_USER, Software\\\\Pivral, missing"},
        {"read of a missing dword", "RegRead, out, REG_DWORD, HKEY_CURRENT_USER, Software\\\\Pivral, missing"},
        {"text too long", "RegRead, out, REG_SZ, HKEY_CURRENT_USER, Software\\\\Pivral, huge"},
        {"more than a dword", "RegRead, out, REG_DWORD, HKEY_CURRENT_USER, Software\\\\Pivral, text"},
        {"read without access", "RegRead, out, REG_SZ, HKEY_CURRENT_USER, Software\\\\Locked, v"},
        {"write without access", "RegWrite, REG_SZ, HKEY_CURRENT_USER, Software\\\\Locked\\\\Below, v, 1"},
        {"delete of a missing value", "RegDelete, HKEY_CURRENT_USER, Software\\\\Pivral, missing"},
        {"delete in a missing key", "RegDelete, HKEY_CURRENT_USER, Software\\\\Missing, v"},
        {"delete without access", "RegDelete, HKEY_CURRENT_USER, Software\\\\Locked, v"},
    };
    for (const auto& c : cases) {
        SimSession session(std::string("SetEnv, out, old\n") + c.line + "\n");
        SimRegistry& registry = session.platform.registry;
        // huge is 16384 characters plus its zero, one past the longest text that reads back whole.
        // text holds six bytes, more than a dword.
        registry.SetValue(reg::kCurrentUserKey, "Software\\Pivral", "huge", {reg::kTypeText, std::string(16384, 'x') + '\0'});
        registry.SetValue(reg::kCurrentUserKey, "Software\\Pivral", "text", {reg::kTypeText, std::string("hello", 6)});
        registry.SetValue(reg::kCurrentUserKey, "Software\\Locked", "v", {reg::kTypeText, "x"});
        // Access is denied after the value is stored, so failures on Locked come from the denial
        // and not from a missing key.
        registry.DenyAccess(reg::kCurrentUserKey, "Software\\Locked");
        session.Run();
        EXPECT_EQ(Var(session, "ErrorLevel"), "1") << c.name;
        EXPECT_EQ(Var(session, "out"), "old") << c.name;
        EXPECT_EQ(registry.OpenKeyCount(), 0u) << c.name;
        // Failures are reported only through ErrorLevel 1, with no error box, and the script goes
        // on.
        EXPECT_FALSE(session.ScriptErrorShown()) << c.name;
    }
}

}  // namespace
}  // namespace pivral::test
