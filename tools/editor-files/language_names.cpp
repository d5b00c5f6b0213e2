/*
 * Copies the command names from the command registry and the key names from the key-name table
 * into LanguageNames, and sorts a command name into flow or condition by comparing it without
 * regard to letter case.
 */
#include "language_names.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "input/key_names.h"
#include "registry/all_commands.h"

namespace pivral {

// The only place that reads the runner's tables.
LanguageNames ReadLanguageNames()
{
    LanguageNames names;
    for (const CommandSpec& command : AllCommands().All()) names.commands.emplace_back(command.name);
    for (const KeyName& key : kKeyNameTable) names.keys.emplace_back(key.name);
    return names;
}

bool IsFlowCommand(const std::string& name)
{
    static const std::array<const char*, 7> kFlow = {"Goto", "Gosub", "Return", "Repeat", "EndRepeat", "Exit",
                                                     "Quit"};
    return std::any_of(kFlow.begin(), kFlow.end(), [&](const char* flow) { return EqualsIgnoringCase(name, flow); });
}

bool IsConditionCommand(const std::string& name)
{
    // The length test keeps a bare "If" out, while "IfWinExist" and "ifequal" both count because
    // the prefix is compared ignoring case.
    return name.size() > 2 && EqualsIgnoringCase(name.substr(0, 2), "If");
}

}  // namespace pivral
