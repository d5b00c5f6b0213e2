// INIREAD, INIWRITE and INIDELETE: thin handlers over the system's profile
// functions. They report almost nothing: a missing file, section or key
// shows only as the text "ERROR" that INIREAD stores. The one exception is a
// write that the file could not hold as one line (see IsStorableIniLine).
#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

// What INIREAD stores when the file, the section or the key is missing.
constexpr std::string_view kMissingIniValue = "ERROR";

// The profile functions write names and values into the file as they are,
// so a line break would start a line of the script's choosing (a new
// section, another key), a "]" would end a section's name early and an "="
// would end a key's name early. Such a write is refused.
bool IsStorableIniLine(std::string_view value, std::string_view section, std::string_view key)
{
    return value.find_first_of("\r\n") == std::string_view::npos &&
           section.find_first_of("\r\n]") == std::string_view::npos &&
           key.find_first_of("\r\n=") == std::string_view::npos;
}

}  // namespace

// IniRead, output variable, file, section, key
void IniReadCommand(CommandCall& call)
{
    const std::string variable = call.NextParameter();
    const std::string file = call.NextParameter();
    const std::string section = call.NextParameter();
    const std::string key = call.LastParameter();
    const std::string value =
        call.interpreter.platform.GetPrivateProfileString(section, key, kMissingIniValue, file, kMaxText);
    SetVariable(call.interpreter, variable, value);
}

// IniWrite, value, file, section, key. ERRORLEVEL is left alone unless the
// write is refused; then it is 1 and the file is not touched.
void IniWriteCommand(CommandCall& call)
{
    const std::string value = call.NextParameter();
    const std::string file = call.NextParameter();
    const std::string section = call.NextParameter();
    const std::string key = call.LastParameter();
    if (!IsStorableIniLine(value, section, key)) {
        SetErrorLevel(call.interpreter, 1);
        return;
    }
    call.interpreter.platform.WritePrivateProfileString(section, key, &value, file);
}

// IniDelete, file, section, key. The key is always a text (an empty one when
// the parameter is empty), so a whole section is never removed.
void IniDeleteCommand(CommandCall& call)
{
    const std::string file = call.NextParameter();
    const std::string section = call.NextParameter();
    const std::string key = call.LastParameter();
    call.interpreter.platform.WritePrivateProfileString(section, key, nullptr, file);
}

}  // namespace pivral
