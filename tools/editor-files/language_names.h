#pragma once
// The words of the script language that editors highlight: the command names
// (as the command table writes them) and the key names a braced key in Send
// may use. Everything that generates or checks editor files and the command
// reference takes the names from here, so they come from the runner's own
// tables and nowhere else.
#include <string>
#include <vector>

namespace pivral {

struct LanguageNames {
    std::vector<std::string> commands;  // in command-table order
    std::vector<std::string> keys;      // in key-table order
};

LanguageNames ReadLanguageNames();

// Commands that change which line runs next, and the conditions (the
// If-commands); editors colour them apart from the other commands.
bool IsFlowCommand(const std::string& name);
bool IsConditionCommand(const std::string& name);

}  // namespace pivral
