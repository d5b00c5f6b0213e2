// REGREAD, REGWRITE and REGDELETE: read, write and delete one registry value,
// ERRORLEVEL 0 on success and 1 on any failure. Every key opened is closed
// before the handler returns. Only values are deleted, never keys.
#include <cstdint>

#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"
#include "platform/platform_guards.h"

namespace pivral {

namespace {

// The largest value REGREAD takes: a parameter's worth of text.
constexpr std::size_t kMaxValueSize = kMaxText;

struct RootName {
    const char* name;
    RegistryKey key;
};

const RootName kRootNames[] = {
    {"HKEY_LOCAL_MACHINE", reg::kLocalMachineKey}, {"HKEY_CLASSES_ROOT", reg::kClassesRootKey},
    {"HKEY_CURRENT_CONFIG", reg::kCurrentConfigKey}, {"HKEY_CURRENT_USER", reg::kCurrentUserKey},
    {"HKEY_USERS", reg::kUsersKey},
};

// Scripts have always been able to leave the root name out or misspell it
// and land in HKEY_LOCAL_MACHINE; that stays so.
RegistryKey RootKey(std::string_view name)
{
    for (const RootName& root : kRootNames) {
        if (EqualsIgnoringCase(name, root.name)) return root.key;
    }
    return reg::kLocalMachineKey;
}

bool IsDwordType(std::string_view type) { return EqualsIgnoringCase(type, "REG_DWORD"); }

std::string DwordBytes(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Little-endian, as the system stores a REG_DWORD; missing upper bytes of
// shorter data count as zero.
std::uint32_t DwordOf(const std::string& bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return value;
}

// Text data ends at its first zero byte; data stored without one ends where
// the stored bytes end.
std::string TextOf(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

void SetOutcome(Interpreter& in, bool succeeded) { SetErrorLevel(in, succeeded ? 0 : 1); }

}  // namespace

// RegRead, output variable, value type, root name, subkey, value name
void RegReadCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string variable = call.NextParameter();
    const std::string type = call.NextParameter();
    const std::string root = call.NextParameter();
    const std::string subkey = call.NextParameter();
    const std::string valueName = call.LastParameter();
    RegistryKeyGuard key(in.platform);
    if (key.Open(RootKey(root), subkey, reg::kRead) != reg::kSuccess) {
        SetOutcome(in, false);
        return;
    }
    const bool asNumber = IsDwordType(type);
    std::string data;
    const std::size_t size = asNumber ? 4 : kMaxValueSize;
    const bool read = in.platform.RegQueryValueEx(key.Key(), valueName, size, data) == reg::kSuccess;
    if (!read) {
        SetOutcome(in, false);  // the output variable keeps its value
        return;
    }
    SetVariable(in, variable, asNumber ? std::to_string(DwordOf(data)) : TextOf(data));
    SetOutcome(in, true);
}

// RegWrite, value type, root name, subkey, value name, value
void RegWriteCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string type = call.NextParameter();
    const std::string root = call.NextParameter();
    const std::string subkey = call.NextParameter();
    const std::string valueName = call.NextParameter();
    const std::string value = call.LastParameter();
    RegistryKeyGuard key(in.platform);
    if (key.Create(RootKey(root), subkey, reg::kWrite) != reg::kSuccess) {
        SetOutcome(in, false);
        return;
    }
    std::int32_t result;
    if (IsDwordType(type)) {
        const auto number = static_cast<std::uint32_t>(ReadNumber(value));
        result = in.platform.RegSetValueEx(key.Key(), valueName, reg::kTypeDword, DwordBytes(number));
    } else {
        // Text is stored with its terminating zero, as the system expects.
        const std::string_view terminated(value.c_str(), value.size() + 1);
        result = in.platform.RegSetValueEx(key.Key(), valueName, reg::kTypeText, terminated);
    }
    SetOutcome(in, result == reg::kSuccess);
}

// RegDelete, root name, subkey, value name
void RegDeleteCommand(CommandCall& call)
{
    Interpreter& in = call.interpreter;
    const std::string root = call.NextParameter();
    const std::string subkey = call.NextParameter();
    const std::string valueName = call.LastParameter();
    RegistryKeyGuard key(in.platform);
    if (key.Open(RootKey(root), subkey, reg::kWrite) != reg::kSuccess) {
        SetOutcome(in, false);
        return;
    }
    const std::int32_t result = in.platform.RegDeleteValue(key.Key(), valueName);
    SetOutcome(in, result == reg::kSuccess);
}

}  // namespace pivral
