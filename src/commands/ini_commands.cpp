// INIREAD, INIWRITE and INIDELETE: thin handlers over the system's profile
// functions. They report nothing: a missing file, section or key shows only
// as the text "ERROR" that INIREAD stores.
#include "base/text.h"
#include "commands/command_entries.h"
#include "core/interpreter.h"
#include "core/variables.h"

namespace pivral {

namespace {

// What INIREAD stores when the file, the section or the key is missing.
constexpr std::string_view kMissingIniValue = "ERROR";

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

// IniWrite, value, file, section, key
void IniWriteCommand(CommandCall& call)
{
    const std::string value = call.NextParameter();
    const std::string file = call.NextParameter();
    const std::string section = call.NextParameter();
    const std::string key = call.LastParameter();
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
