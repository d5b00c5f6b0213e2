#pragma once
// What the engine knows of a command: its entry in a module's table. The
// registry above the core joins the modules' tables into one
// CommandRegistry, which the interpreter receives at construction, as it
// receives its platform; the core itself names no handler of another module.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/command_id.h"

namespace pivral {

struct CommandCall;
using CommandHandler = void (*)(CommandCall& call);

struct CommandSpec {
    CommandId id = CommandId::Count;
    std::string_view name;        // as written in scripts, matched ignoring case
    int parameterCount = 0;       // minimum number of comma-separated parameters
    int conditionParameters = 0;  // If-commands: parameters before the guarded command
    CommandHandler handler = nullptr;
};

using CommandTable = std::array<CommandSpec, kCommandCount>;

class CommandRegistry {
public:
    // The table is in id order and outlives the registry.
    explicit CommandRegistry(const CommandTable& table);

    const CommandSpec& Spec(CommandId id) const { return table_[static_cast<std::size_t>(id)]; }
    const CommandTable& All() const { return table_; }
    // Finds a command by name, ignoring letter case.
    std::optional<CommandId> LookUp(std::string_view name) const;

private:
    const CommandTable& table_;
    std::unordered_map<std::string, CommandId> byFoldedName_;
};

}  // namespace pivral
