#include "core/command_registry.h"

#include "base/text.h"

namespace pivral {

namespace {
// Longer than every command name: a longer word cannot be a command.
constexpr std::size_t kLongestName = 24;
}  // namespace

CommandRegistry::CommandRegistry(const CommandTable& table) : table_(table)
{
    for (const CommandSpec& spec : table_) byFoldedName_.emplace(FoldedAscii(spec.name), spec.id);
}

std::optional<CommandId> CommandRegistry::LookUp(std::string_view name) const
{
    if (name.size() > kLongestName) return std::nullopt;
    auto found = byFoldedName_.find(FoldedAscii(name));
    if (found == byFoldedName_.end()) return std::nullopt;
    return found->second;
}

}  // namespace pivral
